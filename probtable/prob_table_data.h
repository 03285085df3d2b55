// The generated draw-probability table: packed keys in ascending order and their probabilities.
#pragma once

#include <cstdint>

constexpr int PROB_TABLE_SIZE = 6524;

// PROB_TABLE_KEYS[i] (see prob_key.h) has the probability PROB_TABLE_VALUES[i].
extern const std::uint64_t PROB_TABLE_KEYS[PROB_TABLE_SIZE];
extern const double PROB_TABLE_VALUES[PROB_TABLE_SIZE];
