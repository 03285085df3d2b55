// Seeded walls of the stand-in host: a portable shuffle and the dead-wall layout.
#pragma once

#include <cstdint>
#include <random>

constexpr int WALL_TILES = 136;      // four copies of the 34 kinds, no red fives
constexpr int DEAD_WALL_TILES = 14;  // replacement tiles and indicators
constexpr int LIVE_WALL_TILES = WALL_TILES - DEAD_WALL_TILES;
constexpr int REPLACEMENT_TILES = 4;  // kept in the dead wall; no kan is ever made here
constexpr int DORA_INDICATOR_FIRST = LIVE_WALL_TILES + REPLACEMENT_TILES;
constexpr int INDICATOR_MAX = 5;
constexpr int URA_INDICATOR_FIRST = DORA_INDICATOR_FIRST + INDICATOR_MAX;
static_assert(URA_INDICATOR_FIRST + INDICATOR_MAX == WALL_TILES, "dead wall holds 14 tiles");

// Tile indices (0..33) in wall order: 0..121 the live wall, 122..135 the dead wall.
struct Wall {
    std::int8_t tile[WALL_TILES];
};

// A number below n (n > 0) from raw generator output by rejection, the same on every library.
std::uint32_t draw_below(std::mt19937& gen, std::uint32_t n);
// All 136 tiles in a Fisher-Yates order taken from gen.
void shuffle_wall(Wall& wall, std::mt19937& gen);
// The dora tile that an indicator names: the next tile of its suit, wind or dragon cycle.
int dora_of_indicator(int indicator);
