// Valuation of one completion of a target hand: its rounded points and its value term.
#pragma once

#include <cstdint>

// The self-draw points 4a rounded for the minimum-value test: 4a - ((4a - 10) rem 100) + 90,
// the remainder taking the dividend's sign; 100 for every 4a below 110.
std::int32_t round_completion_points(std::int32_t point_a);

// exp_value plus the value term of a counting completion with probability p:
// (1.35 + 0.0001 h) (w p p + (1 - w) p) (a + 2b), evaluated left to right.
double add_completion_value(double exp_value, double p, double square_weight, std::int32_t point_a,
                            std::int32_t point_b, std::int32_t han_b);
