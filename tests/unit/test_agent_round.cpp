// Game and round handlers through the export: resets, round number and seat, scores, streaks, repeat line.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "plugin/module_values.h"
#include "scripted_host.h"

namespace {

using scripted::make_tehai;
using scripted::Table;

// Score changes by player as seen from the module: v[0] is the module itself.
struct Delta {
    std::int32_t v[4];
};

// The address of the four changes travels in the second message word. A temporary Delta is enough,
// as it lives until the call has returned.
MjWord round_end(Table& table, MjWord how, const Delta& d) {
    return table.send(MSG_ROUND_END, how, reinterpret_cast<MjWord>(d.v));
}

TEST(GameStart, SetsTheGameFieldsAndNothingElse) {
    Table table;
    // A byte copy from before the message, so that the comparison at the end also covers fields
    // that no expectation names.
    unsigned char before[PLAYER_STATE_SIZE];
    std::memcpy(before, table.inst.ps(), sizeof before);
    EXPECT_EQ(table.send(MSG_GAME_START), 0);
    const PlayerState& ps = table.ps();
    EXPECT_EQ(ps.repeat_line, 0);
    EXPECT_EQ(ps.minus_line_said, 0);
    EXPECT_EQ(ps.last_winner, -1);
    EXPECT_EQ(ps.win_streak, 0);
    EXPECT_EQ(ps.dealer_streak, -1);
    EXPECT_EQ(ps.strong_top_said, 0);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(ps.score[k], 0);
        EXPECT_EQ(ps.prev_score[k], 0);
    }
    EXPECT_TRUE(table.host.requests.empty());

    // The expected state is the old bytes with the game fields overwritten. A field newly reset at
    // game start must be added here, or the comparison fails.
    PlayerState expected;
    std::memcpy(&expected, before, sizeof expected);
    expected.repeat_line = expected.minus_line_said = expected.win_streak = expected.strong_top_said = 0;
    expected.last_winner = expected.dealer_streak = -1;
    for (int k = 0; k < 4; ++k) expected.score[k] = expected.prev_score[k] = 0;
    EXPECT_EQ(std::memcmp(&expected, &ps, sizeof ps), 0) << "only the game fields change";
}

