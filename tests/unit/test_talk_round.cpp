// Table talk of round start (rows 17 to 20, at their hooks), of round end with gains (rows 21 to 31)
// and of game end (rows 42 and 43), the last two through the export.
#include "talk_test_support.h"

namespace {

using namespace talktest;

// Besides the changes of a round, this struct carries whole sets of scores for the round start
// cases. The module is again entry 0.
struct Delta {
    std::int32_t v[4];
};

// MSG_ROUND_END with `how` and the four score changes.
std::function<void(TalkTable&)> round_end(MjWord how, Delta d) {
    // how is the kind of ending: 1 for a win, 2 for an exhaustive draw, and 3 stands here for any
    // other. The same changes can lead to different lines depending on it, so it is a parameter.
    return [=](TalkTable& t) {
        Delta changes = d;
        EXPECT_EQ(t.table.send(MSG_ROUND_END, how, reinterpret_cast<MjWord>(changes.v)), 0);
    };
}

// Compares the host requests other than spoken lines, in order and in full. An empty list
// therefore demands that nothing was asked, which shows that a row was skipped and not merely
// tested without success.
std::function<void(TalkTable&)> asked(std::vector<MjWord> want) {
    return [=](TalkTable& t) {
        std::vector<MjWord> codes;
        for (MjWord c : t.host().codes())
            if (c != HOST_SAY) codes.push_back(c);
        EXPECT_EQ(codes, want);
    };
}

// These rows are driven by calling their hooks directly, so each setup has to prepare the state
// the hook reads, such as the previous and the current scores.
TEST(TalkRoundStart, Rows17To20) {
    const auto streak_end = [](TalkTable& t) { talk_on_dealer_streak_end(t.state()); };
    const auto shift = [](TalkTable& t) { talk_on_score_shift(t.state()); };
    // The stored count is one lower than the streak that ends: 5 stands for a streak of 6. Player
    // 1 is the closest rival, since the other two get less than other, so s0 - other alone
    // decides: 50000 - 40000 is enough, 50000 - 40001 is not.
    const auto streak = [](std::int8_t n, std::int32_t s0, std::int32_t other) {
        return [=](TalkTable& t) {
            t.ps().dealer_streak = n;
            set_scores(t.ps(), s0, other, other - 5000, other - 1);
        };
    };
    // Scores of the round start before (prev) and just fetched (now), in round `round`.
    const auto scores = [](std::int32_t round, Delta prev, Delta now) {
        return [=](TalkTable& t) {
            g_round = round;
            for (int k = 0; k < 4; ++k) {
                t.ps().prev_score[k] = prev.v[k];
                t.ps().score[k] = now.v[k];
            }
        };
    };
    // Row 19 by numbers: player 1 led with 30000 and now has 12000, the lowest, while the module
    // still has 25000. Row 20 wants a module that lost points, and a climb of more than 3000:
    // 25000 to 28000 and 20000 to 23000 are both exactly 3000 and stay silent. In the case with
    // the module on top, 25000 - 1 equals the 24999 of player 2, so a shared top is enough to
    // silence the row.
    const std::vector<Case> cases = {
        {"row 17: a streak of 6 ends 10000 ahead of everyone", streak(5, 50000, 40000), streak_end, ROW17},
        {"row 17: one player 9999 behind", streak(5, 50000, 40001), streak_end, NOTHING},
        {"row 17: a streak of 5", streak(4, 50000, 30000), streak_end, NOTHING},
        {"row 18", [](TalkTable&) {}, [](TalkTable& t) { talk_on_repeat_line(t.state()); }, ROW18},
        // pt = player 1 (highest before) is now last; the module kept its score.
        {"row 19", scores(4, {{25000, 30000, 25000, 20000}}, {{25000, 12000, 33000, 30000}}), shift, ROW19},
        {"row 19: not before round 4", scores(3, {{25000, 30000, 25000, 20000}}, {{25000, 12000, 33000, 30000}}), shift,
         NOTHING},
        {"row 19: a tie for the highest keeps the lower index",
         scores(4, {{25000, 30000, 30000, 15000}}, {{25000, 10000, 30000, 35000}}), shift, ROW19},
        {"row 19: the later of the tied players is no pt",
         scores(4, {{25000, 30000, 30000, 15000}}, {{25000, 30000, 10000, 35000}}), shift, NOTHING},
        {"row 19 holds: row 20 is not tested",
         scores(4, {{25000, 30000, 25000, 20000}}, {{25000, 12000, 33000, 30000}}),
         [](TalkTable& t) {
             // The flag is cleared so that it cannot be the reason for row 20's silence.
             t.ps().next_dealer_said = 0;
             talk_on_score_shift(t.state());
         },
         ROW19},
        // The module lost 1000, player 2 climbed 8000, pt (player 1) is last and the module third.
        {"row 20", scores(4, {{25000, 30000, 25000, 20000}}, {{24000, 12000, 33000, 31000}}), shift, ROW20},
        {"row 20: pt third", scores(4, {{25000, 30000, 25000, 20000}}, {{24000, 26000, 33000, 31000}}), shift, ROW20},
        {"row 20: pt second", scores(4, {{25000, 30000, 25000, 20000}}, {{24000, 31000, 33000, 12000}}), shift,
         NOTHING},
        {"row 20: a climb of exactly 3000", scores(4, {{25000, 30000, 25000, 20000}}, {{24000, 12000, 28000, 23000}}),
         shift, NOTHING},
        {"row 20: the module gained", scores(4, {{25000, 30000, 25000, 20000}}, {{25100, 12000, 33000, 29900}}), shift,
         NOTHING},
        {"row 20: the module on top", scores(4, {{25000, 30000, 25000, 20000}}, {{25000 - 1, 12000, 24999, 24000}}),
         shift, NOTHING},
        {"row 20: pt was the module", scores(4, {{30000, 25000, 25000, 20000}}, {{29000, 12000, 33000, 31000}}), shift,
         NOTHING},
        {"row 20: not before round 4", scores(3, {{25000, 30000, 25000, 20000}}, {{24000, 12000, 33000, 31000}}), shift,
         NOTHING},
        {"row 20: after the next-dealer line",
         [=](TalkTable& t) {
             scores(4, {{25000, 30000, 25000, 20000}}, {{24000, 12000, 33000, 31000}})(t);
             // These are the scores of the first row 20 case, so the flag is the sole difference
             // between speaking and staying silent.
             t.ps().next_dealer_said = 1;
         },
         shift, NOTHING},
    };
    run_cases(cases, true);
}

TEST(TalkRoundEnd, Rows21And22AndOtherEndings) {
    const auto mood = [](std::int8_t m) { return [m](TalkTable& t) { t.ps().claim_mood = m; }; };
    // Endings other than a win must leave the record of wins alone. That holds even for the draw
    // in which the module's score rises by 1000: gained stays 0. The size comparison works because
    // each spoken line is itself one request.
    const auto unchanged = [](TalkTable& t) {
        EXPECT_EQ(t.ps().gained, 0);
        EXPECT_EQ(t.ps().last_winner, -1);
        EXPECT_EQ(t.host().requests.size(), t.host().said.size()) << "no request but the lines";
    };
    // win_streak counts the wins after the first, so 3 stands for four in a row and the next win
    // of the same player makes it 4, the fifth. Winner 4 is no real player but the entry for wins
    // where nobody gained.
    const auto streak_of = [](std::int8_t winner, std::int8_t streak) {
        return [=](TalkTable& t) {
            t.ps().last_winner = winner;
            t.ps().win_streak = streak;
        };
    };
    const std::vector<Case> cases = {
        {"row 21: an exhaustive draw", mood(2), round_end(2, {{1000, 1000, -1000, -1000}}), ROW21, unchanged},
        {"row 21: a win that left the module's score", mood(2), round_end(1, {{0, 8000, -8000, 0}}), ROW21},
        {"row 21: any other ending with no change", mood(2), round_end(3, {{0, 0, 0, 0}}), ROW21, unchanged},
        {"row 21: a gain", mood(2), round_end(1, {{1000, -1000, 0, 0}}), NOTHING},
        {"row 21: claim mood 1", mood(1), round_end(2, {{0, 0, 0, 0}}), NOTHING},
        {"another ending with a change: nothing", mood(2), round_end(3, {{-1000, 1000, 0, 0}}), NOTHING, unchanged},
        {"an exhaustive draw with a big loss: at most row 21",
         [](TalkTable& t) {
             t.ps().dealt_in = 1;
             // 1000 - 30000 is far below zero and the loss is above 24000. After a win, this state
             // would bring rows 32 and 41; after a draw, neither is considered.
             t.ps().score[0] = 1000;
         },
         round_end(2, {{-30000, 30000, 0, 0}}), NOTHING, unchanged},
        {"row 22: another player's fifth win in a row", streak_of(2, 3), round_end(1, {{0, -4000, 8000, -4000}}), ROW22,
         [](TalkTable& t) { EXPECT_EQ(t.ps().win_streak, 4); }},
        {"row 22: round ends where nobody gained count as player 4's", streak_of(4, 3), round_end(1, {{0, 0, 0, 0}}),
         ROW22},
        {"row 22: the module's own fifth win", streak_of(0, 3), round_end(1, {{8000, -8000, 0, 0}}), NOTHING},
        {"row 22: a fourth win", streak_of(2, 2), round_end(1, {{0, -4000, 8000, -4000}}), NOTHING},
        {"rows 21 and 22 together",
         [=](TalkTable& t) {
             // The two rows do not exclude each other. Both setups are needed, and row 21 is
             // spoken first.
             mood(2)(t);
             streak_of(1, 3)(t);
         },
         round_end(1, {{0, 8000, -8000, 0}}), ROW21 + ROW22},
    };
    run_cases(cases, false);
}

// ron_win splits the gains: with it rows 23 to 26 are tried, without it rows 27 to 30. Row 31
// belongs to neither group and can follow a line from either, as the last cases show.
TEST(TalkRoundEnd, GainRows23To31) {
    const auto ron = [](TalkTable& t) { t.ps().ron_win = 1; };
    const auto ron_single = [](TalkTable& t) {
        t.ps().ron_win = 1;
        t.ps().single_machi_ron = 1;
    };
    const auto host = [](std::int32_t deposits, std::int32_t repeat) {
        return [=](TalkTable& t) {
            t.ps().ron_win = 1;
            t.host().deposits = deposits;
            t.host().repeat_count = repeat;
        };
    };
    // Round 7, seat 1, the module last before the round.
    const auto last_round = [](TalkTable& t) {
        t.ps().ron_win = 1;
        // A single wait is set on purpose. A gain of 8000 or 12000 would then fit row 26, so the
        // silent cases prove that testing row 25 rules row 26 out.
        t.ps().single_machi_ron = 1;
        g_round = 7;
        // A gain of 12000 from player 1 gives 22000 against 18000, 25000 and 20000, so the module
        // rises to second. With 8000 from player 3 it has 18000 against 30000, 25000 and 12000,
        // which is only third.
        set_scores(t.ps(), 10000, 30000, 25000, 20000);
    };
    // The open hand keeps row 27 out, as that row needs a closed one. The amounts in the lines
    // come from a single payment between 6000 and 6500 with 6000 added: 6500 gives 12500 even
    // though player 2 paid 12000. Player 1's payment is used if it lies in that range, otherwise
    // player 2's, as when player 1 paid 6501. If either paid less than 6000 there is no line.
    const auto tumo = [](std::int32_t seat) {
        return [=](TalkTable& t) {
            t.ps().seat = seat;
            t.ps().closed_hand = 0;
        };
    };
    // prev_own matters to a non-dealer: with 0 as the previous score row 31 speaks, with 25000 it
    // does not. The dealer gets the line with 25000 as well.
    const auto first_round = [](std::int32_t seat, std::int32_t prev_own) {
        return [=](TalkTable& t) {
            g_round = 0;
            t.ps().seat = seat;
            t.ps().prev_score[0] = prev_own;
        };
    };
    // Row 23 compares the gain with 1000 plus 1000 for each deposit, and asks for the repeat count
    // only if they match. A gain of 2000 without deposits therefore ends after the first request.
    const std::vector<MjWord> deposits_only = {HOST_GET_DEPOSITS};
    const std::vector<MjWord> deposits_repeat = {HOST_GET_DEPOSITS, HOST_GET_REPEAT_COUNT};
    // With 31 deposits a gain of 32000 is still a 1000-point ron, 1000 + 31000, so row 23 must be
    // tested before row 24, which would take the same amount.
    const std::vector<Case> cases = {
        {"row 23: a 1000-point ron", host(0, 0), round_end(1, {{1000, -1000, 0, 0}}), ROW23, asked(deposits_repeat)},
        {"row 23: with two deposits", host(2, 0), round_end(1, {{3000, -1000, 0, 0}}), ROW23, asked(deposits_repeat)},
        {"row 23: repeat count 1", host(0, 1), round_end(1, {{1000, -1000, 0, 0}}), NOTHING, asked(deposits_repeat)},
        {"row 23: no repeat count asked when the amount differs", host(0, 0), round_end(1, {{2000, -2000, 0, 0}}),
         NOTHING, asked(deposits_only)},
        {"row 23 comes first (31 deposits, 32000)", host(31, 0), round_end(1, {{32000, -32000, 0, 0}}), ROW23},
        {"row 24", host(0, 0), round_end(1, {{32000, -32000, 0, 0}}), ROW24},
        {"rows 23 to 26 not after the fresh-riichi ron line",
         [=](TalkTable& t) {
             host(0, 0)(t);
             // The earlier line closes the whole group from 23 to 26, including its questions to
             // the host, hence the empty request list.
             t.ps().reach_ron_said = 1;
         },
         round_end(1, {{32000, -32000, 0, 0}}), NOTHING, asked({})},
        {"row 25: from last to second", last_round, round_end(1, {{12000, -12000, 0, 0}}), ROW25},
        {"row 25 tested: no row 26 when the rank after is 3", last_round, round_end(1, {{8000, 0, 0, -8000}}),
         NOTHING},
        {"row 25 tested: no row 26 when the module was not last",
         [=](TalkTable& t) {
             last_round(t);
             // This has to come after last_round, which writes all four scores. With 9000, player
             // 3 is last and the module third.
             t.ps().score[3] = 9000;
         },
         round_end(1, {{12000, -12000, 0, 0}}), NOTHING},
        {"row 25 needs a non-dealer module: row 26",
         [=](TalkTable& t) {
             last_round(t);
             t.ps().seat = 0;
         },
         round_end(1, {{12000, -12000, 0, 0}}), ROW26},
        {"row 26: a single-wait ron of 5200", ron_single, round_end(1, {{5200, -5200, 0, 0}}), ROW26},
        {"row 26: 5100", ron_single, round_end(1, {{5100, -5100, 0, 0}}), NOTHING},
        {"row 26: not a single wait", ron, round_end(1, {{5200, -5200, 0, 0}}), NOTHING},
        {"row 27: a cheap single-wait self-draw",
         [](TalkTable& t) { t.ps().single_machi_ron = 1; }, round_end(1, {{6900, -1300, -2300, -1300}}), ROW27,
         asked({})},
        {"row 27: 7000", [](TalkTable& t) { t.ps().single_machi_ron = 1; },
         round_end(1, {{7000, -2000, -3000, -2000}}), NOTHING},
        {"row 27: in riichi",
         [](TalkTable& t) {
             t.ps().single_machi_ron = 1;
             t.ps().reach[0] = 1;
         },
         round_end(1, {{3900, -1000, -1900, -1000}}), NOTHING},
        {"row 27: an open hand",
         [](TalkTable& t) {
             t.ps().single_machi_ron = 1;
             t.ps().closed_hand = 0;
         },
         round_end(1, {{3900, -1000, -1900, -1000}}), NOTHING},
        {"row 28: 6000 from player 1", tumo(1), round_end(1, {{24000, -6000, -6000, -12000}}),
         ROW28_HEAD + Lines{TALK_LINE("6000　12000っス")}},
        {"row 28: 6100 from player 1", tumo(1), round_end(1, {{24300, -6100, -6100, -12100}}),
         ROW28_HEAD + Lines{TALK_LINE("6100　12100っス")}},
        {"row 28: 6500 from player 1", tumo(2), round_end(1, {{25000, -6500, -12000, -6500}}),
         ROW28_HEAD + Lines{TALK_LINE("6500　12500っス")}},
        {"row 29: 6300 from player 2", tumo(3), round_end(1, {{24600, -12300, -6300, -6000}}),
         ROW28_HEAD + Lines{TALK_LINE("6300　12300っス")}},
        {"row 29: 6000 from player 2, player 1 paid 6501", tumo(1), round_end(1, {{24501, -6501, -6000, -12000}}),
         ROW28_HEAD + Lines{TALK_LINE("6000　12000っス")}},
        {"rows 28 and 29: player 2 paid 5999", tumo(1), round_end(1, {{24000, -6000, -5999, -12001}}), NOTHING},
        {"rows 28 and 29: not for the dealer", tumo(0), round_end(1, {{24000, -6000, -6000, -12000}}), NOTHING},
        {"row 27 comes before row 28",
         [=](TalkTable& t) {
             t.ps().seat = 1;
             // The hand is left closed here, unlike in tumo. Players 1 and 2 each pay 6000, which
             // would suit row 28 too, and player 3's entry is a gain merely to balance the sum.
             t.ps().single_machi_ron = 1;
         },
         round_end(1, {{6500, -6000, -6000, 5500}}), ROW27},
        {"row 30: 12000 all", tumo(0), round_end(1, {{36000, -12000, -12000, -12000}}),
         Lines{TALK_LINE("12000オールに")} + ROW30_TAIL},
        {"row 30: 12500 all", tumo(0), round_end(1, {{37500, -12500, -12500, -12500}}),
         Lines{TALK_LINE("12500オールに")} + ROW30_TAIL},
        {"row 30: 11900", tumo(0), round_end(1, {{35700, -11900, -11900, -11900}}), NOTHING},
        {"row 30: not for a non-dealer", tumo(1), round_end(1, {{36000, -12000, -12000, -12000}}), NOTHING},
        {"row 31: a big first hand of the dealer", first_round(0, 25000), round_end(1, {{16000, -16000, 0, 0}}),
         ROW31},
        {"row 31: throughout the first round", first_round(2, 0), round_end(1, {{16000, -16000, 0, 0}}), ROW31},
        {"row 31: a non-dealer after a first round", first_round(2, 25000), round_end(1, {{16000, -16000, 0, 0}}),
         NOTHING},
        {"row 31: 15900", first_round(0, 25000), round_end(1, {{15900, -15900, 0, 0}}), NOTHING},
        {"row 31: round 1", [=](TalkTable& t) {
             first_round(0, 0)(t);
             // The round must be set after the call, because first_round writes 0 to the same
             // global.
             g_round = 1;
         },
         round_end(1, {{16000, -16000, 0, 0}}), NOTHING},
        {"rows 30 and 31", first_round(0, 25000), round_end(1, {{36000, -12000, -12000, -12000}}),
         Lines{TALK_LINE("12000オールに")} + ROW30_TAIL + ROW31},
        {"row 31 after a ron without rows 23 to 26",
         [=](TalkTable& t) {
             first_round(2, 0)(t);
             t.ps().ron_win = 1;
             // Rows 23 to 26 are closed by this flag, yet row 31 still speaks, so its test must
             // not sit behind theirs.
             t.ps().reach_ron_said = 1;
         },
         round_end(1, {{18000, -18000, 0, 0}}), ROW31, asked({})},
        {"row 31 after row 24",
         [=](TalkTable& t) {
             first_round(2, 0)(t);
             host(0, 0)(t);
         },
         round_end(1, {{32000, -32000, 0, 0}}), ROW24 + ROW31},
    };
    run_cases(cases, false);
}

TEST(TalkGameEnd, Rows42And43) {
    const auto game_end = [](MjWord p1) { return [=](TalkTable& t) { EXPECT_EQ(t.table.send(MSG_GAME_END, p1), 0); }; };
    // The scores are those before the last round. Players 2 and 3 stay at 20000 and 15000 and
    // never reach the top, so comparing s0 with s1 settles whether the module led.
    const auto stored = [](std::int32_t s0, std::int32_t s1, std::int8_t gained) {
        return [=](TalkTable& t) {
            set_scores(t.ps(), s0, s1, 20000, 15000);
            t.ps().gained = gained;
        };
    };
    // The placing counts from 0, and its upper bits must be masked off: 0x30000 has low 16 bits of
    // 0 and so means first. A shared lead counts as not strictly top, which allows row 42 at 30000
    // each and rules out row 43. Row 43 ignores the gain flag, as the case with placing 3 shows.
    const std::vector<Case> cases = {
        {"row 42: tied for first before the last round, first with a gain", stored(30000, 30000, 1), game_end(0),
         ROW42},
        {"row 42: from behind", stored(29000, 30000, 1), game_end(0), ROW42},
        {"row 42: without a gain in the last round", stored(29000, 30000, 0), game_end(0), NOTHING},
        {"row 42: strictly top", stored(31000, 30000, 1), game_end(0), NOTHING},
        {"row 42: only the low 16 bits are the placing", stored(29000, 30000, 1), game_end(0x30000), ROW42},
        {"row 43: strictly top, then overtaken", stored(31000, 30000, 0), game_end(1), ROW43},
        {"row 43: any placing but first", stored(31000, 30000, 1), game_end(3), ROW43},
        {"row 43: tied for first is not strictly top", stored(30000, 30000, 0), game_end(1), NOTHING},
        {"neither row: behind and not first", stored(20000, 30000, 1), game_end(2), NOTHING},
    };
    run_cases(cases, false);
}

}  // namespace
