// Decomposition search of the win test, shared by eval_win and its tests.
#pragma once

#include <cstdint>

#include "common/types.h"
#include "engine/eval_win.h"

// Bytes that may start a sequence (below the winds, digit below 8; by C++ remainder, so every
// negative byte too), indexed by the byte's unsigned value.
struct SequenceStartTable {
    bool v[256];
    constexpr SequenceStartTable() : v() {
        for (int b = -128; b <= 127; ++b) v[static_cast<std::uint8_t>(b)] = b < WIND_CODE_BASE && b % 10 < 8;
    }
};
inline constexpr SequenceStartTable SEQUENCE_START{};
inline bool may_start_sequence(std::int8_t b) { return SEQUENCE_START.v[static_cast<std::uint8_t>(b)]; }

// The decompositions of one call in the order found: record n is ha2[n] with its info type[n].
struct DecompositionList {
    Decomposition ha2[DECOMP_MAX];
    DecompositionInfo type[DECOMP_MAX];
    std::int8_t count;
};

// Records seven pairs, thirteen orphans and every pair-and-four-sets reading the search finds,
// with pairpos and kinds set and points and han 0. A meld count outside 0..4 finds nothing.
void find_decompositions(const Haipai& haipai, DecompositionList& list);