TEST(RoundStart, ResetsEveryRoundFieldFromAnyPattern) {
    // A field the reset forgets keeps the fill pattern. One pattern would not do: 0xFF reads as -1
    // in signed fields, just what planned_sute and dealer_streak should hold, and 0x01 looks like
    // a flag that is set.
    for (unsigned char pattern : {0xA5, 0xFF, 0x01}) {
        Table table;
        table.inst.fill(pattern);
        table.host.tehai[0] = make_tehai({0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
        table.host.machi[9] = 1;
        table.host.score[0] = 30000;
        table.host.score[1] = 20000;
        table.host.score[2] = 26000;
        table.host.score[3] = 24000;
        table.send(MSG_GAME_START);
        // Both words carry extra bits in their upper half. The round must come out as 7 and the
        // seat as 2, so the lower halves count; round 7 then gives wind 7 / 4 = 1.
        EXPECT_EQ(table.send(MSG_ROUND_START, 7 | (5 << 16), 2 | (1 << 16)), 0);
        const PlayerState& ps = table.ps();
        EXPECT_EQ(g_round, 7);
        EXPECT_EQ(g_round_wind, 1);
        EXPECT_EQ(ps.seat, 2);
        EXPECT_EQ(ps.closed_hand, 1);
        EXPECT_EQ(ps.planned_sute, -1);
        EXPECT_EQ(ps.furiten, 0);
        EXPECT_EQ(ps.engine_byte, SYANTEN_UNKNOWN);
        EXPECT_EQ(ps.dealt_in, 0);
        for (int l = 0; l < 4; ++l) EXPECT_EQ(ps.reach[l], 0);
        for (int i = 0; i < TILE_KINDS; ++i)
            for (int l = 0; l < 4; ++l) EXPECT_EQ(ps.reach_sute[i][l], 0);
        EXPECT_EQ(ps.event_count, 0);
        // Compared byte by byte, so that padding and unused entries of the event list have to be
        // zero as well.
        const unsigned char* ev = reinterpret_cast<const unsigned char*>(ps.events);
        for (std::size_t i = 0; i < sizeof ps.events; ++i) EXPECT_EQ(ev[i], 0) << "event byte " << i;
        EXPECT_EQ(ps.dealer_streak, -1);
        EXPECT_EQ(ps.repeat_line, 0);
        for (std::int8_t f :
             {ps.single_machi_ron, ps.ron_win, ps.dora_line_done, ps.line_up_said, ps.claim_mood, ps.reach_ron_said,
              ps.gained, ps.three_reach_said, ps.move_hand_said, ps.chase_state, ps.next_dealer_said})
            EXPECT_EQ(f, 0);
        EXPECT_EQ(ps.tehai_count[0], 2);
        EXPECT_EQ(ps.tehai_count[11], 1);
        EXPECT_EQ(ps.machi[9], 1);
        EXPECT_EQ(ps.machi[0], 0);
        const std::int32_t scores[4] = {30000, 20000, 26000, 24000};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(ps.score[k], scores[k]);
            EXPECT_EQ(ps.prev_score[k], 0) << "the first round has no earlier scores";
        }
        // The hand comes before the waits, and the scores follow for players 0 to 3.
        const std::vector<MjWord> order = {HOST_GET_TEHAI, HOST_GET_MACHI, HOST_GET_SCORE,
                                           HOST_GET_SCORE, HOST_GET_SCORE, HOST_GET_SCORE};
        EXPECT_EQ(table.host.codes(), order);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(table.host.requests[2 + k].p1, k);
        EXPECT_TRUE(table.inst.guards_intact());
    }
}

TEST(RoundStart, ScoresMoveToPrevScore) {
    Table table;
    table.start_round(1, 0);
    table.host.score[2] = 31000;
    // The second round start first moves the stored 25000 to prev_score and then reads 31000 from
    // the host; in the other order the old score would be lost.
    table.send(MSG_ROUND_START, 1, 2);
    EXPECT_EQ(table.ps().prev_score[2], 25000);
    EXPECT_EQ(table.ps().score[2], 31000);
    EXPECT_EQ(table.ps().prev_score[0], 25000);
}

// g_round_wind counts from 0 and the byte in the hand record from 1: round 7 gives 7 / 4 = 1 and
// byte 2, round 12 gives 3 and byte 4.
TEST(RoundStart, RoundWindOfTheHandRecord) {
    const struct {
        std::int32_t round;
        int round_wind_byte;
    } cases[] = {{0, 1}, {3, 1}, {4, 2}, {7, 2}, {8, 3}, {12, 4}};
    for (const auto& c : cases) {
        Table table;
        table.host.tehai[0] = make_tehai({1, 2, 3, 4, 5, 6, 7, 12, 12, 20, 21, 22, 23});
        table.start_round(2, c.round);
        EXPECT_EQ(g_round_wind, c.round / 4);
        // The hand record can be looked at only after a turn that reaches the engine, so the test
        // plays an ordinary draw.
        table.engine.answer = 12;
        table.own_turn(8);
        EXPECT_EQ(table.engine.haipai[HP_ROUND_WIND], c.round_wind_byte) << "round " << c.round;
        EXPECT_EQ(table.engine.haipai[HP_OWN_WIND], 3);
    }
}

// Seat 0 is the dealer. The streak counts the repeats after the first dealer round, so six rounds
// in a row give 0 to 5; another seat sets it back to -1.
TEST(RoundStart, DealerStreak) {
    Table table;
    table.send(MSG_GAME_START);
    for (int k = 0; k < 6; ++k) {
        table.send(MSG_ROUND_START, 0, 0);
        EXPECT_EQ(table.ps().dealer_streak, k);
    }
    table.send(MSG_ROUND_START, 1, 3);
    EXPECT_EQ(table.ps().dealer_streak, -1);
    table.send(MSG_ROUND_START, 2, 0);
    EXPECT_EQ(table.ps().dealer_streak, 0);
}

TEST(RoundEnd, WinnerAndStreak) {
    Table table;
    table.start_round();
    // Player 3 gains and differs from the stored -1, so the streak starts at 0; the same winner
    // again then adds 1 each time.
    round_end(table, 1, Delta{{-1000, -1000, 0, 2000}});
    EXPECT_EQ(table.ps().last_winner, 3);
    EXPECT_EQ(table.ps().win_streak, 0);
    for (int k = 1; k < 5; ++k) {
        round_end(table, 1, Delta{{-1000, 0, 0, 1000}});
        EXPECT_EQ(table.ps().win_streak, k);
        round_end(table, 2, Delta{{5000, 0, 0, -5000}});  // not a win: neither field changes
        EXPECT_EQ(table.ps().last_winner, 3);
        EXPECT_EQ(table.ps().win_streak, k);
    }
    // Players 1 and 3 both gain. The search goes up from player 0 and stops at 1, a new winner, so
    // the streak falls back to 0.
    round_end(table, 1, Delta{{0, 1000, 0, 1000}});  // the first gaining player wins
    EXPECT_EQ(table.ps().last_winner, 1);
    EXPECT_EQ(table.ps().win_streak, 0);
}

// Without a gain the search runs past the last player and stores 4. That value is treated like any
// winner, so a second such ending counts as a repeat and lifts the streak to 1.
TEST(RoundEnd, NobodyGaining) {
    Table table;
    table.start_round();
    round_end(table, 1, Delta{{0, 0, 0, 0}});
    EXPECT_EQ(table.ps().last_winner, 4);
    EXPECT_EQ(table.ps().win_streak, 0);
    round_end(table, 1, Delta{{-1000, 0, 0, 0}});
    EXPECT_EQ(table.ps().last_winner, 4);
    EXPECT_EQ(table.ps().win_streak, 1);
}

TEST(RoundEnd, OtherEndingsChangeNothing) {
    // The whole word has to equal 1: 0x10001 has 1 in its lower half and is still no win, unlike
    // the round start, which takes the lower halves.
    for (MjWord how : {0, 2, 3, -1, 0x10001}) {
        Table table;
        table.start_round();
        unsigned char before[PLAYER_STATE_SIZE];
        std::memcpy(before, table.inst.ps(), sizeof before);
        // The module's 16000 would set the gain fields if the ending were taken for a win, so the
        // comparison of all bytes would notice it.
        EXPECT_EQ(round_end(table, how, Delta{{16000, -16000, 0, 0}}), 0);
        EXPECT_EQ(std::memcmp(before, table.inst.ps(), sizeof before), 0) << "how " << how;
        EXPECT_TRUE(table.host.requests.empty()) << "how " << how;
    }
}

TEST(RoundEnd, NoChangeForTheModuleTouchesOnlyTheStreak) {
    Table table;
    table.start_round();
    PlayerState expected;
    std::memcpy(&expected, table.inst.ps(), sizeof expected);
    // A change of 0 for the module ends the handling after the winner and the streak, though other
    // players won and lost points.
    round_end(table, 1, Delta{{0, 3000, -3000, 0}});
    expected.last_winner = 1;
    expected.win_streak = 0;
    EXPECT_EQ(std::memcmp(&expected, table.inst.ps(), sizeof expected), 0);
}

TEST(RoundEnd, GainedAndRepeatLine) {
    // The line needs the dealer seat, a gain of at least 12000 and a repeat count of exactly 1.
    // The host is asked for the count last, so 11999 points or another seat cost no request.
    const struct {
        const char* name;
        std::int32_t seat, gain, repeat;
        std::int8_t repeat_line;
        int repeat_queries;
    } cases[] = {
        {"dealer, 12000 at repeat 1", 0, 12000, 1, 1, 1},
        {"dealer, 18000 at repeat 1", 0, 18000, 1, 1, 1},
        {"dealer, 12000 at repeat 0", 0, 12000, 0, 0, 1},
        {"dealer, 12000 at repeat 2", 0, 12000, 2, 0, 1},
        {"dealer, 11999", 0, 11999, 1, 0, 0},
        {"not dealer", 1, 12000, 1, 0, 0},
    };
    for (const auto& c : cases) {
        Table table;
        table.start_round(c.seat);
        table.host.repeat_count = c.repeat;
        round_end(table, 1, Delta{{c.gain, -c.gain, 0, 0}});
        EXPECT_EQ(table.ps().gained, 1) << c.name;
        EXPECT_EQ(table.ps().repeat_line, c.repeat_line) << c.name;
        EXPECT_EQ(table.host.count(HOST_GET_REPEAT_COUNT), c.repeat_queries) << c.name;
        table.send(MSG_ROUND_START, 1, c.seat);
        EXPECT_EQ(table.ps().repeat_line, 0) << c.name << ": cleared by the next round start";
        EXPECT_EQ(table.ps().gained, 0) << c.name;
    }
}

TEST(GameEnd, SeesTheLastRoundsFields) {
    Table table;
    table.start_round();
    round_end(table, 1, Delta{{3900, -3900, 0, 0}});
    EXPECT_EQ(table.send(MSG_GAME_END, 0), 0);
    EXPECT_EQ(table.ps().gained, 1);
    // The new round clears gained, so the 0 checked after the second game end belongs to the lost
    // round and not to the earlier win.
    table.send(MSG_ROUND_START, 1, 1);
    round_end(table, 1, Delta{{-3900, 3900, 0, 0}});
    unsigned char before[PLAYER_STATE_SIZE];
    std::memcpy(before, table.inst.ps(), sizeof before);
    // Other bits in the game-end word leave the state alone too, which the byte comparison shows.
    EXPECT_EQ(table.send(MSG_GAME_END, 2 | (7 << 16)), 0);
    EXPECT_EQ(table.ps().gained, 0);
    EXPECT_EQ(std::memcmp(before, table.inst.ps(), sizeof before), 0) << "game end changes no field";
}

}  // namespace
