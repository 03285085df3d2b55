// Stand-in host: wins valued as they stand (the hand record built for the engine's scorer).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/rules.h"
#include "host_fixture.h"

namespace {

struct ScoreCase {
    const char* name;
    int seat;
    const char* hand;  // concealed tiles without the winning tile
    bool chi_123m;     // a chi of 1-2-3m called from the seat before
    const char* win;
    bool tsumo;
    bool riichi, ippatsu;
    bool first_draw, last_tile;
    int value, han;
    std::vector<int> items;
};

TEST(HostScore, WinsAsTheyStand) {
    // Seat 0 deals in the first East round; indicator 1m (dora 2m), ura indicator 9p (ura 1p).
    const ScoreCase cases[] = {
        // Open: green dragon triplet 8 fu, red dragon pair 2, single wait 2: 32 -> 40 fu; the
        // chi holds the dora: 2 han, 40 x 16 = 640.
        {"dragons and a dora in a chi",
         1,
         "456p789s666z7z",
         true,
         "7z",
         false,
         false,
         false,
         false,
         false,
         640,
         2,
         {ITEM_VALUE_HONOURS, ITEM_DORA}},
        // Closed pinfu self-draw, riichi with ippatsu and one dora: 5 han, the first limit.
        {"riichi, ippatsu, self-draw, pinfu, dora",
         1,
         "23m456789p345s88s",
         false,
         "4m",
         true,
         true,
         true,
         false,
         false,
         2000,
         5,
         {ITEM_REACH, ITEM_IPPATSU, ITEM_TUMO, ITEM_PINFU, ITEM_DORA}},
        // The dealer's first draw completes the hand: the limit item alone, 8000 x 3/2.
        {"first-turn win of the dealer",
         0,
         "123m456p789s1112z",
         false,
         "2z",
         true,
         false,
         false,
         true,
         false,
         12000,
         100,
         {ITEM_FIRST_TURN}},
        // Self-draw on the last live tile: closed self-draw, all simples, the last-tile code and
        // the three dora of 222m: 6 han, 3000.
        {"self-draw on the last tile",
         2,
         "222m567p345s66s78s",
         false,
         "6s",
         true,
         false,
         false,
         false,
         true,
         3000,
         6,
         {ITEM_TUMO, ITEM_ALL_SIMPLES, ITEM_SPECIAL_1, ITEM_DORA}},
        // No scoring item: complete, worth nothing.
        {"no scoring item", 2, "222m567p345s66s78s", false, "9s", false, false, false, false, false, 0, 0, {}},
    };
    for (const auto& c : cases) {
        std::unique_ptr<Table> t(new Table);
        quiet_table(*t);
        if (c.tsumo)
            own_turn_with(*t, c.seat, c.hand, c.win);
        else
            t->r.hand[c.seat] = hand_from(c.hand);
        SeatHand& h = t->r.hand[c.seat];
        if (c.chi_123m) {
            h.meld[0] = Meld{MELD_CHI, tile_of("1m"), tile_of("2m"), (c.seat + 3) % 4};
            h.meld_count = 1;
            t->r.call_made = true;
        }
        h.riichi = c.riichi;
        h.riichi_code = RIICHI_CODE_PLAIN;
        h.ippatsu = c.ippatsu;
        if (!c.first_draw) {
            h.river[0] = tile_of("1z");
            h.river_count = 1;
        }
        if (c.last_tile) t->r.live_left = 0;
        if (!c.tsumo) discard_offered(*t, (c.seat + 2) % 4, c.win);
        WinScore ws;
        value_win(*t, c.seat, tile_of(c.win), c.tsumo, ws);
        EXPECT_TRUE(ws.complete) << c.name;
        EXPECT_EQ(ws.value, c.value) << c.name;
        EXPECT_EQ(ws.han, c.han) << c.name;
        EXPECT_EQ(std::vector<int>(ws.items, ws.items + ws.item_count), c.items) << c.name;
    }
}

}  // namespace
