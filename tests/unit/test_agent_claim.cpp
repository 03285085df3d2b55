// The claim decision through the export: options, ron and furiten, riichi, the last tile, call answers.
#include <gtest/gtest.h>

#include <vector>

#include "plugin/claim.h"
#include "plugin/hand.h"
#include "scripted_host.h"

namespace {

using scripted::make_tehai;
using scripted::show;
using scripted::Table;

// 2 3 4 5 6 7 8 (first suit) | 4 4 (second suit) | 3 4 5 6 (third suit); seat 1 (own wind 2).
HostTehai plain_hand() { return make_tehai({1, 2, 3, 4, 5, 6, 7, 12, 12, 20, 21, 22, 23}); }

// The requests of an action up to the claim's own: the discard count, then, for another player's
// discard early in the round, the early-dora talk's tiles left and dora; then the claim's hand, dora
// and waits.
std::vector<MjWord> claim_requests(std::initializer_list<MjWord> more, bool other_discard = true) {
    std::vector<MjWord> r = {HOST_GET_SUTE};
    if (other_discard) r.insert(r.end(), {HOST_GET_YAMA_LEFT, HOST_GET_DORA});
    r.insert(r.end(), {HOST_GET_TEHAI, HOST_GET_DORA, HOST_GET_MACHI});
    r.insert(r.end(), more);
    return r;
}

// The requests from the companion tables to the engine.
std::vector<MjWord> engine_requests() {
    std::vector<MjWord> r;
    // With 34 tile kinds this makes 39 requests in a fixed order: a seen count per kind, the tiles
    // left, then the four discard rows. The log is compared as a whole, so a reordered request
    // fails the test as surely as a lost one.
    for (int i = 0; i < TILE_KINDS; ++i) r.push_back(HOST_GET_SEEN_COUNT);
    r.push_back(HOST_GET_YAMA_LEFT);
    for (int j = 0; j < 4; ++j) r.push_back(HOST_GET_SUTE);
    return r;
}

// Takes the first list by value, so it appends to a copy and the nested joins can work on
// temporaries.
std::vector<MjWord> join(std::vector<MjWord> a, const std::vector<MjWord>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Tile 30 is neither a wait nor in the hand, and player 1 does not sit just before the module, so
// no option is left. The claim still asks for the tiles left, but neither HOST_CAN_WIN nor the
// engine follows.
TEST(Claim, NothingToClaimPassesWithoutWinTestOrEngine) {
    Table table;
    table.host.tehai[0] = plain_hand();
    table.start_round();
    EXPECT_EQ(table.action(1, ACT_SUTE | 30), REPLY_PASS);
    EXPECT_EQ(table.host.codes(), claim_requests({HOST_GET_YAMA_LEFT}));
    EXPECT_EQ(table.engine.calls, 0);
}

// A ron is settled between the claim and the host, so the engine count stays 0 in each case. The
// last case shows that an own action is answered with the ron too, but leaves ron_win at 0, since
// that flag follows the discard bit of the action.
TEST(Claim, Ron) {
    const struct {
        const char* name;
        std::int32_t player, act;
        int waits;
        std::int8_t single, ron_win;
    } cases[] = {
        {"single wait from player 1", 1, ACT_SUTE, 1, 1, 1},
        {"two waits from player 2", 2, ACT_SUTE, 2, 0, 1},
        {"riichi discard of player 3", 3, ACT_REACH, 1, 1, 1},
        {"an own action without a discard bit", 0, ACT_CLOSED_KAN, 1, 1, 0},
    };
    for (const auto& c : cases) {
        Table table;
        table.host.tehai[0] = plain_hand();
        table.start_round();
        table.host.machi[30] = 1;
        // The second wait is what turns single_machi_ron from 1 to 0; the offered tile 30 is the
        // same in both cases.
        if (c.waits == 2) table.host.machi[0] = 1;
        // One own discard that is no wait: the furiten check has something to read and must still
        // let the ron through.
        table.host.sute_count[0] = 1;
        table.host.sute[0][0] = 5;
        table.host.can_win = 1;
        EXPECT_EQ(table.action(c.player, c.act | 30), REPLY_RON) << c.name;
        EXPECT_EQ(table.ps().single_machi_ron, c.single) << c.name;
        EXPECT_EQ(table.ps().ron_win, c.ron_win) << c.name;
        EXPECT_EQ(table.engine.calls, 0) << c.name;
        const bool other_discard = c.player != 0;
        // The order matters here: the own discards are read before the win test, because a furiten
        // hand must not get as far as HOST_CAN_WIN.
        EXPECT_EQ(table.host.codes(), claim_requests({HOST_GET_SUTE, HOST_GET_YAMA_LEFT, HOST_CAN_WIN}, other_discard))
            << c.name;
        // The claim's own discard request comes right after the waits. Another player's discard
        // puts six requests before it (index 6); an own action lacks the two of the early-dora
        // talk, which leaves four (index 4).
        EXPECT_EQ(table.host.requests[other_discard ? 6 : 4].p1, HOST_SUTE_FLAG)
            << c.name << ": the module's own discards";
        EXPECT_EQ(table.host.requests.back().p2, 30) << c.name;
    }
}

// Furiten looks at all the waits and not just at the offered tile: 30 was never discarded, but the
// other wait, 5, lies in the own discards, so the ron on 30 is off and the host is not even asked.
TEST(Claim, OwnDiscardedWaitMeansFuritenUntilItIsGone) {
    Table table;
    table.host.tehai[0] = plain_hand();
    table.start_round();
    table.host.machi[30] = 1;
    table.host.machi[5] = 1;
    table.host.sute_count[0] = 2;
    table.host.sute[0][0] = 9;
    table.host.sute[0][1] = 5;
    table.host.can_win = 1;
    EXPECT_EQ(table.action(1, ACT_SUTE | 30), REPLY_PASS);
    EXPECT_EQ(table.ps().furiten, 1);
    EXPECT_EQ(table.host.count(HOST_CAN_WIN), 0);
    EXPECT_EQ(table.engine.calls, 0);

    table.host.machi[8] = 0;
    // Code 19 is tile index 8, the tile drawn in the next line, so the own turn is a plain discard
    // and leaves the hand as it was.
    table.engine.answer = 19;
    table.own_turn(8);
    // The own turn clears the flag. The next claim works it out afresh from waits and discards,
    // and as 5 is still in both, it is set again.
    EXPECT_EQ(table.ps().furiten, 0);
    EXPECT_EQ(table.action(2, ACT_SUTE | 30), REPLY_PASS);
    EXPECT_EQ(table.ps().furiten, 1);
}

// A refusal by the host sets furiten although no wait lies in the own discards. The claim then
// goes on to the engine, even though the hand holds no copy of tile 30; the scripted pon is turned
// into the reply without a look at the options.
TEST(Claim, RefusedRonMeansFuritenAndTheEngineMayStillCall) {
    Table table;
    table.host.tehai[0] = plain_hand();
    table.start_round();
    table.host.machi[30] = 1;
    table.host.can_win = 0;
    table.engine.answer = 400 + 36;  // pon, then discard code 36 (tile index 23)
    EXPECT_EQ(table.action(1, ACT_SUTE | 30), REPLY_PON);
    EXPECT_EQ(table.ps().furiten, 1);
    EXPECT_EQ(table.ps().planned_sute, 23);
    EXPECT_EQ(table.engine.calls, 1);
    // the pon of a guest wind (North, seat 1 in the first wind) with no meld yet has its two lines
    EXPECT_EQ(table.host.codes(),
              join(join(claim_requests({HOST_GET_SUTE, HOST_GET_YAMA_LEFT, HOST_CAN_WIN}), engine_requests()),
                   {HOST_SAY, HOST_SAY}));

    // a furiten module takes no ron even when the host would allow it
    table.host.can_win = 1;
    // Drops the first action's requests, among them its HOST_CAN_WIN, so that the count below
    // covers the second action alone. No own turn lies between the two, so the furiten flag from
    // the refusal still stands.
    table.host.clear_log();
    table.engine.answer = 30;
    EXPECT_EQ(table.action(2, ACT_SUTE | 30), REPLY_PASS);
    EXPECT_EQ(table.host.count(HOST_CAN_WIN), 0);
}

// The hand holds a pair of 12 and the engine is scripted to answer pon, so a claim that still
// looked for calls after the riichi would show up as REPLY_PON or as an engine call. The last case
// allows the win at the host but has no wait, which proves that the wait is checked first.
TEST(Claim, InRiichiOnlyRon) {
    const struct {
        const char* name;
        std::int32_t wait, can_win;
        MjWord reply;
    } cases[] = {
        {"ron allowed", 1, 1, REPLY_RON},
        {"ron refused", 1, 0, REPLY_PASS},
        {"a pair but no wait", 0, 1, REPLY_PASS},
    };
    for (const auto& c : cases) {
        Table table;
        table.host.tehai[0] = plain_hand();
        table.start_round();
        EXPECT_EQ(table.action(0, ACT_REACH | 23), REPLY_PASS);
        // The riichi action sends requests of its own, which would spoil the count of
        // HOST_GET_YAMA_LEFT at the end.
        table.host.clear_log();
        table.host.machi[12] = c.wait;
        table.host.can_win = c.can_win;
        table.engine.answer = 400 + 11;
        EXPECT_EQ(table.action(1, ACT_SUTE | 12), c.reply) << c.name;
        EXPECT_EQ(table.engine.calls, 0) << c.name;
        EXPECT_EQ(table.host.count(HOST_GET_YAMA_LEFT), 1) << c.name << ": the early-dora talk's only";
    }
}

// With no tiles left the call options vanish, while a wait still counts. The engine count
// therefore stays 0 for the pair of 12 and reaches 1 only through the refused ron on 30.
TEST(Claim, LastTile) {
    Table table;
    table.host.tehai[0] = plain_hand();
    table.start_round();
    table.host.yama_left = 0;
    // a tile that is no wait gives no options there, even with a pair in the hand
    table.engine.answer = 400 + 11;
    EXPECT_EQ(table.action(1, ACT_SUTE | 12), REPLY_PASS);
    EXPECT_EQ(table.engine.calls, 0);
    // a wait whose ron is refused still reaches the engine
    table.host.machi[30] = 1;
    table.host.can_win = 0;
    table.engine.answer = 400 + 36;
    EXPECT_EQ(table.action(1, ACT_SUTE | 30), REPLY_PON);
    EXPECT_EQ(table.engine.calls, 1);
}

// For an offered tile t, low needs t+1 and t+2, high needs t-2 and t-1, and middle needs t-1 and
// t+1, all within one suit. For t = 8 the hand has 7 and 9, yet 9 opens the next suit, so only
// high (6 and 7) remains. Three copies give pon and kan together.
TEST(ClaimOptions, PonKanAndChiShapes) {
    const struct {
        const char* name;
        HostTehai tehai;
        std::int32_t t;
        bool chi_ok;
        std::int32_t opts;
    } cases[] = {
        {"two copies", make_tehai({0, 4, 4, 9, 10, 11, 18, 19, 20, 27, 27, 31, 32}), 4, false, OPT_PON},
        {"three copies", make_tehai({0, 4, 4, 4, 10, 11, 18, 19, 20, 27, 27, 31, 32}), 4, false, OPT_PON | OPT_KAN},
        {"one copy", make_tehai({0, 4, 6, 9, 10, 11, 18, 19, 20, 27, 27, 31, 32}), 4, false, 0},
        {"honour pair", make_tehai({0, 4, 6, 9, 10, 11, 18, 19, 20, 27, 27, 31, 32}), 27, true, OPT_PON},
        {"all three chi shapes", make_tehai({2, 3, 5, 6, 9, 10, 11, 18, 19, 20, 27, 27, 31}), 4, true,
         OPT_CHI_LOW | OPT_CHI_HIGH | OPT_CHI_MID},
        {"chi needs the player before", make_tehai({2, 3, 5, 6, 9, 10, 11, 18, 19, 20, 27, 27, 31}), 4, false, 0},
        {"rank 0 only low", make_tehai({1, 2, 10, 11, 17, 19, 20, 21, 22, 23, 27, 27, 31}), 9, true, OPT_CHI_LOW},
        {"rank 8 only high", make_tehai({6, 7, 9, 10, 11, 19, 20, 21, 22, 23, 27, 27, 31}), 8, true, OPT_CHI_HIGH},
        {"rank 1: low and middle", make_tehai({0, 2, 3, 9, 10, 11, 18, 19, 20, 27, 27, 31, 32}), 1, true,
         OPT_CHI_LOW | OPT_CHI_MID},
        {"no run across suits", make_tehai({7, 8, 10, 11, 12, 13, 14, 15, 16, 27, 27, 31, 32}), 9, true, OPT_CHI_LOW},
        {"honours never chi", make_tehai({0, 1, 2, 9, 10, 11, 18, 19, 20, 28, 30, 31, 32}), 29, true, 0},
        {"a tile index outside 0..33", make_tehai({0, 1, 2, 9, 10, 11, 18, 19, 20, 28, 30, 31, 32}), 40, true, 0},
    };
    for (const auto& c : cases) {
        Table table;
        table.host.tehai[0] = c.tehai;
        table.start_round();
        // The options are read from the hand stored in the instance, so it must be loaded first.
        // The 14th tile passed here is not counted and cannot change the result.
        load_tehai(table.inst.ps(), nullptr, 0);
        EXPECT_EQ(list_claim_options(table.inst.ps(), c.t, c.chi_ok), c.opts) << c.name << ": " << show(c.tehai);
    }
}

// The engine's call answer v: call kind v / 100 and the discard v % 100.
TEST(Claim, EngineCallAnswerToReplyWord) {
    // The pair of 30 gives a pon option, which is what gets the engine asked at all. For 115 the
    // kind is 1 and the discard code 15, tile index 4; 99 and 41 have kind 0 and mean no call. The
    // chi replies to an honour show that the answer is translated as it stands.
    const struct {
        int answer;
        MjWord reply;
        bool call;
    } cases[] = {
        {100 + 15, REPLY_CHI_LOW, true}, {200 + 15, REPLY_CHI_HIGH, true}, {300 + 15, REPLY_CHI_MID, true},
        {400 + 15, REPLY_PON, true},     {500 + 15, REPLY_KAN, true},      {99, REPLY_PASS, false},
        {41, REPLY_PASS, false},         {SUTE_WIN, REPLY_PASS, false},    {SUTE_NONE, REPLY_PASS, false},
    };
    for (const auto& c : cases) {
        Table table;
        table.host.tehai[0] = make_tehai({1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 27, 30, 30});
        table.start_round();
        table.engine.answer = c.answer;
        table.engine.write_engine_byte = true;
        table.engine.engine_byte_out = 2;
        EXPECT_EQ(table.action(3, ACT_SUTE | 30), c.reply) << c.answer;
        EXPECT_EQ(table.engine.calls, 1) << c.answer;
        // An answer that is no call leaves both fields as the round start set them: no planned
        // discard, and an engine byte of SYANTEN_UNKNOWN in spite of the 2 the engine wrote.
        EXPECT_EQ(table.ps().planned_sute, c.call ? 4 : -1) << c.answer;
        EXPECT_EQ(table.ps().engine_byte, c.call ? 2 : SYANTEN_UNKNOWN) << c.answer;
    }
}

TEST(Claim, CallThatWouldDiscardTheCalledTilePasses) {
    Table table;
    table.host.tehai[0] = make_tehai({0, 0, 3, 4, 5, 9, 10, 11, 18, 19, 20, 27, 27});
    table.start_round();
    // A value that differs from the round start's -1, so that a rejected call can be seen to leave
    // the earlier plan alone.
    table.ps().planned_sute = 5;
    table.engine.answer = 411;  // pon of code 11, then discard code 11
    table.engine.write_engine_byte = true;
    table.engine.engine_byte_out = 6;
    EXPECT_EQ(table.action(1, ACT_SUTE | 0), REPLY_PASS);
    EXPECT_EQ(table.engine.calls, 1);
    EXPECT_EQ(table.ps().planned_sute, 5);
    // The engine byte is taken over before the call is dropped, unlike the planned discard: any
    // answer of a call kind stores it, even when the reply ends as a pass.
    EXPECT_EQ(table.ps().engine_byte, 6);
}

TEST(Claim, ChiWithTheTileLowest) {
    Table table;
    table.host.tehai[0] = make_tehai({0, 1, 2, 9, 10, 11, 17, 19, 20, 27, 27, 31, 31});
    table.start_round();
    table.engine.answer = 129;  // chi low, then discard code 29 (tile index 17)
    EXPECT_EQ(table.action(3, ACT_SUTE | 18), REPLY_CHI_LOW);
    EXPECT_EQ(table.ps().planned_sute, 17);
    // the next own turn without a drawn tile discards it (position 6)
    table.host.tehai[0] = make_tehai({0, 1, 2, 9, 10, 11, 17, 27, 27, 31}, {}, {18});
    // The plan made by the claim outlives the action and decides this turn: the reply is 0x100
    // plus the position of tile 17 in the list, which is 6.
    EXPECT_EQ(table.own_turn(40), 0x106);
}

// The wind of the acting player is (seat + player) % 4 + 1. With seat 1, player 2 gives 4 and
// player 3 wraps round to 1, while an own action gives the module's own wind 2.
TEST(Claim, HandRecordOfTheOfferedTile) {
    const struct {
        std::int32_t player;
        int from_wind;
    } cases[] = {{1, 3}, {2, 4}, {3, 1}, {0, 2}};
    for (const auto& c : cases) {
        Table table;
        table.host.tehai[0] = plain_hand();
        table.start_round(1, 0);
        table.host.dora_count = 3;
        table.engine.answer = 10;
        // An own action cannot be a discard to claim, so a pon stands in for it; the pair of 12
        // still gives the option that leads to the engine.
        const std::int32_t act = c.player == 0 ? ACT_PON | 12 : ACT_SUTE | 12;
        EXPECT_EQ(table.action(c.player, act), REPLY_PASS);
        ASSERT_EQ(table.engine.calls, 1) << c.player;
        const Haipai& h = table.engine.haipai;
        EXPECT_EQ(h[HP_FROM_WIND], c.from_wind) << c.player;
        EXPECT_EQ(h[HP_OWN_WIND], 2);
        EXPECT_EQ(h[HP_LAST_HAI], 24);
        EXPECT_EQ(h[HP_DORA_EXTRA], 2);
        const std::vector<int> hand = {12, 13, 14, 15, 16, 17, 18, 24, 24, 24, 33, 34, 35, 36};
        // The record's slots count from 1 and the expected list from 0. The offered tile is sorted
        // in with the hand, which makes three entries of 24.
        for (int i = 1; i <= HP_TILE_SLOTS; ++i) EXPECT_EQ(h[i], hand[i - 1]) << show(h);
        EXPECT_EQ(table.engine.mei[24], 2) << "the offered tile is not an own copy";
    }
}

}  // namespace
