// Best-target pass: the four-sets target with the highest probability, then value, as the reference.
#include "engine/find_best_target.h"

#include "engine/prob_memo.h"
#include "engine/target_enum.h"

namespace {

constexpr double SEVEN_PAIRS_FROM = 9.0;   // seven pairs run only while the limit is at least this
constexpr double SEVEN_PAIRS_LIMIT = 8.0;  // and lower it to this

// find_best_target for a caller that brings no memo: one for this call.
__attribute__((noinline)) std::int8_t find_best_target_own_memo(const Haipai& hand, const DoraList& dora,
                                                                const MeiTable& mei, const SuteTable& sute,
                                                                std::int32_t wall, std::int8_t draws,
                                                                const EngineParam& param, CompRecord& comp) {
    ProbMemo memo;
    init_prob_memo(memo);
    return find_best_target(hand, dora, mei, sute, wall, draws, param, comp, &memo);
}

}  // namespace

std::int8_t find_best_target(const Haipai& hand, const DoraList& dora, const MeiTable& mei, const SuteTable& sute,
                             std::int32_t wall, std::int8_t draws, const EngineParam& param, CompRecord& comp,
                             ProbMemo* memo) {
    if (memo == nullptr) return find_best_target_own_memo(hand, dora, mei, sute, wall, draws, param, comp);
    double& ref_syanten = comp[CR_REF_SYANTEN];
    ref_syanten = hand[HP_ENGINE_BYTE];
    const EnumVariant v{&ref_syanten, 0.0, false, true};
    TargetEnum e;
    init_target_enum(e, hand, mei, draws, param, v, HandForm::DETECT);

    if (e.m == 0 && ref_syanten == SYANTEN_RETRY) {
        const ThirteenCount tc = count_thirteen(e);
        if (draws > tc.syanten) ref_syanten = SYANTEN_UNKNOWN;
    }

    // One result record for the whole pass, cleared here: a target that needs nothing leaves its
    // min_bonus as the previous target's, or 0.0 for the first.
    ProbResult pr{};
    while (next_four_sets_attempt(e)) {
        assemble_four_sets_target(e);
        set_target_header(e.tehai, hand);
        memo_calc_prob(memo, pr, wall, draws, mei, e.hituhai, e.tehai, dora, param);
        const double prob = pr[PR_WIN_PROB], value = pr[PR_EXP_VALUE];
        if (value > 0.0 && beats_reference(comp, prob, value)) {
            ref_syanten = e.need - 1;
            comp[CR_REF_PROB] = prob;
            comp[CR_REF_BONUS] = pr[PR_MIN_BONUS];
            comp[CR_REF_VALUE] = value;
        }
    }

    if (e.m == 0 && e.kinds >= PAIRS_CHOSEN && ref_syanten >= SEVEN_PAIRS_FROM) {
        start_seven_pairs(e);
        while (next_seven_pairs_target(e)) {
            set_target_header(e.tehai, hand);
            memo_calc_prob(memo, pr, wall, draws, mei, e.hituhai, e.tehai, dora, param);
            if (beats_reference(comp, pr[PR_WIN_PROB], pr[PR_EXP_VALUE]) && ref_syanten >= SEVEN_PAIRS_FROM)
                ref_syanten = SEVEN_PAIRS_LIMIT;
        }
    }
    return 0;
}
