// Offline drivers: the self-play wall, horizon, points and record texts, and the position records.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "harness/position_test.h"
#include "harness/selfplay_parts.h"

namespace {

TEST(SelfplayWall, IdentifierToCode) {
    const struct { int identifier, code; } cases[] = {
        {1, 11}, {4, 11}, {5, 12}, {36, 19}, {37, 21}, {72, 29}, {73, 31}, {108, 39}, {109, 41}, {136, 47},
    };
    for (const auto& c : cases) EXPECT_EQ(code_of_identifier(c.identifier), c.code) << c.identifier;
}

TEST(SelfplayWall, ShuffleIsAPermutationWithFourCopiesPerCode) {
    int yama[WALL_TILES + 1] = {};
    shuffle_identifiers(yama);
    bool seen[WALL_TILES + 1] = {};
    int copies[CODE_TABLE_SIZE] = {};
    for (int i = 1; i <= WALL_TILES; ++i) {
        ASSERT_GE(yama[i], 1);
        ASSERT_LE(yama[i], WALL_TILES);
        EXPECT_FALSE(seen[yama[i]]) << "identifier twice: " << yama[i];
        seen[yama[i]] = true;
        ++copies[code_of_identifier(yama[i])];
    }
    for (int c = 11; c <= 47; ++c) EXPECT_EQ(copies[c], c % 10 == 0 ? 0 : 4) << c;
}

TEST(SelfplayHorizon, WallAndDrawsByDraw) {
    // Draws 1..11: 111/7, 12: 110/6, 13: 109/5, 14: 108/4, 15..18: 107/3.
    const struct { int draw, wall, draws; } cases[] = {
        {1, 111, 7}, {11, 111, 7}, {12, 110, 6}, {13, 109, 5}, {14, 108, 4}, {15, 107, 3}, {18, 107, 3},
    };
    for (const auto& c : cases) {
        const int k = horizon_of_draw(c.draw);
        EXPECT_EQ(122 - k, c.wall) << c.draw;
        EXPECT_EQ(18 - k, c.draws) << c.draw;
    }
}

TEST(SelfplayPoints, ThreeRoundedPayments) {
    const struct { int point_a, points; } cases[] = {{360, 1500}, {3000, 12000}, {720, 3000}, {0, 300}};
    for (const auto& c : cases) EXPECT_EQ(selfplay_points(c.point_a), c.points) << c.point_a;
}

Haipai hand_of(std::initializer_list<int> tiles) {
    Haipai h{};
    int i = 1;
    for (int t : tiles) h[i++] = static_cast<std::int8_t>(t);
    return h;
}

TEST(SelfplayText, HandLine) {
    char line[64];
    format_hand_line(hand_of({11, 12, 13, 24, 25, 26, 37, 38, 39, 41, 41, 41, 42, 43}), line, sizeof line);
    EXPECT_STREQ(line, "123m,456p,789s,11123j\n");
    format_hand_line(hand_of({11, 11, 12, 13, 14, 15, 16, 17, 18, 19, 19, 19, 21, 21}), line, sizeof line);
    EXPECT_STREQ(line, "112345678999m,11p\n");
}

TEST(SelfplayText, VisibleCounts) {
    MeiTable mei{};
    mei[11] = 1;
    mei[19] = 2;
    mei[21] = 3;
    mei[47] = 4;
    char line[160];
    format_visible_counts(mei, line, sizeof line);
    EXPECT_STREQ(line, "[1,0,0,0,0,0,0,0,2][3,0,0,0,0,0,0,0,0][0,0,0,0,0,0,0,0,0][0,0,0,0,0,0,4]\n");
}

TEST(SelfplayText, ItemsInBothFiles) {
    // A win with the items 5 and 7 (riichi, self-draw); and one with 12 besides.
    WinResult point{};
    point[WR_ITEMS] = 5;
    point[WR_ITEMS + 1] = 7;
    char res[64];
    char log[64];
    format_res_items(point, res, sizeof res);
    format_log_items(point, log, sizeof log);
    EXPECT_STREQ(res, "0507");
    EXPECT_STREQ(log, "57");
    point[WR_ITEMS + 2] = 12;
    format_res_items(point, res, sizeof res);
    format_log_items(point, log, sizeof log);
    EXPECT_STREQ(res, "050712");
    EXPECT_STREQ(log, "5712");
}

TEST(PositionTest, BuiltInRecords) {
    PositionRecords r;
    build_position(r);
    EXPECT_EQ(r.haipai[HP_FROM_WIND], 2);
    EXPECT_EQ(r.haipai[HP_OWN_WIND], 1);
    EXPECT_EQ(r.haipai[HP_LAST_HAI], 45);
    EXPECT_EQ(r.haipai[HP_ENGINE_BYTE], SYANTEN_UNKNOWN);
    EXPECT_EQ(r.param[EP_KEEP_RATIO], 0.02);
    EXPECT_EQ(r.param[EP_MIN_POINT], 101.0);
    int expected[CODE_TABLE_SIZE] = {};
    for (auto [code, n] : {std::pair{11, 1}, {12, 1}, {21, 2}, {22, 1}, {23, 2}, {24, 1}, {25, 1}, {32, 1},
                           {33, 2}, {45, 4}})
        expected[code] = n;
    for (int c = 0; c < CODE_TABLE_SIZE; ++c) EXPECT_EQ(r.mei[c], expected[c]) << "code " << c;
}

}  // namespace
