// Host answers and message parameters outside their limits: each has one defined effect and none
// reaches outside the records it is meant for.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "plugin/module_values.h"
#include "scripted_host.h"

namespace {

using scripted::make_tehai;
using scripted::show;
using scripted::Table;

// Feeds the handlers counts, tiles, seats and players outside their ranges and checks that each is
// held to a limit, skipped or refused. A test usually gives the scripted host a hand, starts a
// round, spoils one host answer or message parameter and then runs an own turn or an action. What
// got through is read from the inputs recorded by the scripted engine, from the reply and from the
// instance's state. Many tests end by checking the guard bytes around the instance, which would
// show a write outside it.
HostTehai plain_hand() { return make_tehai({1, 2, 3, 4, 5, 6, 7, 12, 12, 20, 21, 22, 23}); }

// Rows of the table belong to seats and not to relative players: with the module at seat 1, player
// 1 fills row 2 and player 2 row 3. Entries within a row start at 1. A count of 500 is cut to
// SUTE_ROW_MAX, and -4 counts as none.
TEST(Guards, DiscardCountsAreHeldToARow) {
    Table table;
    table.host.tehai[0] = plain_hand();
    table.start_round();
    table.host.sute_count[1] = 500;
    for (int k = 0; k < HOST_SUTE_BUFFER; ++k) table.host.sute[1][k] = k % 30;
    table.host.sute_count[2] = -4;
    // A real tile behind the negative count: row 3 stays all zero only if the count, not the
    // buffer, decides what is copied.
    table.host.sute[2][0] = 7;
    table.engine.answer = 12;
    table.own_turn(8);
    const SuteTable& s = table.engine.sute;
    for (int k = 1; k <= SUTE_ROW_MAX; ++k) EXPECT_EQ(s[2 * SUTE_ROW_LEN + k], hai_from_host(k - 1)) << k;
    for (int k = 3 * SUTE_ROW_LEN; k < SUTE_TABLE_SIZE; ++k) EXPECT_EQ(s[k], 0) << "entry " << k;

    // The same limit holds for the turn number stored with an event, which is taken from the
    // acting player's discard count.
    table.host.sute_count[3] = 1000;
    table.action(3, ACT_PON | 5);
    EXPECT_EQ(table.ps().events[0].jun, SUTE_ROW_MAX);
    EXPECT_TRUE(table.inst.guards_intact());
}

// The record holds the count minus one, after the count is held to 0..5: 50 becomes 5 and then 4,
// while 0 and -3 both end as -1.
TEST(Guards, DoraCountIsHeldToTheList) {
    const struct {
        std::int32_t count;
        int dora_extra;
    } cases[] = {{50, 4}, {5, 4}, {1, 0}, {0, -1}, {-3, -1}};
    for (const auto& c : cases) {
        Table table;
        table.host.tehai[0] = plain_hand();
        table.start_round();
        table.host.dora_count = c.count;
        table.engine.answer = 12;
        table.own_turn(8);
        EXPECT_EQ(table.engine.haipai[HP_DORA_EXTRA], c.dora_extra) << "count " << c.count;
    }
}

// The host's list goes by tile index and the engine's by tile code, so 12, 1 and 0 turn up at 24,
// 12 and 11. The last is the largest 32-bit value, which must end as 4 and not wrap round.
TEST(Guards, VisibleCopiesAreHeldToFour) {
    Table table;
    table.host.tehai[0] = plain_hand();
    table.start_round();
    table.host.seen[12] = 100;
    table.host.seen[1] = -7;
    table.host.seen[0] = 2147483647;
    table.engine.answer = 12;
    table.own_turn(8);
    EXPECT_EQ(table.engine.mei[24], 4);
    EXPECT_EQ(table.engine.mei[12], 0);
    EXPECT_EQ(table.engine.mei[11], 4);
}

TEST(Guards, NegativeTilesLeftCountAsNone) {
    Table table;
    table.host.tehai[0] = plain_hand();
    table.start_round();
    table.host.yama_left = -5;
    table.engine.answer = 12;
    // The scripted engine proposes a riichi, so the plain discard at position 0 comes from the
    // handler's own look at the tiles left.
    table.engine.reach_turn_out = AGENT_TURN;
    EXPECT_EQ(table.own_turn(8), 0x100) << "no riichi on the last draws";
    EXPECT_EQ(table.engine.wall, 54);
    EXPECT_EQ(table.engine.draws, 1);
    // The hand has a pair of 12 and the engine would answer pon, but with no tiles left there is
    // no option; the engine count stays at the one call of the own turn.
    table.engine.answer = 400 + 36;
    EXPECT_EQ(table.action(1, ACT_SUTE | 12), REPLY_PASS) << "no call without tiles left";
    EXPECT_EQ(table.engine.calls, 1);
}

// Without a usable record the own turn falls back to discarding the drawn tile (0x100 plus
// position 13) and a claim passes. Ron and tumo rest on the waits and on the host's word alone, so
// they keep working with the same broken hand.
TEST(Guards, HandsOutsideTheLimitsNeverReachTheEngine) {
    const struct {
        const char* name;
        HostTehai tehai;
    } cases[] = {
        {"a tile index 99", make_tehai({1, 2, 3, 4, 5, 6, 7, 12, 12, 20, 21, 22, 99})},
        {"a negative tile index", make_tehai({-1, 2, 3, 4, 5, 6, 7, 12, 12, 20, 21, 22, 23})},
        {"twelve tiles", make_tehai({1, 2, 3, 4, 5, 6, 7, 12, 12, 20, 21, 22})},
        {"a meld tile 34", make_tehai({1, 2, 3, 4, 5, 6, 7, 12, 12, 20}, {34})},
    };
    for (const auto& c : cases) {
        Table table;
        table.host.tehai[0] = c.tehai;
        table.start_round();
        table.engine.answer = 12;
        EXPECT_EQ(table.own_turn(8), 0x10D) << c.name;
        table.host.machi[30] = 1;
        table.host.can_win = 0;  // a refused ron would ask the engine
        EXPECT_EQ(table.action(1, ACT_SUTE | 30), REPLY_PASS) << c.name;
        EXPECT_EQ(table.engine.calls, 0) << c.name;
        table.host.can_win = 1;
        // The refused ron just before has set the flag, and with it still set the next ron would
        // be turned down without asking the host.
        table.ps().furiten = 0;
        EXPECT_EQ(table.action(1, ACT_SUTE | 30), REPLY_RON) << c.name << ": the ron needs no engine";
        table.host.machi[8] = 1;
        EXPECT_EQ(table.own_turn(8), REPLY_TUMO) << c.name;
        EXPECT_TRUE(table.inst.guards_intact()) << c.name;
    }
}

// A record inside the limits (tile indices 0..33, 13 - 3m listed tiles) goes to the engine even
// when no game deals it: the engine copes with any such record, and its answer is taken as usual.
TEST(Guards, RecordsInsideTheLimitsReachTheEngine) {
    const struct {
        const char* name;
        HostTehai tehai;
        std::int32_t drawn;
        int answer;  // the engine's discard: the first listed tile, at position 0
    } cases[] = {
        {"five listed copies", make_tehai({5, 6, 7, 8, 8, 8, 8, 8, 12, 12, 20, 21, 22}), 9, 16},
        {"a fifth copy drawn", make_tehai({5, 6, 7, 8, 8, 8, 8, 12, 12, 20, 21, 22, 23}), 8, 16},
        {"a chi given by the 8 of its run", make_tehai({0, 1, 2, 3, 4, 5, 6, 9, 10, 11}, {}, {7}), 13, 11},
        {"a chi given by an honour", make_tehai({0, 1, 2, 3, 4, 5, 6, 9, 10, 11}, {}, {27}), 13, 11},
    };
    for (const auto& c : cases) {
        Table table;
        table.host.tehai[0] = c.tehai;
        table.start_round();
        table.engine.answer = c.answer;
        EXPECT_EQ(table.own_turn(c.drawn), 0x100) << c.name;
        EXPECT_EQ(table.engine.calls, 1) << c.name;
        table.host.machi[30] = 1;
        table.host.can_win = 0;  // the refused ron leads on to the engine
        // Code 36 is tile index 23, which not all of these hands contain; the pon is replied all
        // the same, because the answer's discard is not looked up in the hand.
        table.engine.answer = 400 + 36;
        EXPECT_EQ(table.action(1, ACT_SUTE | 30), REPLY_PON) << c.name;
        EXPECT_EQ(table.engine.calls, 2) << c.name;
        EXPECT_TRUE(table.inst.guards_intact()) << c.name;
    }
}

// Melds are granted in the order pon, chi, open kan, closed kan until four are reached. The 50
// pons become 4 and use up the limit, the chi and the closed kans drop to 0, and 13 - 3 * 4 leaves
// one listed tile.
TEST(Guards, OversizedHandRecordIsHeldToFourMelds) {
    Table table;
    table.start_round();
    HostTehai t = make_tehai({5}, {0, 1, 2, 3});
    t.count = 1000;
    t.pon.count = 50;
    t.chi.count = 7;
    t.closed_kan.count = 2;
    // A tile just past the one that may remain: read by mistake, it would appear in the slots as
    // code 21.
    t.tiles[1] = 9;
    table.host.tehai[0] = t;
    table.engine.answer = 16;
    EXPECT_EQ(table.own_turn(6), 0x100);
    ASSERT_EQ(table.engine.calls, 1);
    const std::vector<int> want = {16, 17, 11, 2, 0, 12, 2, 0, 13, 2, 0, 14, 2, 0};
    for (int i = 1; i <= HP_TILE_SLOTS; ++i)
        EXPECT_EQ(table.engine.haipai[i], want[i - 1]) << show(table.engine.haipai);
    EXPECT_EQ(table.engine.haipai[HP_MELD_COUNT], 4);
    EXPECT_TRUE(table.inst.guards_intact());
}

// None of the four discards is a tile index, so none can match the wait on 30 and the ron goes
// through without furiten.
TEST(Guards, UnknownOwnDiscardsAreSkipped) {
    Table table;
    table.host.tehai[0] = plain_hand();
    table.start_round();
    table.host.machi[30] = 1;
    table.host.sute_count[0] = 4;
    table.host.sute[0][0] = 99;
    table.host.sute[0][1] = -1;
    table.host.sute[0][2] = 40;
    table.host.sute[0][3] = -100000;
    table.host.can_win = 1;
    EXPECT_EQ(table.action(2, ACT_SUTE | 30), REPLY_RON);
    EXPECT_EQ(table.ps().furiten, 0);
}

TEST(Guards, ActionTileOutsideTheTileIndices) {
    Table table;
    table.host.tehai[0] = plain_hand();
    table.start_round();
    table.action(1, ACT_REACH | 3);
    table.action(2, ACT_REACH | 4);
    // With every kind a wait and the host allowing any win, a tile wrongly mapped into 0..33 would
    // at once give a ron.
    for (int k = 0; k < TILE_KINDS; ++k) table.host.machi[k] = 1;
    table.host.can_win = 1;
    ASSERT_EQ(table.ps().reach_sute[3][1], 1);
    ASSERT_EQ(table.ps().reach_sute[4][1], 1);
    // The second index is the player: tile 4 is marked for player 2, who declared riichi with it,
    // and also for player 1, whose riichi was already standing.
    ASSERT_EQ(table.ps().reach_sute[4][2], 1);
    table.host.clear_log();
    unsigned char before[PLAYER_STATE_SIZE];
    std::memcpy(before, table.inst.ps(), sizeof before);

    for (std::int32_t t : {34, 40, 63}) {
        EXPECT_EQ(table.action(3, ACT_SUTE | t), REPLY_PASS) << t;
        // no reach_sute row for it and no wait looked up; only the waits are fetched anew
        const std::size_t after_machi = offsetof(PlayerState, reach);
        EXPECT_EQ(std::memcmp(before + after_machi, table.inst.mem + scripted::GUARD + after_machi,
                              sizeof before - after_machi),
                  0)
            << t;
        // The copy was taken while the waits were still empty, so a 1 here proves that they were
        // really fetched.
        EXPECT_EQ(table.ps().machi[33], 1);
    }
    EXPECT_EQ(table.host.count(HOST_CAN_WIN), 0);
    EXPECT_EQ(table.engine.calls, 0);

    // The two riichi declarations took events 0 and 1 and the three odd discards added none, so
    // the pon lands in entry 2. It is kept as an event, with only its tile marked invalid.
    table.action(1, ACT_PON | 50, 3);
    EXPECT_EQ(table.ps().events[2].hai, HAI_INVALID);
    EXPECT_EQ(table.ps().events[2].kind, EV_PON);
    EXPECT_TRUE(table.inst.guards_intact());
}

// Such a player is turned away before anything else happens: no host request goes out and the
// whole instance stays the same byte for byte.
TEST(Guards, ActingPlayerOutsideTheTable) {
    for (std::int32_t player : {4, 7, 65535}) {
        Table table;
        table.host.tehai[0] = plain_hand();
        table.start_round();
        unsigned char before[PLAYER_STATE_SIZE];
        std::memcpy(before, table.inst.ps(), sizeof before);
        EXPECT_EQ(table.action(player, ACT_REACH | ACT_SUTE | 5), REPLY_PASS) << player;
        EXPECT_EQ(table.action(player, ACT_PON | 5), REPLY_PASS) << player;
        EXPECT_EQ(std::memcmp(before, table.inst.ps(), sizeof before), 0) << player;
        EXPECT_TRUE(table.host.requests.empty()) << player;
    }
}

// The seat is the parameter modulo 4: 9 gives 1 and 65535 gives 3.
TEST(Guards, SeatIsASeatIndex) {
    Table table;
    table.send(MSG_GAME_START);
    table.send(MSG_ROUND_START, 0, 9);
    EXPECT_EQ(table.ps().seat, 1);
    table.send(MSG_ROUND_START, 0, 65535);
    EXPECT_EQ(table.ps().seat, 3);
}

// A zero in place of the score changes must not be followed as an address. The round then ends
// with no gain and with 4 as the last winner, one past the seats 0..3.
TEST(Guards, RoundEndWithoutChangesCountsAsNoChange) {
    Table table;
    table.start_round();
    EXPECT_EQ(table.send(MSG_ROUND_END, 1, 0), 0);
    EXPECT_EQ(table.ps().last_winner, 4);
    EXPECT_EQ(table.ps().gained, 0);
}

// Three kinds of action run against a count that is already out of range. None may use it as an
// index or correct it, and 16 is refused just as 100 is.
TEST(Guards, EventCountOutsideTheList) {
    for (int count : {100, 16, -50}) {
        Table table;
        table.host.tehai[0] = plain_hand();
        table.start_round();
        table.ps().event_count = static_cast<std::int8_t>(count);
        table.action(1, ACT_REACH | 5);
        table.action(2, ACT_PON | 6);
        table.action(1, ACT_SUTE | 7);
        EXPECT_EQ(table.ps().event_count, count) << "nothing appended";
        EXPECT_TRUE(table.inst.guards_intact());
    }
}

TEST(Guards, NoCallbackYet) {
    Table table;
    table.host.tehai[0] = plain_hand();
    table.start_round();
    // Takes the callback away after a normal start, so the instance holds a valid round but can
    // ask nothing. Each message must still return its default reply.
    Table::send_module(MSG_SET_HOST, 0, 0);
    EXPECT_EQ(table.own_turn(8), 0x10D);
    EXPECT_EQ(table.action(1, ACT_SUTE | 3), REPLY_PASS);
    EXPECT_EQ(table.send(MSG_ROUND_START, 0, 0), 0);
    EXPECT_EQ(table.send(MSG_ROUND_END, 1, 0), 0);
    EXPECT_EQ(table.engine.calls, 0);
    EXPECT_TRUE(table.host.requests.empty());
    EXPECT_TRUE(table.inst.guards_intact());
}

}  // namespace
