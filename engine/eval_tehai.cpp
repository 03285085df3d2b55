// Discard evaluation: the log filter, the 13-tile totals and the value of every 14-tile discard slot.
#include "engine/eval_tehai.h"

#include "engine/prob_memo.h"
#include "engine/target_log.h"
#include "engine/tile.h"

namespace {

constexpr double SLOT_SYANTEN_NONE = 9.0;  // no logged target bears on the slot
constexpr double UNSEEN_PREMIUM = 0.005;   // share of the value added per unseen copy
constexpr int RUN_MAX = 5;

// The slot sums of one discard, built from the log in generation order.
// Only the concealed bytes of a key are counted: a meld triple's code byte (the lowest tile of a
// chi, say) is no copy that the discard could give up.
void value_slot(SuteEval& out, int slot, int tile, int run, int concealed, TargetLogTable& log,
                const std::uint8_t* pass) {
    double& syanten = out[se_slot_syanten(slot)];
    double& prob = out[se_slot_prob(slot)];
    double& value = out[se_slot_value(slot)];
    for (int r = 0; r < log.count; ++r) log.rec[r].active = pass[r];
    for (int r = 0; r < log.count; ++r) {
        if (!pass[r]) continue;
        TargetLog& rec = log.rec[r];
        if (count_key_copies(rec.key, tile, run, concealed) >= run) {
            // The target keeps every copy of the tile: it does not survive this discard.
            if (rec.syanten + 1 < syanten) syanten = rec.syanten + 1;
            continue;
        }
        if (rec.syanten <= TARGET_SHANTEN_DEDUP) {
            // Only the better of two surviving targets with the same needed tiles counts. The active
            // flag is set only on records that passed the filter, so what is subtracted is exactly
            // what was added for this slot.
            for (int q = 0; q < r; ++q) {
                TargetLog& early = log.rec[q];
                if (early.hitu_sig != rec.hitu_sig || !early.active) continue;
                if (count_key_copies(early.key, tile, run, concealed) >= run) continue;
                if (rec.value >= early.value) {
                    prob -= early.prob;
                    value -= early.value;
                    early.active = 0;
                    break;
                }
                rec.active = 0;
            }
        }
        if (rec.active) {
            prob += rec.prob;
            value += rec.value;
        }
        if (rec.syanten < syanten) syanten = rec.syanten;
    }
}

}  // namespace

bool passes_log_filter(const TargetLog& rec, const CompRecord& comp, const EngineParam& param) {
    const double ref_syanten = comp[CR_REF_SYANTEN];
    return rec.syanten <= ref_syanten + param[EP_SYANTEN_SLACK] &&
           (rec.bonus > comp[CR_REF_BONUS] || rec.value >= comp[CR_REF_VALUE] || rec.syanten <= ref_syanten) &&
           rec.value > param[EP_KEEP_RATIO] * comp[CR_REF_VALUE];
}

void eval_discard_slots(SuteEval& out, const Haipai& hand, const MeiTable& mei, const SafetyScore* safety,
                        TargetLogTable& log, const CompRecord& comp, const EngineParam& param) {
    const int last = HP_TILE_SLOTS - 3 * hand[HP_MELD_COUNT];
    for (int i = 0; i < SUTE_EVAL_SIZE; ++i) out[i] = 0.0;
    for (int i = 1; i <= last; ++i) out[se_slot_syanten(i)] = SLOT_SYANTEN_NONE;

    std::uint8_t pass[LOG_MAX];
    for (int r = 0; r < log.count; ++r) pass[r] = passes_log_filter(log.rec[r], comp, param) ? 1 : 0;

    int run = 1;
    for (int i = 1; i <= last; i += run) {
        const std::int8_t tile = hand[i];
        run = 1;
        while (run < RUN_MAX && i + run <= last && hand[i + run] == tile) ++run;
        value_slot(out, i, tile, run, last, log, pass);
        if (safety) out[se_slot_value(i)] += (*safety)[i];
    }

    out[SE_BEST_VALUE] = 0.0;
    out[SE_BEST_SLOT] = 0.0;
    std::int8_t previous = HAI_NONE;
    for (int i = 1; i <= last; ++i) {
        const std::int8_t tile = hand[i];
        double& value = out[se_slot_value(i)];
        value = value + (4 - mei[pass_mei_hai(tile)]) * (value * UNSEEN_PREMIUM);
        if (tile != previous) {
            previous = tile;
            if (value >= out[SE_BEST_VALUE]) {
                out[SE_BEST_VALUE] = value;
                out[SE_BEST_SLOT] = i;
            }
        }
    }
    if (out[SE_BEST_VALUE] == 0.0) out[SE_BEST_SLOT] = SLOT_NONE;
}

void total_targets(SuteEval& out, const TargetLogTable& log, std::int8_t min_syanten, const CompRecord& comp,
                   const EngineParam& param) {
    double prob = 0.0, value = 0.0;
    for (int r = 0; r < log.count; ++r) {
        if (!passes_log_filter(log.rec[r], comp, param)) continue;
        prob += log.rec[r].prob;
        value += log.rec[r].value;
    }
    out[SE_MIN_SYANTEN] = min_syanten;
    out[SE_TOTAL_PROB] = prob;
    out[SE_TOTAL_VALUE] = value;
    for (int k = CR_REF_SYANTEN; k <= CR_REF_VALUE; ++k) out[SE_REF_COPY + k - CR_REF_SYANTEN] = comp[k];
}

namespace {

// eval_tehai for a caller that brings no memo: one for this call, in a frame of its own above the log's.
__attribute__((noinline)) SuteEval& eval_tehai_own_memo(SuteEval& out, const Haipai& hand, const DoraList& dora,
                                                        const MeiTable& mei, const SuteTable& sute,
                                                        const SafetyScore* safety, std::int32_t wall, std::int8_t draws,
                                                        EngineParam& param, CompRecord& comp) {
    ProbMemo memo;
    init_prob_memo(memo);
    return eval_tehai(out, hand, dora, mei, sute, safety, wall, draws, param, comp, &memo);
}

}  // namespace

SuteEval& eval_tehai(SuteEval& out, const Haipai& hand, const DoraList& dora, const MeiTable& mei,
                     const SuteTable& sute, const SafetyScore* safety, std::int32_t wall, std::int8_t draws,
                     EngineParam& param, CompRecord& comp, ProbMemo* memo) {
    if (memo == nullptr) return eval_tehai_own_memo(out, hand, dora, mei, sute, safety, wall, draws, param, comp);
    TargetLogTable acLog;  // about 324 KB of this frame
    const TargetSummary summary = enumerate_targets(acLog, hand, dora, mei, sute, wall, draws, param, comp, memo);
    if (summary.form14) {
        eval_discard_slots(out, hand, mei, safety, acLog, comp, param);
        return out;
    }
    total_targets(out, acLog, summary.min_syanten, comp, param);
    if (summary.discovery)
        for (int k = CR_REF_SYANTEN; k <= CR_REF_VALUE; ++k) comp[k] = 0.0;
    return out;
}
