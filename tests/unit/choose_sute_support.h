// Test support for the engine entry: hand fixtures, trace capture, a scratch working directory for
// "prob.txt", and scripted stand-ins for the routines the entry calls.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <random>
#include <string>

#include "common/types.h"
#include "engine/choose_sute_calls.h"
#include "engine/engine_param.h"

namespace entry_test {

// ---------------------------------------------------------------------------
// Positions
// ---------------------------------------------------------------------------

// A hand record: `slots` fills bytes 1.. in order (concealed tiles ascending, then meld triples).
inline Haipai make_hand(std::initializer_list<int> slots, int meld_count, int last_hai, int own_wind, int from_wind) {
    Haipai h{};
    int i = 1;
    for (int s : slots) h[i++] = static_cast<std::int8_t>(s);
    h[HP_LAST_HAI] = static_cast<std::int8_t>(last_hai);
    h[HP_FROM_WIND] = static_cast<std::int8_t>(from_wind);
    h[HP_OWN_WIND] = static_cast<std::int8_t>(own_wind);
    h[HP_ROUND_WIND] = 1;
    h[HP_MELD_COUNT] = static_cast<std::int8_t>(meld_count);
    h[HP_ENGINE_BYTE] = SYANTEN_UNKNOWN;
    h[HP_DORA_EXTRA] = 0;
    return h;
}

// Visible copies: the concealed tiles and the tiles of the meld triples.
inline MeiTable own_mei(const Haipai& h) {
    MeiTable mei{};
    const int m = h[HP_MELD_COUNT];
    const int n = HP_TILE_SLOTS - 3 * m;
    for (int i = 1; i <= n; ++i)
        if (h[i] > 0 && h[i] < CODE_TABLE_SIZE) ++mei[h[i]];
    for (int k = 0; k < m; ++k) {
        const int t = h[n + 1 + 3 * k];
        const int type = h[n + 2 + 3 * k];
        if (type == MELD_CHI) {
            ++mei[t];
            ++mei[t + 1];
            ++mei[t + 2];
        } else {
            mei[t] = static_cast<std::int8_t>(mei[t] + (type == MELD_PON ? 3 : 4));
        }
    }
    return mei;
}

inline DoraList dora_of(int dora, int ura) {
    DoraList d{};
    d[DORA_FIRST] = static_cast<std::int8_t>(dora);
    d[URA_DORA_FIRST] = static_cast<std::int8_t>(ura);
    return d;
}

// Compact form for failure messages: concealed tiles, then melds as tile/type.
inline std::string show(const Haipai& h) {
    std::string s;
    const int m = h[HP_MELD_COUNT];
    const int n = HP_TILE_SLOTS - 3 * m;
    for (int i = 1; i <= n; ++i) s += std::to_string(h[i]) + " ";
    for (int k = 0; k < m; ++k)
        s += "| " + std::to_string(h[n + 1 + 3 * k]) + "/" + std::to_string(h[n + 2 + 3 * k]) + " ";
    s += "last " + std::to_string(h[HP_LAST_HAI]) + " from " + std::to_string(h[HP_FROM_WIND]) + " own " +
         std::to_string(h[HP_OWN_WIND]) + " reach " + std::to_string(h[HP_REACH_TURN]) + " eb " +
         std::to_string(h[HP_ENGINE_BYTE]);
    return s;
}

inline bool same_param(const EngineParam& a, const EngineParam& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// ---------------------------------------------------------------------------
// Scratch working directory: "prob.txt" lands there instead of the build tree.
// ---------------------------------------------------------------------------
class ScratchDir {
   public:
    ScratchDir() : old_(std::filesystem::current_path()) {
        std::random_device rd;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("orvek-entry-" + std::string(info != nullptr ? info->name() : "x") + "-" + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::current_path(old_, ec);
        std::filesystem::remove_all(dir_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

   private:
    std::filesystem::path old_;
    std::filesystem::path dir_;
};

// ---------------------------------------------------------------------------
// Scripted stand-ins: each answers from the script and records what it was handed.
// ---------------------------------------------------------------------------
constexpr int FAKE_CALLS_MAX = 8;
constexpr int FAKE_PROBES_MAX = 16;
constexpr int FAKE_PROBE_LOG = 80;

struct FakeProbe {
    int discard;  // tile taken out of the hand for the probe
    int wait;     // the probed tile
    double win_prob, exp_value, min_bonus;
};

struct FakeEngine {
    // eval_win
    std::int32_t point_a;
    int win_calls;
    int win_seen_reach, win_seen_special;
    double win_seen_mode;
    // estimate_syanten
    std::int8_t bound;
    int bound_calls;
    // find_best_target: elements 1..4 written on call k; the limit seen on call k
    CompRecord target[FAKE_CALLS_MAX];
    int target_calls;
    Haipai target_hand[FAKE_CALLS_MAX];
    // eval_tehai: answer k copied out on call k; comp written after the call when set
    SuteEval eval_out[FAKE_CALLS_MAX];
    bool eval_sets_comp[FAKE_CALLS_MAX];
    CompRecord eval_comp_after[FAKE_CALLS_MAX];
    double eval_writes_mode[FAKE_CALLS_MAX];  // score_mode left by the call (0.0 = untouched)
    int eval_calls;
    Haipai eval_hand[FAKE_CALLS_MAX];
    CompRecord eval_comp_seen[FAKE_CALLS_MAX];
    double eval_slack_seen[FAKE_CALLS_MAX];
    double eval_mode_seen[FAKE_CALLS_MAX];
    const SafetyScore* eval_safety_seen[FAKE_CALLS_MAX];
    SuteTable eval_sute_seen[FAKE_CALLS_MAX];
    // calc_prob: answers by (discard, wait) against `probe_base`, the hand before its discard
    Haipai probe_base;
    FakeProbe probes[FAKE_PROBES_MAX];
    int probe_count;
    int prob_calls;
    int prob_bad;  // probes whose hand, need table, riichi code or score mode was not as expected
    int prob_turn;
    int prob_discard_seen[FAKE_PROBE_LOG];
    // choose_sute_prio
    std::int8_t prio;
    int prio_calls;
};

inline FakeEngine g_fake;

inline void reset_fake() { std::memset(&g_fake, 0, sizeof g_fake); }

inline WinResult& fake_eval_win(WinResult& point, const Haipai& h, const DoraList&, const EngineParam& param) {
    for (int i = 1; i < WIN_RESULT_SIZE; ++i) point[i] = 0;
    point[WR_COMPLETE] = g_fake.point_a != 0 ? 1 : 0;
    point[WR_POINT_A] = g_fake.point_a;
    point[WR_POINT_B] = g_fake.point_a;
    ++g_fake.win_calls;
    g_fake.win_seen_reach = h[HP_REACH_TURN];
    g_fake.win_seen_special = h[HP_SPECIAL_WIN];
    g_fake.win_seen_mode = param[EP_SCORE_MODE];
    return point;
}

inline std::int8_t fake_estimate_syanten(const Haipai&, const DoraList&, const MeiTable&, const SuteTable&,
                                         std::int32_t, std::int8_t, const EngineParam&) {
    ++g_fake.bound_calls;
    return g_fake.bound;
}

inline std::int8_t fake_find_best_target(const Haipai& h, const DoraList&, const MeiTable&, const SuteTable&,
                                         std::int32_t, std::int8_t, const EngineParam&, CompRecord& comp, ProbMemo*) {
    const int k = g_fake.target_calls < FAKE_CALLS_MAX ? g_fake.target_calls : FAKE_CALLS_MAX - 1;
    g_fake.target_hand[k] = h;
    for (int e = CR_REF_SYANTEN; e <= CR_REF_VALUE; ++e) comp[e] = g_fake.target[k][e];
    ++g_fake.target_calls;
    return 0;
}

inline SuteEval& fake_eval_tehai(SuteEval& out, const Haipai& h, const DoraList&, const MeiTable&,
                                 const SuteTable& sute, const SafetyScore* safety, std::int32_t, std::int8_t,
                                 EngineParam& param, CompRecord& comp, ProbMemo*) {
    const int k = g_fake.eval_calls < FAKE_CALLS_MAX ? g_fake.eval_calls : FAKE_CALLS_MAX - 1;
    g_fake.eval_hand[k] = h;
    g_fake.eval_comp_seen[k] = comp;
    g_fake.eval_slack_seen[k] = param[EP_SYANTEN_SLACK];
    g_fake.eval_mode_seen[k] = param[EP_SCORE_MODE];
    g_fake.eval_safety_seen[k] = safety;
    g_fake.eval_sute_seen[k] = sute;
    out = g_fake.eval_out[k];
    if (g_fake.eval_sets_comp[k]) comp = g_fake.eval_comp_after[k];
    if (g_fake.eval_writes_mode[k] != 0.0) param[EP_SCORE_MODE] = g_fake.eval_writes_mode[k];
    ++g_fake.eval_calls;
    return out;
}

// The probe hand is probe_base with one tile replaced by the needed one; find which.
inline ProbResult& fake_calc_prob(ProbResult& result, std::int32_t, std::int8_t, const MeiTable&, const SuteTable&,
                                  const std::int8_t* hitu, Haipai& target, const DoraList&, const EngineParam& param) {
    int wait = 0, needs = 0;
    for (int c = 0; c < CODE_TABLE_SIZE; ++c)
        if (hitu[c] != 0) {
            wait = c;
            needs += hitu[c];
        }
    const int n = HP_TILE_SLOTS - 3 * target[HP_MELD_COUNT];
    int base_count[CODE_TABLE_SIZE] = {}, probe_count[CODE_TABLE_SIZE] = {};
    bool sorted = true;
    for (int i = 1; i <= n; ++i) {
        ++base_count[g_fake.probe_base[i]];
        ++probe_count[target[i]];
        if (i > 1 && target[i - 1] > target[i]) sorted = false;
    }
    int discard = wait;
    for (int c = 0; c < CODE_TABLE_SIZE; ++c)
        if (base_count[c] > probe_count[c]) discard = c;
    if (needs != 1 || !sorted || target[HP_REACH_TURN] != g_fake.prob_turn ||
        param[EP_SCORE_MODE] != SCORE_MODE_REACH_STATE || probe_count[wait] != base_count[wait] + (discard != wait))
        ++g_fake.prob_bad;
    if (g_fake.prob_calls < FAKE_PROBE_LOG) g_fake.prob_discard_seen[g_fake.prob_calls] = discard;
    ++g_fake.prob_calls;
    result[PR_WIN_PROB] = 0.0;
    result[PR_EXP_VALUE] = 0.0;
    for (int p = 0; p < g_fake.probe_count; ++p)
        if (g_fake.probes[p].discard == discard && g_fake.probes[p].wait == wait) {
            result[PR_WIN_PROB] = g_fake.probes[p].win_prob;
            result[PR_EXP_VALUE] = g_fake.probes[p].exp_value;
            result[PR_MIN_BONUS] = g_fake.probes[p].min_bonus;
        }
    return result;
}

inline std::int8_t fake_choose_sute_prio(const Haipai&, const DoraList&) {
    ++g_fake.prio_calls;
    return g_fake.prio;
}

inline const EngineCalls FAKE_CALLS = {fake_eval_win,   fake_estimate_syanten, fake_find_best_target,
                                       fake_eval_tehai, fake_calc_prob,        fake_choose_sute_prio};

// A 14-tile evaluation: every slot 9.0, the given slots (slot, syanten, prob, value), the best value and slot.
struct SlotLine {
    int slot;
    double syanten, prob, value;
};

inline SuteEval eval14(double best_value, double best_slot, std::initializer_list<SlotLine> lines) {
    SuteEval e{};
    for (int i = 1; i <= HP_TILE_SLOTS; ++i) e[se_slot_syanten(i)] = 9.0;
    for (const SlotLine& l : lines) {
        e[se_slot_syanten(l.slot)] = l.syanten;
        e[se_slot_prob(l.slot)] = l.prob;
        e[se_slot_value(l.slot)] = l.value;
    }
    e[SE_BEST_VALUE] = best_value;
    e[SE_BEST_SLOT] = best_slot;
    return e;
}

// A 13-tile evaluation: lowest shanten, summed probability and value.
inline SuteEval eval13(double min_syanten, double total_prob, double total_value) {
    SuteEval e{};
    e[SE_MIN_SYANTEN] = min_syanten;
    e[SE_TOTAL_PROB] = total_prob;
    e[SE_TOTAL_VALUE] = total_value;
    return e;
}

inline CompRecord comp_of(double syanten, double prob, double bonus, double value) {
    return CompRecord{{0.0, syanten, prob, bonus, value}};
}

}  // namespace entry_test
