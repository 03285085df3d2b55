// Decomposition search of the win test, shared by eval_win and its tests.
#pragma once

#include <cstdint>

#include "common/types.h"
#include "engine/eval_win.h"

// The decompositions of one call in the order found: record n is ha2[n] with its info type[n].
struct DecompositionList {
    Decomposition ha2[DECOMP_MAX];
    DecompositionInfo type[DECOMP_MAX];
    std::int8_t count;
};

// Records seven pairs, thirteen orphans and every pair-and-four-sets reading the search finds,
// with pairpos and kinds set and points and han 0. A meld count outside 0..4 finds nothing.
void find_decompositions(const Haipai& haipai, DecompositionList& list);
