// Valuation of one completion of a target hand: its rounded points and its value term.
#include "engine/calc_prob_value.h"

#include <cstdint>

std::int32_t round_completion_points(std::int32_t point_a) {
    const std::int32_t four = 4 * point_a;
    return four - (four - 10) % 100 + 90;
}

double add_completion_value(double exp_value, double p, double square_weight, std::int32_t point_a,
                            std::int32_t point_b, std::int32_t han_b) {
    const std::int32_t points = point_a + 2 * point_b;
    return (1.35 + 0.0001 * han_b) * (square_weight * p * p + (1 - square_weight) * p) * points + exp_value;
}
