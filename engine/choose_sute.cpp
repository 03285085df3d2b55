// Engine entry: the opening steps, the own-draw decision with its riichi comparison, and the closing rules.
#include "engine/choose_sute.h"

#include <cstdio>

#include "engine/calc_prob.h"
#include "engine/call_decision.h"
#include "engine/choose_sute_calls.h"
#include "engine/choose_sute_prio.h"
#include "engine/estimate_syanten.h"
#include "engine/eval_tehai.h"
#include "engine/eval_win.h"
#include "engine/find_best_target.h"
#include "engine/prob_memo.h"
#include "engine/tile.h"

const EngineCalls ENGINE_CALLS = {eval_win,   estimate_syanten, find_best_target,
                                  eval_tehai, calc_prob,        choose_sute_prio};

namespace {

constexpr int CHOSEN_NONE = static_cast<int>(SLOT_NONE);  // the chosen slot when no discard survives
constexpr int CHOSEN_WIN = 0;                             // the chosen slot of a win or a hand in riichi
constexpr std::int8_t SYANTEN_AFTER_WIN = 8;              // engine_byte left by a win
constexpr std::int8_t SYANTEN_READY = 0;                  // engine_byte left by a hand in riichi
constexpr int WIN_VALUE_FACTOR = 4;                       // the best value of a win is 4 x point_a
constexpr double UNSEEN_COPY_VALUE = 0.1;                 // riichi slot value per unseen copy of its discard
constexpr double PERCENT = 100.0;
constexpr int TILE_COPIES = 4;

// State of one own-draw decision that the closing rules read.
struct Decision {
    double best_value;  // 4 x point_a, then the main evaluation's best value
    int chosen;         // chosen slot: CHOSEN_WIN, a concealed slot, or CHOSEN_NONE
    bool slack_parked;  // syanten_slack was set to 0.0 for the rest of the call
    double kept_slack;  // its value on entry, put back by the closing rules
};

int concealed_slots(const Haipai& h) { return HP_TILE_SLOTS - 3 * h[HP_MELD_COUNT]; }

// Own discards so far: the entries of the own row before its first 0.
int count_own_discards(const SuteTable& sute, std::int8_t own_wind) {
    const int row = (own_wind - 1) * SUTE_ROW_LEN;
    int k = 1;
    while (k <= SUTE_ROW_LEN && sute[row + k] != 0) ++k;
    return k - 1;
}

// The concealed tile with the highest safety value; a later slot wins a tie. Meld bytes are never read.
std::int8_t safest_tile(const Haipai& h, const SafetyScore& safety) {
    const int n = concealed_slots(h);
    int best = 1;
    for (int j = 2; j <= n; ++j)
        if (safety[j] >= safety[best]) best = j;
    return h[best];
}

// Puts tile t into slot i of a sorted concealed run of n slots and moves it to its place.
void replace_sorted(Haipai& h, int i, int n, std::int8_t t) {
    h[i] = t;
    int j = i;
    while (j > 1 && h[j - 1] > h[j]) {
        swap_slots(h, j - 1, j);
        --j;
    }
    while (j < n && h[j + 1] < h[j]) {
        swap_slots(h, j, j + 1);
        ++j;
    }
}

// Riichi comparison for a discard that leaves the hand ready. Values every distinct ready discard by its
// waits as a riichi hand, values the chosen discard as a silent hand, and recommends riichi (reach_turn =
// turn, chosen slot = the riichi slot) when the best riichi value beats the silent value.
void compare_riichi(const EngineCalls& calls, Haipai& h, std::int8_t turn, const DoraList& dora, const MeiTable& mei,
                    SuteTable& sute, std::int32_t wall, std::int8_t draws, EngineParam& param, SuteEval& res,
                    CompRecord& comp, int own_discards, Decision& dec, ProbMemo* memo) {
    const int n = concealed_slots(h);
    std::int8_t hitu[CODE_TABLE_SIZE] = {};
    for (int e = CR_REF_SYANTEN; e <= CR_REF_VALUE; ++e) comp[e] = 0.0;
    int riichi_slot = 0;
    std::int8_t prev = HAI_NONE;
    ProbResult po{};

    for (int i = 1; i <= n; ++i) {
        const std::int8_t tile = h[i];
        if (tile == prev || res[se_slot_syanten(i)] != 0.0) continue;
        prev = tile;
        res[se_slot_prob(i)] = 0.0;
        res[se_slot_value(i)] = UNSEEN_COPY_VALUE * (TILE_COPIES - mei[pass_mei_hai(tile)]);
        for (int t = HAI_CODE_MIN; t <= HAI_CODE_MAX; ++t) {
            if (t % 10 == 0) continue;  // 20, 30 and 40 are no tiles
            Haipai hai2 = h;
            replace_sorted(hai2, i, n, static_cast<std::int8_t>(t));
            hai2[HP_REACH_TURN] = turn;
            hitu[t] = 1;
            param[EP_SCORE_MODE] = SCORE_MODE_REACH_STATE;
            calls.calc_prob(po, wall, draws, mei, sute, hitu, hai2, dora, param);
            param[EP_SCORE_MODE] = SCORE_MODE_DEFAULT;
            hitu[t] = 0;
            if (po[PR_EXP_VALUE] != 0.0) {
                res[se_slot_prob(i)] = res[se_slot_prob(i)] + po[PR_WIN_PROB];
                res[se_slot_value(i)] = res[se_slot_value(i)] + po[PR_EXP_VALUE];
                if (i == dec.chosen &&
                    (po[PR_WIN_PROB] > comp[CR_REF_PROB] ||
                     (po[PR_WIN_PROB] == comp[CR_REF_PROB] && po[PR_EXP_VALUE] > comp[CR_REF_VALUE]))) {
                    comp[CR_REF_SYANTEN] = 0.0;
                    comp[CR_REF_PROB] = po[PR_WIN_PROB];
                    comp[CR_REF_BONUS] = po[PR_MIN_BONUS];
                    comp[CR_REF_VALUE] = po[PR_EXP_VALUE];
                }
            }
        }
        std::printf("%dr %6.2f  %7.3f\n", static_cast<int>(tile), PERCENT * res[se_slot_prob(i)],
                    res[se_slot_value(i)]);
        if (riichi_slot == 0 || res[se_slot_value(i)] > res[se_slot_value(riichi_slot)]) riichi_slot = i;
    }

    // Silent alternative: the hand without the chosen discard, with that discard in the own row meanwhile.
    Haipai hai2 = h;
    hai2[dec.chosen] = HAI_NONE;
    for (int j = dec.chosen; j < n; ++j) swap_slots(hai2, j, j + 1);
    const int entry = (h[HP_OWN_WIND] - 1) * SUTE_ROW_LEN + own_discards + 1;
    const std::int8_t kept_entry = sute[entry];
    sute[entry] = h[dec.chosen];
    param[EP_SCORE_MODE] = SCORE_MODE_SILENT;
    SuteEval ret{};
    calls.eval_tehai(ret, hai2, dora, mei, sute, nullptr, wall, draws, param, comp, memo);
    param[EP_SCORE_MODE] = SCORE_MODE_DEFAULT;
    sute[entry] = kept_entry;
    std::printf("slnt %5.2f %8.3f\n", PERCENT * ret[SE_TOTAL_PROB], ret[SE_TOTAL_VALUE]);

    if (riichi_slot != 0 && res[se_slot_value(riichi_slot)] > ret[SE_TOTAL_VALUE]) {
        h[HP_REACH_TURN] = turn;
        std::printf("%drch\n", static_cast<int>(h[riichi_slot]));
        dec.chosen = riichi_slot;
    } else {
        std::printf("not reach,");
    }
}

// Closing rules: put the slack back, write engine_byte, and answer.
int close_decision(const EngineCalls& calls, Haipai& h, std::int8_t turn, const DoraList& dora, EngineParam& param,
                   const SuteEval& res, const Decision& dec) {
    if (dec.slack_parked) param[EP_SYANTEN_SLACK] = dec.kept_slack;

    const bool win = dec.chosen == CHOSEN_WIN && dec.best_value != 0.0;
    if (dec.chosen < CHOSEN_NONE) {
        std::int8_t syanten;
        if (win)
            syanten = SYANTEN_AFTER_WIN;
        else if (h[HP_REACH_TURN] != 0)
            syanten = SYANTEN_READY;
        else
            syanten = static_cast<std::int8_t>(static_cast<int>(res[se_slot_syanten(dec.chosen)]));
        if (h[HP_REACH_TURN] != turn) h[HP_ENGINE_BYTE] = syanten;
    }

    if (dec.chosen == CHOSEN_WIN && dec.best_value > 0.0) return SUTE_WIN;
    if (h[HP_REACH_TURN] == turn) return h[dec.chosen];
    if (dec.chosen == CHOSEN_NONE && turn < LATE_TURN) return calls.choose_sute_prio(h, dora);
    if (dec.chosen == CHOSEN_NONE) return h[HP_LAST_HAI];
    if (h[HP_REACH_TURN] != 0) return h[HP_LAST_HAI];
    return h[dec.chosen];
}

}  // namespace

