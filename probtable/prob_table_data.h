// The generated draw-probability table: packed keys in ascending order, their probabilities and a key index.
#pragma once

#include <cstdint>

#include "probtable/prob_key.h"

constexpr int PROB_TABLE_SIZE = 6524;
static_assert(PROB_INDEX_SIZE >= 2 * PROB_TABLE_SIZE, "the key index keeps probe runs short and always has free slots");

// PROB_TABLE_KEYS[i] (see prob_key.h) has the probability PROB_TABLE_VALUES[i].
extern const std::uint64_t PROB_TABLE_KEYS[PROB_TABLE_SIZE];
extern const double PROB_TABLE_VALUES[PROB_TABLE_SIZE];

// The key index of prob_key.h: PROB_TABLE_INDEX[slot] is a key's position + 1, or 0 for a free slot.
extern const std::int16_t PROB_TABLE_INDEX[PROB_INDEX_SIZE];
