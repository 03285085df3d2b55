// Tile layer: conversions, tile tests and the three sorts.
#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/tile.h"

namespace {

// Pins the tile layer's answers with small tables of edge values, and backs several of them with
// sweeps over the whole signed byte range, where a wrong answer between the table rows would show.
// The sort tests build a hand with make_haipai, sort it in place and compare slots through
// expect_slots. The checks do not stop a test, so one run reports each bad row.
TEST(TileConversion, FromHostTable) {
    // The codes skip a value after every ninth tile, so index 8 gives 19 but index 9 gives 21. The
    // last three are rotated, 31 to 47, 32 to 45 and 33 to 46, so a plain offset fails there.
    const struct {
        int index, code;
    } cases[] = {
        {0, 11},  {8, 19},  {9, 21},  {17, 29}, {18, 31}, {26, 39},  {27, 41},
        {30, 44}, {31, 47}, {32, 45}, {33, 46}, {34, -1}, {100, -1}, {-1, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(hai_from_host(c.index), c.code) << "index " << c.index;
}

TEST(TileConversion, ToHostTable) {
    const struct {
        int code, index;
    } cases[] = {
        {11, 0}, {19, 8},  {21, 9},  {39, 26}, {41, 27}, {44, 30}, {45, 32}, {46, 33}, {47, 31}, {0, -1},   {1, -1},
        {4, -1}, {10, -1}, {20, -1}, {30, -1}, {40, -1}, {48, -1}, {-1, -1}, {49, -1}, {50, -1}, {127, -1}, {-128, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(hai_to_host(c.code), c.index) << "code " << c.code;
}

TEST(TileConversion, InverseOnAllTiles) {
    for (int i = 0; i < TILE_KINDS; ++i) EXPECT_EQ(hai_to_host(hai_from_host(i)), i);
    int codes = 0;
    // Counting the accepted codes catches a stray one that the first loop, which starts from valid
    // indexes, cannot reach.
    for (int c = -128; c < 128; ++c)
        if (hai_to_host(c) >= 0) {
            ++codes;
            EXPECT_EQ(hai_from_host(hai_to_host(c)), c);
        }
    EXPECT_EQ(codes, TILE_KINDS);
}

TEST(TileTests, ClassifyAndGreen) {
    const struct {
        int code, cls;
    } classes[] = {
        {11, 1}, {15, 0}, {39, 1}, {41, 2}, {44, 2}, {45, 3}, {47, 3}, {0, 0}, {48, 0}, {21, 1}, {29, 1}, {-1, 0},
    };
    for (const auto& c : classes) EXPECT_EQ(classify_hai(c.code), c.cls) << "code " << c.code;
    // Values below 10 are expected to answer true as well, while 10 itself answers false.
    for (int g : {32, 33, 34, 36, 38, 45, 0, 2, -1, 9}) EXPECT_TRUE(is_green_hai(g)) << g;
    for (int g : {35, 37, 39, 31, 46, 10, 22, 47}) EXPECT_FALSE(is_green_hai(g)) << g;
}

// The class by its defining lists, the reference for the table behind classify_hai.
int class_by_lists(int b) {
    for (int c : {11, 19, 21, 29, 31, 39})
        if (b == c) return HAI_CLASS_TERMINAL;
    for (int c : {41, 42, 43, 44})
        if (b == c) return HAI_CLASS_WIND;
    for (int c : {45, 46, 47})
        if (b == c) return HAI_CLASS_DRAGON;
    return HAI_CLASS_SIMPLE;
}

TEST(TileTests, ClassifyAgreesWithItsListsOnEveryByte) {
    // The counter is an int because an int8_t can never exceed 127, so the loop would not end.
    for (int b = -128; b <= 127; ++b)
        EXPECT_EQ(classify_hai(static_cast<std::int8_t>(b)), class_by_lists(b)) << "byte " << b;
}

TEST(TileTests, PassesAnswerEveryByteUnchanged) {
    for (int b = -128; b <= 127; ++b) {
        EXPECT_EQ(pass_dora_hai(static_cast<std::int8_t>(b)), b);
        EXPECT_EQ(pass_mei_hai(static_cast<std::int8_t>(b)), b);
    }
}

TEST(TileTests, TerminalHonourAndPass) {
    const struct { int k, code; } cases[] = {{1, 11}, {6, 39}, {7, 41}, {13, 47}, {0, 0}, {14, 0}, {-1, 0}};
    for (const auto& c : cases) EXPECT_EQ(get_terminal_honour_hai(c.k), c.code) << "k " << c.k;
    EXPECT_EQ(pass_dora_hai(45), 45);
    EXPECT_EQ(pass_mei_hai(11), 11);
}

Haipai make_haipai(std::initializer_list<int> slots, int meld_count) {
    Haipai h{};
    // Tiles start at slot 1. Nothing checks the list length, so it must fit in Haipai; the meld
    // count is written last and would replace a tile put at its index.
    int i = 1;
    for (int s : slots) h[i++] = static_cast<std::int8_t>(s);
    h[HP_MELD_COUNT] = static_cast<std::int8_t>(meld_count);
    return h;
}

// Compares only as many slots as the list holds, so a short list leaves the rest of the hand
// unchecked.
void expect_slots(const Haipai& h, std::initializer_list<int> slots) {
    int i = 1;
    for (int s : slots) {
        EXPECT_EQ(h[i], s) << "slot " << i;
        ++i;
    }
}

TEST(TileSort, FullSortOfFourteen) {
    Haipai h = make_haipai({47, 11, 39, 21, 45, 19, 11, 33, 48, 41, 12, 29, 13, 22}, 0);
    sort_tehai(h);
    expect_slots(h, {11, 11, 12, 13, 19, 21, 22, 29, 33, 39, 41, 45, 47, 48});
}

TEST(TileSort, SignedBytesAndRepeatsInDescendingOrder) {
    // The order is that of signed numbers: read as unsigned, -128 would land after 127. The 0 in
    // slot 8 does not end the range.
    Haipai h = make_haipai({127, 47, 47, 45, 19, 11, 11, 0, -1, -1, -128, -128, 3, 127}, 0);
    sort_tehai(h);
    expect_slots(h, {-128, -128, -1, -1, 0, 3, 11, 11, 19, 45, 47, 47, 127, 127});
}

// The range can reach slot 14 less three per meld, and drops that last slot when it holds 0: one
// meld gives slot 11, so ten tiles are sorted.
TEST(TileSort, RangeStopsAtEmptyFourteenthSlotAndMelds) {
    // One meld: range 1..10 when slot 11 is 0; the 0 and the triple stay.
    Haipai h = make_haipai({19, 18, 17, 16, 15, 14, 13, 12, 11, 21, 0, 45, 2, 0}, 1);
    sort_tehai(h);
    expect_slots(h, {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 0, 45, 2, 0});
    // Four melds, slot 2 = 0: nothing moves.
    Haipai four = make_haipai({33, 0, 45, 2, 0, 41, 2, 0, 31, 1, 0, 11, 4, 0}, 4);
    Haipai before = four;
    sort_tehai(four);
    // Covers the whole array, including slot 0 and the meld count, which expect_slots would miss.
    for (int i = 0; i < HAIPAI_SIZE; ++i) EXPECT_EQ(four[i], before[i]);
}

TEST(TileSort, SinglePasses) {
    // Range of four slots (3 melds, slot 5 = 0) holding 11 13 15 17.
    Haipai fwd = make_haipai({11, 13, 19, 17, 0, 21, 1, 0, 31, 1, 0, 41, 2, 0}, 3);
    bubble_tehai_fwd(fwd);
    expect_slots(fwd, {11, 13, 17, 19, 0});
    Haipai back = make_haipai({11, 13, 12, 17, 0, 21, 1, 0, 31, 1, 0, 41, 2, 0}, 3);
    bubble_tehai_back(back);
    expect_slots(back, {11, 12, 13, 17, 0});
    // A 14th tile 12 written into slot 14 of 11 13 ...: one back pass puts it in slot 2.
    Haipai drawn = make_haipai({11, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25, 12}, 0);
    bubble_tehai_back(drawn);
    expect_slots(drawn, {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25});
}

}  // namespace