int choose_sute_with(const EngineCalls& calls, Haipai& haipai, std::int8_t turn, const DoraList& i8dora,
                     const MeiTable& mei, SuteTable& i8sute, const SafetyScore* safety, std::int32_t wall,
                     std::int8_t draws, EngineParam& param) {
    Decision dec{0.0, CHOSEN_WIN, false, 0.0};
    SuteEval res{};

    // Score the hand as it stands: a riichi of the previous own turn is seen with ippatsu still open,
    // a first own draw as such; both marks are undone right after the scoring.
    const std::int8_t kept_reach = haipai[HP_REACH_TURN];
    if (kept_reach == turn - 1 && turn > 1) haipai[HP_REACH_TURN] = static_cast<std::int8_t>(-kept_reach);
    if (turn == 1 && haipai[HP_SPECIAL_WIN] == 0) haipai[HP_SPECIAL_WIN] = SPECIAL_FIRST_TURN;
    WinResult point{};
    param[EP_SCORE_MODE] = SCORE_MODE_ACTUAL;
    calls.eval_win(point, haipai, i8dora, param);
    if (haipai[HP_SPECIAL_WIN] == SPECIAL_FIRST_TURN) haipai[HP_SPECIAL_WIN] = 0;
    param[EP_SCORE_MODE] = SCORE_MODE_DEFAULT;
    dec.best_value = static_cast<double>(WIN_VALUE_FACTOR * point[WR_POINT_A]);
    if (dec.best_value != 0.0)
        std::printf("success!,%dpt,%dbpt\n", static_cast<int>(WIN_VALUE_FACTOR * point[WR_POINT_A]),
                    static_cast<int>(point[WR_POINT_A]));
    haipai[HP_REACH_TURN] = kept_reach;

    if (haipai[HP_REACH_TURN] != 0 || dec.best_value != 0.0)
        return close_decision(calls, haipai, turn, i8dora, param, res, dec);

    const int own_discards = count_own_discards(i8sute, haipai[HP_OWN_WIND]);

    // Every target valued from here on shares one memo of valuations.
    ProbMemo memo;
    if (haipai[HP_FROM_WIND] != haipai[HP_OWN_WIND]) {
        init_prob_memo(memo);
        return choose_call(calls, haipai, i8dora, mei, i8sute, safety, wall, draws, param, &memo);
    }

    // Quick bound: a hand far from ready gets the safest tile under threat, else the fixed-priority pick.
    if (param[EP_SYANTEN_SLACK] == 0.0) {
        const std::int8_t bound = calls.estimate_syanten(haipai, i8dora, mei, i8sute, wall, draws, param);
        if (bound >= FAR_SYANTEN) {
            if (safety != nullptr && (*safety)[SS_THREAT] != 0) return safest_tile(haipai, *safety);
            return calls.choose_sute_prio(haipai, i8dora);
        }
    }

    // Reference target, retried once with the wider limit.
    init_prob_memo(memo);
    CompRecord comp{};
    calls.find_best_target(haipai, i8dora, mei, i8sute, wall, draws, param, comp, &memo);
    if (comp[CR_REF_PROB] == 0.0) {
        haipai[HP_ENGINE_BYTE] = SYANTEN_RETRY;
        calls.find_best_target(haipai, i8dora, mei, i8sute, wall, draws, param, comp, &memo);
        if (static_cast<int>(comp[CR_REF_SYANTEN]) > SYANTEN_UNKNOWN) {
            haipai[HP_ENGINE_BYTE] = SYANTEN_UNKNOWN;
            return calls.choose_sute_prio(haipai, i8dora);
        }
    }
    comp[CR_REF_BONUS] = comp[CR_REF_BONUS] / 2.0;

    // Under a far reference target the slack is parked for the rest of the call.
    if (param[EP_SYANTEN_SLACK] != 0.0 && comp[CR_REF_SYANTEN] >= static_cast<double>(FAR_SYANTEN)) {
        dec.slack_parked = true;
        dec.kept_slack = param[EP_SYANTEN_SLACK];
        param[EP_SYANTEN_SLACK] = 0.0;
    }

    calls.eval_tehai(res, haipai, i8dora, mei, i8sute, safety, wall, draws, param, comp, &memo);
    dec.best_value = res[SE_BEST_VALUE];
    dec.chosen = static_cast<int>(res[SE_BEST_SLOT]);
    if (dec.best_value == 0.0 || dec.chosen < 1 || dec.chosen > concealed_slots(haipai)) dec.chosen = CHOSEN_NONE;

    if (dec.chosen != CHOSEN_NONE && res[se_slot_syanten(dec.chosen)] == 0.0)
        compare_riichi(calls, haipai, turn, i8dora, mei, i8sute, wall, draws, param, res, comp, own_discards, dec,
                       &memo);

    return close_decision(calls, haipai, turn, i8dora, param, res, dec);
}

int choose_sute(Haipai& haipai, std::int8_t turn, const DoraList& i8dora, const MeiTable& mei, SuteTable& i8sute,
                const SafetyScore* safety, std::int32_t wall, std::int8_t draws, EngineParam& param) {
    return choose_sute_with(ENGINE_CALLS, haipai, turn, i8dora, mei, i8sute, safety, wall, draws, param);
}
