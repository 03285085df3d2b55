// Exact completion probability of one key when the draw-probability table has no entry for it.
#pragma once

#include <cstdint>

// Probability that, drawing `draws` tiles from `wall`, every needed kind gets its copies and
// kind `last` is the one completed last. `need` and `unseen` are 1-based over the n needed
// kinds in ascending code order; 1 <= last <= n. Summed term by term in a fixed order of
// floating-point operations, so every build gives the same bits.
double calc_prob_exact(std::int32_t wall, std::int32_t draws, int n, const std::int8_t* need, const std::int8_t* unseen,
                       int last);
