// The own-turn handler through the export: win, riichi discard, nine kinds, engine inputs and the reply.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "plugin/hand.h"
#include "scripted_host.h"

namespace {

using scripted::make_tehai;
using scripted::show;
using scripted::Table;

// A closed hand without terminal or honour tiles, tile index 12 at positions 7 and 8.
HostTehai plain_hand() { return make_tehai({1, 2, 3, 4, 5, 6, 7, 12, 12, 20, 21, 22, 23}); }

// The requests of an own draw that reaches the win test, in order.
std::vector<MjWord> draw_requests() {
    // A draw asks for the hand and the dora first; a draw without a tile in range ends after these
    // two, which is how NoDrawnTileDiscardsThePlannedTile tells the paths apart.
    std::vector<MjWord> r = {HOST_GET_TEHAI, HOST_GET_DORA};
    for (int i = 0; i < TILE_KINDS; ++i) r.push_back(HOST_GET_SEEN_COUNT);
    r.push_back(HOST_GET_YAMA_LEFT);
    // The four discard piles start at request 2 + TILE_KINDS + 1, after the hand, the dora, the
    // seen counts and the tiles left. EngineInputs indexes the log by that sum, so a change of
    // order here must be carried over there.
    for (int j = 0; j < 4; ++j) r.push_back(HOST_GET_SUTE);
    r.push_back(HOST_GET_MACHI);
    return r;
}

// Takes the list by value, so the caller's sequence stays as it was and further requests can be
// put after it in the expectation.
std::vector<MjWord> plus(std::vector<MjWord> r, std::initializer_list<MjWord> more) {
    r.insert(r.end(), more);
    return r;
}

// Drawn values 34, 40 and 65535 are no tile index, so the handler answers from planned_sute alone.
// The reply is 0x100 plus a hand position: planned 12 sits at 7 and 8 and the first copy gives
// 0x107, while 0x10D is position 13, the place of the drawn tile, used when nothing is planned or
// the planned tile has left the hand.
TEST(OwnTurn, NoDrawnTileDiscardsThePlannedTile) {
    const struct {
        const char* name;
        std::int32_t drawn, planned;
        MjWord reply;
    } cases[] = {
        {"planned 12 listed at 7 and 8", 40, 12, 0x107},
        {"nothing planned", 40, -1, 0x10D},
        {"drawn 34", 34, 12, 0x107},
        {"drawn 65535", 65535, 12, 0x107},
        {"planned tile no longer listed", 40, 30, 0x10D},
    };
    for (const auto& c : cases) {
        Table table;
        // The hand has to be in place before start_round, because the round start requests it too
        // and builds its counts from it.
        table.host.tehai[0] = plain_hand();
        table.start_round();
        // Set after start_round, which resets the plan to -1, furiten to 0 and the engine byte to
        // unknown.
        table.ps().planned_sute = c.planned;
        table.ps().furiten = 1;
        table.ps().engine_byte = 4;
        // The wait and the host's permission are both granted, so a win test run on this path
        // would show as extra requests or another reply.
        table.host.machi[12] = 1;
        table.host.can_win = 1;
        EXPECT_EQ(table.own_turn(c.drawn), c.reply) << c.name;
        // The plan is used up by one turn, even when its tile was not found in the hand.
        EXPECT_EQ(table.ps().planned_sute, -1) << c.name;
        EXPECT_EQ(table.ps().furiten, 1) << c.name;
        EXPECT_EQ(table.ps().engine_byte, 4) << c.name;
        EXPECT_EQ(table.engine.calls, 0) << c.name;
        EXPECT_EQ(table.host.codes(), (std::vector<MjWord>{HOST_GET_TEHAI, HOST_GET_DORA})) << c.name;
        EXPECT_TRUE(table.host.said.empty()) << c.name;
    }
}

// Furiten does not stop a win on the own draw, and neither does riichi. The win is settled before
// the plan, the nine kinds or the engine come into play.
TEST(OwnTurn, SelfDrawnWin) {
    const struct {
        const char* name;
        bool furiten, riichi;
    } cases[] = {{"plain", false, false}, {"in furiten", true, false}, {"in riichi", false, true}};
    for (const auto& c : cases) {
        Table table;
        table.host.tehai[0] = plain_hand();
        table.start_round();
        table.ps().furiten = c.furiten;
        table.ps().reach[0] = c.riichi;
        table.ps().planned_sute = 3;
        // Setting the wait after start_round is enough, since the draw asks for HOST_GET_MACHI
        // again as the last step before the win test.
        table.host.machi[8] = 1;
        table.host.can_win = 1;
        EXPECT_EQ(table.own_turn(8), REPLY_TUMO) << c.name;
        EXPECT_EQ(table.host.codes(), plus(draw_requests(), {HOST_CAN_WIN})) << c.name;
        EXPECT_EQ(table.host.requests.back().p2, 8) << c.name;
        EXPECT_EQ(table.engine.calls, 0) << c.name;
        // Tile 8 is not in plain_hand, so the count of 1 comes from the drawn tile, which is added
        // before the win is answered.
        EXPECT_EQ(table.ps().tehai_count[8], 1) << c.name;
        EXPECT_EQ(table.ps().planned_sute, -1) << c.name;
        // Furiten survives a winning draw even outside riichi: it is cleared after the win test,
        // not before it.
        EXPECT_EQ(table.ps().furiten, c.furiten) << c.name;
    }
}

TEST(OwnTurn, WaitThatTheHostDoesNotAllowPlaysOn) {
    Table table;
    table.host.tehai[0] = plain_hand();
    table.start_round();
    table.host.machi[8] = 1;
    // The module's own wait says yes and the host says no. The host has the last word, and the
    // turn goes on to the nine-kinds question and the engine.
    table.host.can_win = 0;
    table.engine.answer = 19;  // the drawn tile's code
    EXPECT_EQ(table.own_turn(8), 0x10D);
    EXPECT_EQ(table.engine.calls, 1);
    EXPECT_EQ(table.host.codes(), plus(draw_requests(), {HOST_CAN_WIN, HOST_CAN_ABORT_NINE}));
}

// In riichi the turn ends after the win test with position 13, whether or not the tile was in the
// wait. Neither the nine-kinds question nor the engine is reached.
TEST(OwnTurn, InRiichiTheDrawnTileIsDiscarded) {
    for (bool wait : {false, true}) {
        Table table;
        table.host.tehai[0] = plain_hand();
        table.start_round();
        table.ps().reach[0] = 1;
        table.ps().furiten = 1;
        table.ps().engine_byte = 0;
        table.host.machi[8] = wait;
        table.host.can_win = 0;
        EXPECT_EQ(table.own_turn(8), 0x10D) << "wait " << wait;
        EXPECT_EQ(table.engine.calls, 0);
        EXPECT_EQ(table.ps().furiten, 1) << "a furiten taken in riichi lasts";
        EXPECT_EQ(table.ps().engine_byte, 0);
        EXPECT_EQ(table.host.count(HOST_CAN_ABORT_NINE), 0);
        // The host is asked about a win only when the drawn tile is in the wait, which saves the
        // request on other draws.
        EXPECT_EQ(table.host.count(HOST_CAN_WIN), wait ? 1 : 0);
    }
}

TEST(OwnTurn, FuritenIsClearedOnADrawOutsideRiichi) {
    Table table;
    table.host.tehai[0] = plain_hand();
    table.start_round();
    table.ps().furiten = 1;
    table.engine.answer = 19;
    table.own_turn(8);
    EXPECT_EQ(table.ps().furiten, 0);
}

// The names count the thirteen listed tiles. The first hand holds 0, 8, 9, 17, 18, 26, 27, 27, 28
// and 29, ten terminal or honour tiles of nine kinds; one kind more or one tile more means playing
// on.
TEST(OwnTurn, NineKinds) {
    const struct {
        const char* name;
        HostTehai tehai;
        std::int32_t drawn;
        std::int32_t host_allows;
        MjWord reply;
    } cases[] = {
        {"nine kinds, ten tiles", make_tehai({0, 1, 2, 3, 8, 9, 17, 18, 26, 27, 27, 28, 29}), 30, 1, REPLY_ABORT_NINE},
        {"ten kinds", make_tehai({0, 1, 2, 3, 8, 9, 17, 18, 26, 27, 28, 29, 30}), 5, 1, 0x10D},
        {"nine kinds, eleven tiles", make_tehai({0, 0, 1, 2, 8, 9, 17, 18, 26, 27, 27, 28, 29}), 5, 1, 0x10D},
        {"host does not allow", make_tehai({0, 1, 2, 3, 8, 9, 17, 18, 26, 27, 27, 28, 29}), 30, 0, 0x10D},
    };
    for (const auto& c : cases) {
        Table table;
        table.host.tehai[0] = c.tehai;
        table.start_round();
        table.ps().furiten = 1;
        table.host.can_abort_nine = c.host_allows;
        // With no discard from the engine the reply falls back to 0x10D, so a declared abort
        // cannot be mistaken for an engine answer.
        table.engine.answer = SUTE_NONE;
        EXPECT_EQ(table.own_turn(c.drawn), c.reply) << c.name;
        EXPECT_EQ(table.engine.calls, c.reply == REPLY_ABORT_NINE ? 0 : 1) << c.name;
        // Furiten is already cleared when the nine kinds are declared, so the clearing comes
        // before that decision.
        EXPECT_EQ(table.ps().furiten, 0) << c.name;
        // The host is asked in all four cases, also for hands the module then plays on, so its
        // consent is needed but does not decide alone.
        EXPECT_EQ(table.host.codes(), plus(draw_requests(), {HOST_CAN_ABORT_NINE})) << c.name;
    }
}

// The turn estimate X from the tiles left, the horizon handed to the engine and the riichi it allows.
TEST(OwnTurn, HorizonAndRiichiByTilesLeft) {
    // The rows fit draws = (left + 2) / 4 + 1 in integer division, at most 7, and wall = 50 + 4 *
    // draws. With 13 left, 15 / 4 + 1 gives 4 draws and a wall of 66; with 1 left, 3 / 4 + 1 gives
    // 1 draw, too few for riichi.
    const struct {
        std::int32_t left;
        std::int32_t wall;
        int draws;
        bool riichi;
    } cases[] = {
        {70, 78, 7, true}, {100, 78, 7, true}, {22, 78, 7, true}, {21, 74, 6, true}, {18, 74, 6, true},
        {17, 70, 5, true}, {14, 70, 5, true},  {13, 66, 4, true}, {9, 62, 3, true},  {6, 62, 3, true},
        {5, 58, 2, true},  {2, 58, 2, true},   {1, 54, 1, false}, {0, 54, 1, false},
    };
    for (const auto& c : cases) {
        Table table;
        table.host.tehai[0] = plain_hand();
        table.start_round();
        table.host.yama_left = c.left;
        table.engine.answer = 13;  // code 13 = tile index 2, listed at position 1
        // The engine proposes riichi in every row, so a plain discard in the reply is the module's
        // own refusal.
        table.engine.reach_turn_out = AGENT_TURN;
        const MjWord reply = table.own_turn(8);
        EXPECT_EQ(table.engine.wall, c.wall) << "left " << c.left;
        EXPECT_EQ(table.engine.draws, c.draws) << "left " << c.left;
        EXPECT_EQ(table.engine.turn, AGENT_TURN);
        EXPECT_EQ(reply, 1 | (c.riichi ? REPLY_REACH : REPLY_SUTE)) << "left " << c.left;
        EXPECT_EQ(table.ps().reach[0], c.riichi ? 1 : 0) << "left " << c.left;
    }
}

TEST(OwnTurn, EngineAnswerToReplyPosition) {
    // The engine answers with a tile code, the reply needs a position. Code 36 is tile index 23 at
    // position 12; a listed copy goes before the drawn tile, so 15 gives position 3. Whatever is
    // not found in the hand, SUTE_WIN included, becomes the drawn tile at 13.
    const struct {
        const char* name;
        int answer;
        MjWord reply;
    } cases[] = {
        {"a listed tile", 36, 0x100 | 12},
        {"the first of two listed copies", 24, 0x100 | 7},
        {"the drawn tile with a listed copy", 15, 0x100 | 3},
        {"the drawn tile", 19, 0x10D},
        {"win", SUTE_WIN, 0x10D},
        {"no discard found", SUTE_NONE, 0x10D},
        {"the filler", HAI_FILLER, 0x10D},
        {"a meld-type byte", MELD_PON, 0x10D},
        {"a code that is not listed", 39, 0x10D},
    };
    for (const auto& c : cases) {
        Table table;
        table.host.tehai[0] = plain_hand();  // 2 3 4 5 6 7 8 | 4p 4p | 3s 4s 5s 6s
        table.start_round();
        table.engine.answer = c.answer;
        const std::int32_t drawn = c.answer == 15 ? 4 : 8;  // drawn code 15 or 19
        EXPECT_EQ(table.own_turn(drawn), c.reply) << c.name;
    }
}

TEST(OwnTurn, RiichiNeedsAClosedHand) {
    Table table;
    table.host.tehai[0] = make_tehai({1, 2, 3, 4, 5, 6, 7, 20, 21, 22}, {30});
    table.start_round();
    EXPECT_EQ(table.action(0, ACT_PON | 30, 2), REPLY_PASS);  // the module's own pon
    EXPECT_EQ(table.ps().closed_hand, 0);
    table.engine.answer = 12;  // tile index 1, position 0
    // The engine asks for riichi, yet the reply is 0x100 and not 0x200, because the pon has
    // cleared closed_hand.
    table.engine.reach_turn_out = AGENT_TURN;
    EXPECT_EQ(table.own_turn(9), 0x100);
    EXPECT_EQ(table.ps().reach[0], 0);
}

TEST(OwnTurn, EngineByteIsKeptAfterEveryEngineCall) {
    Table table;
    table.host.tehai[0] = plain_hand();
    table.start_round();
    table.engine.answer = 12;
    table.engine.write_engine_byte = true;
    table.engine.engine_byte_out = 3;
    table.own_turn(8);
    EXPECT_EQ(table.engine.haipai[HP_ENGINE_BYTE], SYANTEN_UNKNOWN) << "the round starts with the unknown shanten";
    EXPECT_EQ(table.ps().engine_byte, 3);
    table.engine.engine_byte_out = 1;
    // Riichi is proposed on the last call of the test, since a draw after it would no longer reach
    // the engine.
    table.engine.reach_turn_out = AGENT_TURN;
    EXPECT_EQ(table.own_turn(8), 0x200);
    EXPECT_EQ(table.engine.haipai[HP_ENGINE_BYTE], 3) << "carried into the next call";
    EXPECT_EQ(table.ps().engine_byte, 1);
}

// What the engine is handed: the hand record with the drawn tile and the companion tables.
TEST(OwnTurn, EngineInputs) {
    Table table;
    table.host.tehai[0] = make_tehai({0, 1, 2, 9, 10, 11, 18, 19, 20, 27, 27, 31, 12});
    // Tile 12 was appended last; sorting puts the list in ascending index order.
    std::sort(table.host.tehai[0].tiles, table.host.tehai[0].tiles + 13);
    table.start_round(1, 4);  // own wind 2, round wind 2
    table.host.dora_count = 2;
    table.host.dora_written = 2;
    table.host.dora[0] = 4;
    table.host.dora[1] = 32;
    table.host.seen[5] = 2;
    table.host.seen[0] = 1;
    table.host.seen[27] = 2;
    table.host.sute_count[0] = 2;
    table.host.sute[0][0] = 5;
    table.host.sute[0][1] = 6;
    table.host.sute_count[1] = 1;
    table.host.sute[1][0] = 7;
    table.host.sute_count[3] = 2;
    table.host.sute[3][0] = 33;
    table.host.sute[3][1] = 0;
    table.engine.answer = 16;
    table.own_turn(5);

    const scripted::Engine& e = table.engine;
    ASSERT_EQ(e.calls, 1);
    // The drawn 5 is merged into the order as code 16. Dragon codes do not follow the indices: 31
    // becomes 47, 32 becomes 45 and 33 becomes 46.
    const std::vector<int> hand = {11, 12, 13, 16, 21, 22, 23, 24, 31, 32, 33, 41, 41, 47};
    for (int i = 1; i <= HP_TILE_SLOTS; ++i) EXPECT_EQ(e.haipai[i], hand[i - 1]) << show(e.haipai);
    EXPECT_EQ(e.haipai[HP_LAST_HAI], 16);
    EXPECT_EQ(e.haipai[HP_FROM_WIND], 2);
    EXPECT_EQ(e.haipai[HP_OWN_WIND], 2);
    EXPECT_EQ(e.haipai[HP_ROUND_WIND], 2);
    EXPECT_EQ(e.haipai[HP_DORA_EXTRA], 1);
    EXPECT_EQ(e.haipai[HP_REACH_TURN], 0);

    // The host's dora entries are only translated into codes, 4 to 15 and 32 to 45, and fill the
    // list from element 1.
    EXPECT_EQ(e.dora[1], 15);
    EXPECT_EQ(e.dora[2], 45);
    for (int k = 3; k <= 10; ++k) EXPECT_EQ(e.dora[k], HAI_INVALID) << "unwritten entry " << k;

    for (int c = 0; c < CODE_TABLE_SIZE; ++c) {
        int want = 0;
        const int i = hai_to_host(c);
        // Visible copies are those the host has seen plus the own tiles. Code 16 has 2 seen and
        // the drawn one, so 3; code 41 has 2 seen and 2 in hand, so 4. Codes without a tile stay
        // 0.
        if (i >= 0) want = table.host.seen[i] + table.ps().tehai_count[i];
        EXPECT_EQ(e.mei[c], want) << "code " << c;
    }
    EXPECT_EQ(e.mei[16], 3) << "the drawn tile is an own copy";
    EXPECT_EQ(e.mei[11], 2);
    EXPECT_EQ(e.mei[41], 4);

    // Rows go by wind minus 1 and not by player, and entries start at 1. From seat 1, player 3 has
    // wind (1 + 3) % 4 + 1 = 1 and lands in row 0.
    SuteTable want = {};
    want[1 * SUTE_ROW_LEN + 1] = 16;  // self, wind 2
    want[1 * SUTE_ROW_LEN + 2] = 17;
    want[2 * SUTE_ROW_LEN + 1] = 18;  // player 1, wind 3
    want[0 * SUTE_ROW_LEN + 1] = 46;  // player 3, wind 1
    want[0 * SUTE_ROW_LEN + 2] = 11;
    for (int k = 0; k < SUTE_TABLE_SIZE; ++k) EXPECT_EQ(e.sute[k], want[k]) << "entry " << k;
    EXPECT_TRUE(e.had_safety);
    for (int k = 0; k < SAFETY_SIZE; ++k) EXPECT_EQ(e.safety[k], 0) << "nobody in riichi";

    for (int j = 0; j < 4; ++j) {
        const scripted::Request& r = table.host.requests[2 + TILE_KINDS + 1 + j];
        EXPECT_EQ(r.code, HOST_GET_SUTE);
        EXPECT_EQ(r.p1, j + HOST_SUTE_FLAG);
    }
    for (int i = 0; i < TILE_KINDS; ++i) EXPECT_EQ(table.host.requests[2 + i].p1, i);
}

TEST(OwnTurn, RiichiAnswerSetsTheOwnFlagBeforeTheHostConfirms) {
    Table table;
    table.host.tehai[0] = plain_hand();
    table.start_round();
    table.engine.answer = 36;
    table.engine.reach_turn_out = AGENT_TURN;
    EXPECT_EQ(table.own_turn(8), 0x200 | 12);
    EXPECT_EQ(table.ps().reach[0], 1);
    // the next draw is answered with the drawn tile, without the engine
    EXPECT_EQ(table.own_turn(9), 0x10D);
    EXPECT_EQ(table.engine.calls, 1);
}

// The riichi bookkeeping reaches the safety valuation: a fresh riichi of player 1 (not the dealer)
// makes a tile discarded since known safe, 400 times 1.5, and the threat 400 + 200.
TEST(OwnTurn, SafetyAgainstTheRiichiPlayers) {
    Table table;
    table.host.tehai[0] = plain_hand();
    // At seat 1 the module has wind 2 and player 1 wind 3, which makes the riichi player a
    // non-dealer.
    table.start_round(1);
    table.host.sute_count[1] = 1;
    table.host.sute[1][0] = 27;
    table.action(1, ACT_REACH | 27);
    table.host.sute_count[2] = 1;
    table.host.sute[2][0] = 1;
    // This discard has to follow the riichi, as it is the later discard that makes tile 1 safe
    // against player 1.
    table.action(2, ACT_SUTE | 1);
    table.engine.answer = 12;
    table.own_turn(8);
    ASSERT_EQ(table.engine.calls, 1);
    // Confirms that slot 1 holds code 12, the tile just discarded, so that safety[1] below is its
    // value.
    EXPECT_EQ(table.engine.haipai[1], 12);
    EXPECT_EQ(table.engine.safety[1], 600);
    EXPECT_EQ(table.engine.safety[SS_THREAT], 600);
}

}  // namespace
