// Seeded walls: rejection sampling over raw mt19937 words and a Fisher-Yates shuffle.
#include "host/wall.h"

std::uint32_t draw_below(std::mt19937& gen, std::uint32_t n) {
    // The largest multiple of n that fits in 32 bits; words at or above it are drawn again.
    const std::uint64_t span = std::uint64_t{1} << 32;
    const std::uint64_t limit = span - span % n;
    for (;;) {
        const std::uint64_t x = static_cast<std::uint32_t>(gen());
        if (x < limit) return static_cast<std::uint32_t>(x % n);
    }
}

void shuffle_wall(Wall& wall, std::mt19937& gen) {
    for (int i = 0; i < WALL_TILES; ++i) wall.tile[i] = static_cast<std::int8_t>(i / 4);
    for (int i = WALL_TILES - 1; i > 0; --i) {
        const int j = static_cast<int>(draw_below(gen, static_cast<std::uint32_t>(i + 1)));
        const std::int8_t t = wall.tile[i];
        wall.tile[i] = wall.tile[j];
        wall.tile[j] = t;
    }
}

int dora_of_indicator(int indicator) {
    if (indicator < 27) return indicator - indicator % 9 + (indicator % 9 + 1) % 9;
    if (indicator < 31) return 27 + (indicator - 27 + 1) % 4;  // East, South, West, North
    return 31 + (indicator - 31 + 1) % 3;                      // the three dragons
}
