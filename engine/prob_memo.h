// Memo of whole target valuations within one enumeration of targets (the reference search's pass, the
// discard evaluation's log), where the same target with the same needed tiles comes up again and
// again (by other anchors and shapes).
#pragma once

#include <cstdint>

#include "common/types.h"
#include "engine/calc_prob.h"

constexpr int PROB_MEMO_PROBES = 8;  // slots looked at before the first of them is replaced
constexpr int PROB_KEY_WORDS = 10;   // needs of codes 11..47, the target without last_hai, score_mode

struct ProbMemoSlot {
    std::uint64_t key[PROB_KEY_WORDS];
    double win_prob;
    double exp_value;
    double min_bonus;
    ProbPath path;
    std::int8_t last_hai;
    bool used;
};

// Slots in the frame of the enumeration that uses them, a power of two of them. Valid for that one
// enumeration: every other input of calc_prob (wall, draws, the visible copies, the dora and the
// rest of the parameters) must stay the same while the memo is in use.
struct ProbMemo {
    ProbMemoSlot* slot;
    unsigned mask;
};

template <int N>
ProbMemo init_prob_memo(ProbMemoSlot (&slots)[N]) {
    static_assert(N > 0 && (N & (N - 1)) == 0, "the memo is indexed by a mask");
    for (ProbMemoSlot& s : slots) s.used = false;
    return ProbMemo{slots, static_cast<unsigned>(N - 1)};
}

// calc_prob with the same effect on `result` and `target`, replayed from the memo when the same
// needs and target were valued before in this enumeration.
ProbResult& memo_calc_prob(ProbMemo& pm, ProbResult& result, std::int32_t wall, std::int8_t draws,
                           const MeiTable& mei, const std::int8_t* hitu, Haipai& target, const DoraList& dora,
                           const EngineParam& param, WinMemo* memo);
