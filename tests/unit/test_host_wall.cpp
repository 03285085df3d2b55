// Stand-in host: the portable wall generator and the dora of an indicator.
#include <gtest/gtest.h>

#include <cstring>

#include "host/wall.h"

namespace {

TEST(HostWall, FourOfEveryKind) {
    std::mt19937 gen(7);
    Wall w;
    shuffle_wall(w, gen);
    int counts[34] = {};
    for (const std::int8_t t : w.tile) {
        ASSERT_GE(t, 0);
        ASSERT_LT(t, 34);
        ++counts[t];
    }
    for (int i = 0; i < 34; ++i) EXPECT_EQ(counts[i], 4) << "kind " << i;
}

TEST(HostWall, SameSeedSameWall) {
    Wall a, b, c;
    std::mt19937 ga(42), gb(42), gc(43);
    shuffle_wall(a, ga);
    shuffle_wall(b, gb);
    shuffle_wall(c, gc);
    EXPECT_EQ(std::memcmp(a.tile, b.tile, sizeof a.tile), 0);
    EXPECT_NE(std::memcmp(a.tile, c.tile, sizeof a.tile), 0);
}

TEST(HostWall, DrawBelowUsesRawWords) {
    // The default-seeded generator's first word is 3499211612 = 0xD091BB5C; a power of two
    // takes every word, so the answer is its low bits.
    std::mt19937 gen;
    EXPECT_EQ(draw_below(gen, 1u << 16), 0xBB5Cu);
    std::mt19937 g2(5);
    for (int k = 0; k < 1000; ++k) {
        EXPECT_EQ(draw_below(g2, 1), 0u);
        EXPECT_LT(draw_below(g2, 136), 136u);
    }
}

TEST(HostWall, DoraOfIndicator) {
    const int cases[][2] = {
        {0, 1},   {7, 8},   {8, 0},    // 1m -> 2m, 8m -> 9m, 9m -> 1m
        {13, 14}, {17, 9},  {26, 18},  // 5p -> 6p, 9p -> 1p, 9s -> 1s
        {27, 28}, {30, 27},            // East -> South, North -> East
        {31, 32}, {32, 33}, {33, 31},  // the dragons in their cycle
    };
    for (const auto& c : cases) EXPECT_EQ(dora_of_indicator(c[0]), c[1]) << "indicator " << c[0];
}

}  // namespace
