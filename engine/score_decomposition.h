// Scoring rules of one reading of a complete hand: fu, scoring items, dora, limits, basic points.
#pragma once

#include <cstdint>

#include "common/types.h"

// Fills `point` (elements 1..51 cleared first) and answers it.
ScoreSheet& score_decomposition(ScoreSheet& point, const Decomposition& decomp, std::int8_t seven_pairs,
                                std::int8_t last_hai, std::int8_t from_wind, std::int8_t own_wind,
                                std::int8_t round_wind, std::int8_t meld_count, std::int8_t special_win,
                                std::int8_t reach_turn, std::int8_t red_five_1, std::int8_t red_five_2,
                                std::int8_t red_five_3, const DoraList& dora, std::int8_t dora_extra);
