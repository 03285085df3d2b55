// Memo of whole target valuations within one pass of the reference search, where the same target
// with the same needed tiles comes up again and again (by other anchors and shapes).
#pragma once

#include <cstdint>

#include "common/types.h"
#include "engine/calc_prob.h"

constexpr int PROB_MEMO_SLOTS = 2048;  // a power of two
constexpr int PROB_MEMO_PROBES = 8;    // slots looked at before the oldest-placed one is replaced
constexpr int PROB_KEY_WORDS = 10;     // needs of codes 11..47, the target without last_hai, score_mode
static_assert((PROB_MEMO_SLOTS & (PROB_MEMO_SLOTS - 1)) == 0, "the memo is indexed by a mask");

struct ProbMemoSlot {
    std::uint64_t key[PROB_KEY_WORDS];
    double win_prob;
    double exp_value;
    double min_bonus;
    ProbPath path;
    std::int8_t last_hai;
    bool used;
};

// Valid for one pass: every other input of calc_prob (wall, draws, the visible copies, the dora and
// the rest of the parameters) must stay the same while the memo is in use.
struct ProbMemo {
    ProbMemoSlot slot[PROB_MEMO_SLOTS];
};

void init_prob_memo(ProbMemo& memo);

// calc_prob with the same effect on `result` and `target`, replayed from the memo when the same
// needs and target were valued before in this pass.
ProbResult& memo_calc_prob(ProbMemo& pm, ProbResult& result, std::int32_t wall, std::int8_t draws,
                           const MeiTable& mei, const std::int8_t* hitu, Haipai& target, const DoraList& dora,
                           const EngineParam& param, WinMemo* memo);
