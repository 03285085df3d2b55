// Win test: every decomposition of a 14-tile hand, scored under the current scoring mode.
#pragma once

#include <cstdint>

#include "common/types.h"

// Capacity of the decomposition records of one call: seven pairs or thirteen orphans once, and at
// most four attempts for each of at most seven pair positions.
constexpr int DECOMP_MAX = 36;
constexpr int PAIR_POSITIONS_MAX = 7;
constexpr int ATTEMPTS_PER_PAIR = 4;
static_assert(2 + PAIR_POSITIONS_MAX * ATTEMPTS_PER_PAIR <= DECOMP_MAX, "one call fits its records");

// Attempt codes of the pair-and-four-sets search: which concealed set may not be a triplet.
constexpr std::int8_t RETRY_NONE = 0;
constexpr std::int8_t RETRY_NO_FIRST_TRIPLET = 1;
constexpr std::int8_t RETRY_NO_SECOND_TRIPLET = 2;
constexpr std::int8_t RETRY_NO_TRIPLETS = 10;

// DecompositionInfo: 7 ints per decomposition found (1-based).
constexpr int DECOMP_INFO_SIZE = 8;
constexpr int DI_PAIRPOS = 1;  // Haipai slot of the pair's first tile; 0 for seven pairs, thirteen orphans
constexpr int DI_KIND1 = 2;    // KIND_ of the first concealed set extracted
constexpr int DI_KIND2 = 3;    // KIND_ of the second concealed set extracted
constexpr int DI_POINT_A = 4;  // basic points of evaluation A, 0 below min_han
constexpr int DI_HAN_A = 5;
constexpr int DI_POINT_B = 6;  // basic points of evaluation B, 0 below min_han
constexpr int DI_HAN_B = 7;

struct DecompositionInfo {
    std::int32_t v[DECOMP_INFO_SIZE];
    std::int32_t& operator[](int i) { return v[i]; }
    const std::int32_t& operator[](int i) const { return v[i]; }
};

// Fills `point` as the WinResult record and answers it. Reads min_han and score_mode of `param`.
WinResult& eval_win(WinResult& point, const Haipai& haipai, const DoraList& dora, const EngineParam& param);

// The three results of the win test that a target's completion value reads.
struct WinValue {
    std::int32_t point_a;
    std::int32_t point_b;
    std::int32_t han_b;
};

// For k in 0..n-1, values[k] holds those results of eval_win on `haipai` with last_hai lasts[k]: the
// readings of the tiles are searched once and scored for each last tile.
void eval_win_lasts(WinValue* values, const Haipai& haipai, const std::int8_t* lasts, int n, const DoraList& dora,
                    const EngineParam& param);
