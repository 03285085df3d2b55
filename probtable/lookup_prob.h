// The read-only draw-probability table of the agent's seven horizons.
#pragma once

#include <cstdint>

// The stored probability of the canonical key, or exactly PROB_MISS (-1.0).
// Only the low byte of `draws` counts, read as a signed byte; hitu2 and h2 are 1-based.
double lookup_prob(std::int32_t wall, std::int32_t draws, const std::int8_t* hitu2, const std::int8_t* h2);
