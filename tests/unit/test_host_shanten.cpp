// Stand-in host: shanten numbers, complete hands and waits.
#include <gtest/gtest.h>

#include "host/hand.h"
#include "host/shanten.h"
#include "host_fixture.h"

namespace {

// Shanten is the number of tile exchanges left before tenpai, so 0 is tenpai and -1 a complete
// hand. A called meld stands for three tiles that the string leaves out: "23m456p55s" with two
// melds is 7 + 6 = 13 tiles, and "234m456p55s" is 8 + 6 = 14.
TEST(HostShanten, Table) {
    const struct {
        const char* name;
        const char* hand;
        int melds;
        int shanten;
    } cases[] = {
        {"complete sets and pair", "123m456p789s11122z", 0, -1},
        {"complete seven pairs", "1133m5577p2299s11z", 0, -1},
        {"complete thirteen orphans", "19m19p19s12345677z", 0, -1},
        {"seven pairs with a kind twice is no win", "1111m5577p2299s11z", 0, 1},
        {"two-sided wait", "23m456p789s11122z", 0, 0},
        {"one pair short of seven pairs", "1133m5577p2299s1z", 0, 0},
        {"thirteen-sided orphans", "19m19p19s1234567z", 0, 0},
        {"one away from tenpai", "13m456p789s11z257s", 0, 1},
        {"isolated tiles", "147m258p369s1234z", 0, 6},
        {"after a call, pair wait", "1p", 4, 0},
        {"after two calls", "23m456p55s", 2, 0},
        {"after two calls, complete", "234m456p55s", 2, -1},
    };
    for (const auto& c : cases) {
        int counts[TILE_KIND_COUNT];
        counts_from(c.hand, counts);
        EXPECT_EQ(shanten_of(counts, c.melds), c.shanten) << c.name << ": " << c.hand;
    }
}

// Thirteen different kinds without a pair leave seven pairs at 6, which is also what the table
// above expects from shanten_of for this hand. The orphans' 7 is hidden behind that smaller
// number, so the two forms are asked separately.
TEST(HostShanten, IsolatedHonoursAreNotSevenPairsOrOrphans) {
    int counts[TILE_KIND_COUNT];
    counts_from("147m258p369s1234z", counts);
    EXPECT_EQ(shanten_seven_pairs(counts), 6);
    EXPECT_EQ(shanten_thirteen(counts), 13 - 6);  // 1m 9s and four winds
}

TEST(HostWaits, Table) {
    const struct {
        const char* name;
        const char* hand;
        const char* waits;
    } cases[] = {
        {"two-sided", "23m456p789s11122z", "14m"},
        {"nine gates", "1112345678999m", "123456789m"},
        {"closed wait", "13m456p567789s11z", "2m"},
        {"seven pairs single", "1133m5577p2299s1z", "1z"},
        {"thirteen-sided", "19m19p19s1234567z", "19m19p19s1234567z"},
        {"noten", "147m258p369s1234z", ""},
        // 1111m with a pair wait on 1m: the fifth copy does not exist, so the hand waits on nothing.
        {"wait on a kind held four times", "1111m234p567s678s", ""},
    };
    for (const auto& c : cases) {
        int counts[TILE_KIND_COUNT], want[TILE_KIND_COUNT], got[TILE_KIND_COUNT];
        counts_from(c.hand, counts);
        // The expected waits are parsed like a hand, so a waited kind counts 1 and the rest 0.
        // waits_of has to write an entry for every kind, as got starts uninitialised.
        counts_from(c.waits, want);
        waits_of(counts, 0, counts, got);
        for (int i = 0; i < TILE_KIND_COUNT; ++i)
            EXPECT_EQ(got[i], want[i]) << c.name << ": " << c.hand << " tile " << i;
    }
}

TEST(HostWaits, CalledTilesCountAsHeld) {
    // A single wait on 4m: open while the seat holds one copy, gone when it holds the other
    // three in a pon.
    const struct {
        const char* name;
        const char* pon;
        int waits;
    } cases[] = {{"pon of East", "1z", 1}, {"pon of 4m", "4m", 0}};
    for (const auto& c : cases) {
        // Ten concealed tiles and one meld make 13. With 4m as the pon, 1 + 3 = 4 copies are held
        // and the wait closes.
        SeatHand h = hand_from("4m456p789s234s");
        h.meld[0] = Meld{MELD_PON, tile_of(c.pon), tile_of(c.pon), 1};
        h.meld_count = 1;
        int waits[TILE_KIND_COUNT];
        EXPECT_EQ(hand_waits(h, waits), c.waits) << c.name;
        EXPECT_EQ(waits[tile_of("4m")], c.waits) << c.name;
    }
}

// The size must be 13 - 3 * melds: 13 tiles beside one meld would be 16 in total.
TEST(HostWaits, WrongSizeHasNoWaits) {
    int counts[TILE_KIND_COUNT], waits[TILE_KIND_COUNT];
    counts_from("23m456p789s1112z", counts);  // 12 tiles
    EXPECT_EQ(waits_of(counts, 0, counts, waits), 0);
    counts_from("23m456p789s11122z", counts);  // 13 tiles but one meld claimed
    EXPECT_EQ(waits_of(counts, 1, counts, waits), 0);
}

TEST(HostWaits, ModuleRecordChecked) {
    HostTehai t{};
    int counts[TILE_KIND_COUNT];
    counts_from("23m456p789s11122z", counts);
    int n = 0;
    // Writes the tiles in ascending kind order: eight suit tiles, then three 1z and two 2z. The
    // five-copies case below depends on this order.
    for (int i = 0; i < TILE_KIND_COUNT; ++i)
        for (int k = 0; k < counts[i]; ++k) t.tiles[n++] = i;
    t.count = n;
    int waits[TILE_KIND_COUNT];
    EXPECT_EQ(tehai_waits(t, waits), 2);

    const struct {
        const char* name;
        void (*spoil)(HostTehai&);
    } bad[] = {
        {"count above 14", [](HostTehai& r) { r.count = 20; }},
        {"negative count", [](HostTehai& r) { r.count = -1; }},
        {"tile above 33", [](HostTehai& r) { r.tiles[3] = 40; }},
        {"meld count 5", [](HostTehai& r) { r.pon.count = 5; }},
        {"chi on a nine",
         [](HostTehai& r) {
             // Ten tiles plus one meld keep the total at 13, so the size is right and the fault is
             // the chi alone: index 8 is 9m, and no sequence starts there.
             r.count = 10;
             r.chi.count = 1;
             r.chi.tiles[0] = 8;
         }},
        {"five copies",
         [](HostTehai& r) {
             // The first ten tiles end in two 1z (kind 27); the pon adds three more, giving five.
             r.count = 10;
             r.pon.count = 1;
             r.pon.tiles[0] = 27;
         }},
    };
    for (const auto& b : bad) {
        HostTehai r = t;
        b.spoil(r);
        // A leftover 7 would show that a refused record returned 0 without clearing the output
        // array.
        for (int& w : waits) w = 7;
        EXPECT_EQ(tehai_waits(r, waits), 0) << b.name;
        for (const int w : waits) EXPECT_EQ(w, 0) << b.name;
    }
}

}  // namespace
