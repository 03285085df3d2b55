// Tile codes and dora indicators for the bench tools.
#include "bench/tile_codes.h"

namespace {

constexpr std::int8_t DRAGON_CODES[3] = {47, 45, 46};

}  // namespace

std::int8_t code_of_index(int index) {
    // Index 13 gives 11 + 10 + 4 = 25, so codes 20 and 30 never occur.
    if (index < 27) return static_cast<std::int8_t>(11 + (index / 9) * 10 + index % 9);
    if (index < 31) return static_cast<std::int8_t>(41 + index - 27);
    return DRAGON_CODES[index - 31];
}

int index_of_code(int code) {
    // Inverts code_of_index by search, so both directions share one mapping.
    for (int i = 0; i < 34; ++i)
        if (code_of_index(i) == code) return i;
    return -1;
}

int indicated_dora(int indicator) {
    // Indicator 17 wraps within its suit: 9 + (8 + 1) % 9 = 9.
    if (indicator < 27) return indicator / 9 * 9 + (indicator % 9 + 1) % 9;
    if (indicator < 31) return 27 + (indicator - 27 + 1) % 4;
    return 31 + (indicator - 31 + 1) % 3;
}
