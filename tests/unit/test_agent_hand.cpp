// Hand loading and waits: load_tehai's records, find_tehai_index, and the limits a host's hand is held to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "plugin/hand.h"
#include "scripted_host.h"

namespace {

using scripted::make_tehai;
using scripted::show;
using scripted::Table;

// Checks how the host's hand becomes the instance's stored hand, its tile counts and the engine's
// hand record, and how the helpers read the result. load_tehai fetches the hand, holds its counts
// to the limits, counts the concealed tiles and, if given a record, writes the slots and winds.
// The search and the engine check work on that stored hand, so their tests load one first.
// Clamping and the nine-kinds count take a bare hand record and need no round.
struct LayoutCase {
    const char* name;
    HostTehai tehai;
    std::int8_t t;
    std::vector<int> slots;  // expected slots 1..14
    int last_hai;
    int meld_count;
};

// The concealed tiles come first in ascending code order with t sorted in, then three slots for
// each meld: tile code, kind and 0. The kinds are 1 for chi, 2 for pon, 3 for an open and 4 for a
// closed kan. With ten tiles, a pon of 4 and t = 20, code 33 lands in slot 9 and the pon fills
// slots 12 to 14 as 15, 2, 0.
TEST(LoadTehai, HaipaiLayout) {
    const LayoutCase cases[] = {
        {"thirteen tiles and t = 5",
         make_tehai({0, 2, 4, 8, 9, 13, 18, 26, 27, 30, 31, 32, 33}),
         5,
         {11, 13, 15, 16, 19, 21, 25, 31, 39, 41, 44, 45, 46, 47},
         16,
         0},
        {"ten tiles, a pon of index 4, t = 20",
         make_tehai({0, 1, 2, 9, 10, 11, 18, 19, 27, 27}, {4}),
         20,
         {11, 12, 13, 21, 22, 23, 31, 32, 33, 41, 41, 15, 2, 0},
         33,
         1},
        {"chi made before the pon: the pon triple comes first",
         make_tehai({0, 1, 2, 3, 4, 5, 6}, {33}, {9}),
         6,
         {11, 12, 13, 14, 15, 16, 17, 17, 46, 2, 0, 21, 1, 0},
         17,
         2},
        {"one meld of each kind in the order pon, chi, open kan, closed kan",
         make_tehai({8}, {0}, {10}, {20}, {30}),
         8,
         {19, 19, 11, 2, 0, 22, 1, 0, 33, 3, 0, 44, 4, 0},
         19,
         4},
        {"two pons keep the host's order",
         make_tehai({0, 1, 2, 3, 4, 5, 6}, {5, 1}),
         7,
         {11, 12, 13, 14, 15, 16, 17, 18, 16, 2, 0, 12, 2, 0},
         18,
         2},
        {"t = 34: no 14th tile",
         make_tehai({30, 29, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
         34,
         {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 43, 44, 0},
         -1,
         0},
        {"t = 40 with a pon: slot c+1 is 0",
         make_tehai({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {31}),
         40,
         {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 0, 47, 2, 0},
         -1,
         1},
        {"t = -1: no 14th tile",
         make_tehai({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}),
         -1,
         {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 0},
         -1,
         0},
    };
    for (const LayoutCase& c : cases) {
        Table table;
        table.start_round(1, 5);  // own wind 2, round wind 2
        table.host.tehai[0] = c.tehai;
        // Starting from zeros lets the byte check further down see stray writes, and shows that
        // the -1 and SYANTEN_UNKNOWN are written by the load itself.
        Haipai h = {};
        load_tehai(table.inst.ps(), &h, c.t);
        std::vector<int> slots;
        for (int i = 1; i <= HP_TILE_SLOTS; ++i) slots.push_back(h[i]);
        EXPECT_EQ(slots, c.slots) << c.name << ": " << show(h);
        EXPECT_EQ(h[HP_LAST_HAI], c.last_hai) << c.name;
        EXPECT_EQ(h[HP_MELD_COUNT], c.meld_count) << c.name;
        // The load enters the own wind as the wind the tile came from. A claim on another player's
        // tile therefore has to set this field after loading.
        EXPECT_EQ(h[HP_FROM_WIND], 2) << c.name;
        EXPECT_EQ(h[HP_OWN_WIND], 2) << c.name;
        EXPECT_EQ(h[HP_ROUND_WIND], 2) << c.name;
        EXPECT_EQ(h[HP_SPECIAL_WIN], 0) << c.name;
        EXPECT_EQ(h[HP_ENGINE_BYTE], SYANTEN_UNKNOWN) << c.name;
        // The load asks for no dora, so it leaves the value that stands for a count of 0.
        EXPECT_EQ(h[HP_DORA_EXTRA], -1) << c.name;
        for (int i : {0, 21, 22, 23, 24, 27, 28, 29, 30, 31}) EXPECT_EQ(h[i], 0) << c.name << " byte " << i;
        // One request is all the load may send: the waits and dora are fetched separately, and the
        // claim tests compare the whole request log.
        EXPECT_EQ(table.host.codes(), std::vector<MjWord>{HOST_GET_TEHAI}) << c.name;
        EXPECT_EQ(table.host.requests[0].p1, 0) << c.name;
    }
}

// The layout test starts from zeros and cannot tell a byte left alone from one written as 0.
// Filling the record with 0x55 can, and so pins down which fields a caller must set for itself.
TEST(LoadTehai, UnwrittenBytesKeepTheCallersValues) {
    Table table;
    table.start_round(0);
    table.host.tehai[0] = make_tehai({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    Haipai h;
    std::memset(&h, 0x55, sizeof h);
    load_tehai(table.inst.ps(), &h, 13);
    for (int i : {0, 21, 22, 23, 24, 27, 28, 29, 30, 31}) EXPECT_EQ(h[i], 0x55) << "byte " << i;
    EXPECT_EQ(h[HP_OWN_WIND], 1);
    EXPECT_EQ(h[HP_ROUND_WIND], 1);
}

// Passing no record is how callers refresh the stored hand and counts alone. Of the two copies of
// 0, the pon of 1 and the 14th tile 5, only the listed tiles count: 2 for kind 0, 0 for kind 1,
// and 1 for kind 5, which is in the list once.
TEST(LoadTehai, WithoutHaipaiOnlyTheHandAndCountsChange) {
    Table table;
    table.start_round();
    table.host.tehai[0] = make_tehai({0, 0, 5, 6, 7, 9, 10, 11, 12, 13}, {1});
    unsigned char before[PLAYER_STATE_SIZE];
    std::memcpy(before, table.inst.ps(), sizeof before);
    load_tehai(table.inst.ps(), nullptr, 5);

    const PlayerState& ps = table.ps();
    EXPECT_EQ(ps.tehai_count[0], 2);
    EXPECT_EQ(ps.tehai_count[1], 0) << "meld tiles are not counted";
    EXPECT_EQ(ps.tehai_count[5], 1) << "the 14th tile is not counted";
    EXPECT_EQ(ps.host_tehai.pon.count, 1);
    const auto* after = reinterpret_cast<const unsigned char*>(&ps);
    // Only these two ranges of the instance may differ from the copy; a change at any other byte
    // is reported with its offset.
    const std::size_t hand_begin = offsetof(PlayerState, host_tehai), hand_end = hand_begin + sizeof(HostTehai);
    const std::size_t count_begin = offsetof(PlayerState, tehai_count), count_end = count_begin + sizeof ps.tehai_count;
    for (std::size_t i = 0; i < sizeof before; ++i) {
        if ((i >= hand_begin && i < hand_end) || (i >= count_begin && i < count_end)) continue;
        EXPECT_EQ(after[i], before[i]) << "byte " << i << " of the instance changed";
    }
}

// The start position itself is included: from 1 the second 3 is found at 1. Bit n of the mask
// hides position n, so mask 1 moves the first hit from 0 to 1, and start 1 with mask 2 finds
// nothing. A start at the end of the list also gives -1.
TEST(FindTehaiIndex, FirstPositionAfterStartOutsideMask) {
    Table table;
    table.start_round();
    table.host.tehai[0] = make_tehai({3, 3, 7});
    load_tehai(table.inst.ps(), nullptr, 0);
    const struct {
        std::int32_t t, start, mask, expected;
    } cases[] = {
        {3, 0, 0, 0}, {7, 0, 0, 2}, {5, 0, 0, -1}, {3, 1, 0, 1}, {3, 1, 2, -1}, {3, 0, 1, 1}, {7, 3, 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(find_tehai_index(table.inst.ps(), c.t, c.start, c.mask), c.expected)
            << "t " << c.t << " start " << c.start << " mask " << c.mask;
}

// The second parameter is the address of the instance's own wait list, which the host fills
// directly. The values are kept as they come: the 3 is not turned into a 1, so readers should test
// for non-zero.
TEST(UpdateMachi, AsksForTheOwnHandsWaits) {
    Table table;
    table.start_round();
    table.host.machi[4] = 1;
    table.host.machi[7] = 3;
    update_machi(table.inst.ps());
    ASSERT_EQ(table.host.codes(), std::vector<MjWord>{HOST_GET_MACHI});
    EXPECT_EQ(table.host.requests[0].p1, 0);
    EXPECT_EQ(table.host.requests[0].p2, reinterpret_cast<MjWord>(table.ps().machi));
    for (int i = 0; i < TILE_KINDS; ++i) EXPECT_EQ(table.ps().machi[i], i == 4 ? 1 : (i == 7 ? 3 : 0)) << i;
}

// A hand record beyond what the records can hold is held to it before anything reads it.
TEST(ClampHostTehai, MeldAndConcealedCounts) {
    // Negative counts become 0. Melds are then granted from pon to closed kan until four are
    // reached, and the tile count is held to 13 - 3m for m melds. For 9, 3, 7 and 100 melds the
    // pons take all four and 13 tiles shrink to 1; with one pon, 13 shrinks to 10. A count under
    // the limit is not raised.
    const struct {
        const char* name;
        std::int32_t count, pon, chi, open_kan, closed_kan;
        std::int32_t want_count, want_pon, want_chi, want_open_kan, want_closed_kan;
    } cases[] = {
        {"sound record unchanged", 7, 1, 1, 0, 0, 7, 1, 1, 0, 0},
        {"count above 14", 200, 0, 0, 0, 0, 13, 0, 0, 0, 0},
        {"count 14 without melds", 14, 0, 0, 0, 0, 13, 0, 0, 0, 0},
        {"count 13 with a pon", 13, 1, 0, 0, 0, 10, 1, 0, 0, 0},
        {"negative counts", -5, -1, -2, 0, 0, 0, 0, 0, 0, 0},
        {"meld counts above 4", 13, 9, 3, 7, 100, 1, 4, 0, 0, 0},
        {"five melds in all: the last kind gives way", 1, 1, 1, 1, 2, 1, 1, 1, 1, 1},
        {"a short list stays short", 5, 1, 0, 0, 0, 5, 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        HostTehai t = {};
        t.count = c.count;
        t.pon.count = c.pon;
        t.chi.count = c.chi;
        t.open_kan.count = c.open_kan;
        t.closed_kan.count = c.closed_kan;
        clamp_host_tehai(&t);
        EXPECT_EQ(t.count, c.want_count) << c.name;
        EXPECT_EQ(t.pon.count, c.want_pon) << c.name;
        EXPECT_EQ(t.chi.count, c.want_chi) << c.name;
        EXPECT_EQ(t.open_kan.count, c.want_open_kan) << c.name;
        EXPECT_EQ(t.closed_kan.count, c.want_closed_kan) << c.name;
    }
}

// Both counts are far too large: the 50 pons become 4, which leaves room for one listed tile. The
// slots are then 11 for that tile, 16 for the 14th tile 5, and four triples, exactly filling the
// 14 slots.
TEST(LoadTehai, OutOfRangeRecordStaysInsideTheHaipai) {
    Table table;
    table.start_round();
    HostTehai t = make_tehai({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 99});
    // Lies behind the thirteen listed tiles, where a count of 1000 would reach it; like the 99
    // before it, it must not show up in the slots or the counts.
    t.tiles[13] = 12;
    t.count = 1000;
    t.pon.count = 50;
    t.pon.tiles[0] = 20;
    t.pon.tiles[1] = -7;
    t.pon.tiles[2] = 21;
    t.pon.tiles[3] = 22;
    table.host.tehai[0] = t;
    Haipai h = {};
    load_tehai(table.inst.ps(), &h, 5);
    const PlayerState& ps = table.ps();
    EXPECT_EQ(ps.host_tehai.count, 1);
    EXPECT_EQ(ps.host_tehai.pon.count, 4);
    EXPECT_EQ(h[HP_MELD_COUNT], 4) << show(h);
    // The unknown pon tile -7 still takes up a triple, with -1 as its code, so the melds after it
    // keep their places.
    const std::vector<int> want = {11, 16, 33, 2, 0, -1, 2, 0, 34, 2, 0, 35, 2, 0};
    std::vector<int> slots;
    for (int i = 1; i <= HP_TILE_SLOTS; ++i) slots.push_back(h[i]);
    EXPECT_EQ(slots, want) << show(h);
    // Only the single tile that survives the limit is counted; the pon tiles do not enter the
    // counts.
    for (int i = 0; i < TILE_KINDS; ++i) EXPECT_EQ(ps.tehai_count[i], i == 0 ? 1 : 0) << i;
    EXPECT_TRUE(table.inst.guards_intact());
}

// Four of the thirteen entries are no tile index (-3, 34, 60 and 1000000) and must not be used to
// index the counts, which leaves nine. The record keeps its thirteen entries, so the engine check
// has to turn it down for its tiles and not for its length.
TEST(LoadTehai, UnknownTileIndicesAreNotCounted) {
    Table table;
    table.start_round();
    table.host.tehai[0] = make_tehai({-3, 0, 1, 2, 3, 4, 5, 6, 7, 8, 34, 60, 1000000});
    Haipai h = {};
    load_tehai(table.inst.ps(), &h, 9);
    int counted = 0;
    for (int i = 0; i < TILE_KINDS; ++i) counted += table.ps().tehai_count[i];
    EXPECT_EQ(counted, 9);
    EXPECT_FALSE(hand_fits_engine(table.inst.ps(), 9));
    EXPECT_TRUE(table.inst.guards_intact());
}

// Two things are required: every listed, meld and 14th tile lies in 0..33, and exactly 13 - 3m
// tiles are listed for m melds. Whether a game could deal the hand is not asked, so a fifth copy
// or a chi of honours fits. One pon asks for ten tiles and four melds for a single one.
TEST(HandFitsEngine, TileIndicesAndThirteenMinusThreeMTiles) {
    const struct {
        const char* name;
        HostTehai tehai;
        std::int32_t t;
        bool fits;
    } cases[] = {
        {"thirteen tiles", make_tehai({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), 13, true},
        {"ten tiles and a pon", make_tehai({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {20}), 13, true},
        {"four melds and a single tile", make_tehai({8}, {0}, {10}, {20}, {30}), 8, true},
        {"four copies listed, another kind drawn", make_tehai({0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), 10, true},
        {"a fifth copy drawn", make_tehai({0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), 0, true},
        {"a fifth copy beside a pon", make_tehai({4, 4, 6, 7, 8, 9, 10, 11, 12, 13}, {4}), 20, true},
        {"a fifth copy beside a chi", make_tehai({2, 2, 2, 2, 7, 8, 9, 10, 11, 12}, {}, {0}), 20, true},
        {"twelve tiles without melds", make_tehai({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), 13, false},
        {"a listed tile 34", make_tehai({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 34}), 13, false},
        {"a meld tile 40", make_tehai({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {40}), 13, false},
        {"a chi from the 8 of a suit", make_tehai({0, 1, 2, 3, 4, 5, 6, 9, 10, 11}, {}, {7}), 13, true},
        {"a chi of honours", make_tehai({0, 1, 2, 3, 4, 5, 6, 9, 10, 11}, {}, {27}), 13, true},
        {"a chi from the 7 of a suit", make_tehai({0, 1, 2, 3, 4, 5, 6, 9, 10, 11}, {}, {24}), 13, true},
        {"a chi tile 34", make_tehai({0, 1, 2, 3, 4, 5, 6, 9, 10, 11}, {}, {34}), 13, false},
        {"a closed kan tile -1", make_tehai({0, 1, 2, 3, 4, 5, 6, 9, 10, 11}, {}, {}, {}, {-1}), 13, false},
        {"no 14th tile", make_tehai({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), 34, false},
    };
    for (const auto& c : cases) {
        Table table;
        table.start_round();
        table.host.tehai[0] = c.tehai;
        // The check reads the stored hand and takes the 14th tile as its own argument, so the 0
        // passed here has no part in the result.
        load_tehai(table.inst.ps(), nullptr, 0);
        EXPECT_EQ(hand_fits_engine(table.inst.ps(), c.t), c.fits) << c.name << ": " << show(c.tehai);
    }
}

// Terminals are the indices 0, 8, 9, 17, 18 and 26, honours 27 to 33. The first three cases
// separate the two counts: nine kinds in ten tiles give true, while a tenth kind or an eleventh
// such tile gives false. The dragon case reaches ten kinds only if 31, 32 and 33 are counted.
TEST(NineKindsHand, CountsTerminalAndHonourKindsAndTiles) {
    const struct {
        const char* name;
        HostTehai tehai;
        bool abort;
    } cases[] = {
        {"nine kinds, ten tiles", make_tehai({0, 1, 2, 3, 8, 9, 17, 18, 26, 27, 27, 28, 29}), true},
        {"ten kinds, ten tiles", make_tehai({0, 1, 2, 3, 8, 9, 17, 18, 26, 27, 28, 29, 30}), false},
        {"nine kinds, eleven tiles", make_tehai({0, 0, 1, 2, 8, 9, 17, 18, 26, 27, 27, 28, 29}), false},
        {"no terminal or honour", make_tehai({1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15}), true},
        {"dragons count as kinds", make_tehai({0, 8, 9, 17, 18, 26, 27, 31, 32, 33, 33, 4, 5}), false},
    };
    for (const auto& c : cases) {
        // Sorting needs a copy that can be changed, as the cases are const.
        HostTehai t = c.tehai;
        // keep the list ascending as the host gives it
        std::sort(t.tiles, t.tiles + t.count);
        EXPECT_EQ(nine_kinds_hand(t), c.abort) << c.name << ": " << show(t);
    }
}

}  // namespace
