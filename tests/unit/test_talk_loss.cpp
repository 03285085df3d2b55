// Table talk of a round end with a loss, through the export: the winner's wait analysis and rows 32
// to 36 after dealing in, rows 37 to 40 after another player's win, and the below-zero row 41.
#include <limits>

#include "talk_test_support.h"

namespace {

using namespace talktest;
using scripted::make_tehai;

// The four changes sit in a struct so that a lambda can capture them by value and a case can write
// them in place, as in {{-8000, 8000, 0, 0}}. Entry 0 is the module's own change, entries 1 to 3
// those of the other players; the message takes them in that order.
struct Delta {
    std::int32_t v[4];
};

// Builds the step that sends one finished win to the table. The second argument of the message is
// fixed at 1, the code for a win, since the loss rows in this file all start from one; draws and
// other endings are sent by the round tests.
std::function<void(TalkTable&)> round_end(Delta d) {
    return [=](TalkTable& t) {
        // The captured d is const inside the lambda. The receiver is handed a plain address, so it
        // gets a local array of its own that lives until send has returned.
        Delta changes = d;
        EXPECT_EQ(t.table.send(MSG_ROUND_END, 1, reinterpret_cast<MjWord>(changes.v)), 0);
    };
}

// The winner w's concealed tiles and waits as the host answers them.
void winner_hand(TalkTable& t, std::int32_t w, std::initializer_list<std::int32_t> tiles,
                 std::initializer_list<std::int32_t> waits) {
    t.host().tehai[w] = make_tehai(tiles);
    // This only sets flags and clears none, so a second call would add its waits to the first
    // ones. The flags are indexed by tile and not by player. They are also written independently
    // of the tiles, so a case can pair a hand with waits that the hand would not really have.
    for (std::int32_t i : waits) t.winner_machi[i] = 1;
}

// Dealt in, seat 1, round 2, the module behind before the round.
void dealt_in(TalkTable& t) {
    // Neither the seat nor the round is written here, so a case that needs other values has to set
    // them itself. A setup that changes the scores must run after this one, because the next line
    // overwrites all four.
    t.ps().dealt_in = 1;
    // 20000 leaves room for a loss of 12000 without going below zero, so the row 41 line does not
    // join the expected ones. The module is also behind player 1, which keeps row 33, the fall
    // from the top, out of the way.
    set_scores(t.ps(), 20000, 30000, 25000, 25000);
}

// Player w's hand with pairs of neighbouring tiles of the first suit (indices 0 and 1), waiting on both.
void close_pairs(TalkTable& t, std::int32_t w = 1) {
    // Thirteen tiles: the pairs 0 0 and 1 1, the runs 9 to 11 and 18 to 20, and three of tile 29.
    // The two waits are the two pairs. The row 34 cases below vary one property of this hand at a
    // time.
    winner_hand(t, w, {0, 0, 1, 1, 9, 10, 11, 18, 19, 20, 29, 29, 29}, {0, 1});
}

// The winner's hand was asked for player w, and its waits for that record.
std::function<void(TalkTable&)> analysed(std::int32_t w) {
    return [=](TalkTable& t) {
        std::vector<scripted::Request> asked;
        // Spoken lines reach the host as requests too. They are left out, so that the check does
        // not depend on how many lines the row has.
        for (const scripted::Request& r : t.host().requests)
            if (r.code != HOST_SAY) asked.push_back(r);
        // ASSERT rather than EXPECT, because the lines below index both entries and would read
        // past the end of a shorter vector. It returns from this lambda only, which works because
        // the lambda returns void.
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_EQ(asked[0].code, HOST_GET_TEHAI);
        EXPECT_EQ(asked[0].p1, w);
        EXPECT_EQ(asked[1].code, HOST_GET_MACHI);
        // The first request carries the address of a hand record in p2, and the second must pass
        // the same address in p1. This ties the waits to the winner's tiles and not to some other
        // record.
        EXPECT_EQ(asked[1].p1, asked[0].p2) << "the waits of the record just filled";
        EXPECT_NE(asked[1].p2, 0);
    };
}

// Row 33's lines for a loss of `amount` and the rank after the round.
Lines row33(const Line& amount, const Line& rank) { return ROW33_HEAD + Lines{amount, rank}; }

// The rows are tried from 32 to 36 and the first that fits is spoken. That is why several cases
// fit two rows at once: a loss of 24000 with close pairs must give row 32, and 12000 with close
// pairs row 34 and not row 35. Other cases sit 100 points under a limit to show which row takes
// over.
TEST(TalkRoundLoss, DealtInRows32To36) {
    // Runs a and then b, so what b writes wins. The order matters wherever dealt_in comes first,
    // since its scores are meant to be replaced.
    const auto with = [](std::function<void(TalkTable&)> a, std::function<void(TalkTable&)> b) {
        return [=](TalkTable& t) {
            a(t);
            b(t);
        };
    };
    const auto scores = [](std::int32_t s0, std::int32_t s1, std::int32_t s2, std::int32_t s3) {
        return [=](TalkTable& t) { set_scores(t.ps(), s0, s1, s2, s3); };
    };
    // close_pairs has a second parameter with a default, and defaults are lost when a function is
    // stored in a std::function. The lambda supplies the one-argument form.
    const auto pairs = [](TalkTable& t) { close_pairs(t); };
    // With the 20000 points of dealt_in the same loss would end at -4000 and add the row 41 line.
    const auto rich = scores(26000, 30000, 25000, 25000);  // second, and not below zero after 24000
    // Row 33 by numbers: 33000 - 12000 = 21000 against 37000, 22000 and 20000 is third. In the
    // half scores case, half of the change gives 24000 against 31000, 25000 and 20000, already
    // third, and row 35 answers instead. In the cases that do give row 33 the module is still
    // second, or level for it, at that halfway point: 27000 against 31000 in the first. A fall to
    // last with a loss of 7900 is too cheap for the row.
    const std::vector<Case> cases = {
        {"row 32: 24000", with(dealt_in, rich), round_end({{-24000, 24000, 0, 0}}), ROW32, analysed(1)},
        {"row 32 comes before row 34", with(with(dealt_in, rich), pairs), round_end({{-24000, 24000, 0, 0}}), ROW32},
        {"row 32: 23900 is row 35's", with(dealt_in, rich), round_end({{-23900, 23900, 0, 0}}), ROW35},
        {"row 33: from top to third", with(dealt_in, scores(33000, 25000, 22000, 20000)),
         round_end({{-12000, 12000, 0, 0}}), row33(TALK_LINE("12000も打ったら"), TALK_LINE("3着に転落っすよ")),
         analysed(1)},
        {"row 33: from top to last", with(dealt_in, scores(33000, 25000, 24000, 23000)),
         round_end({{-12000, 12000, 0, 0}}), row33(TALK_LINE("12000も打ったら"), TALK_LINE("4着に転落っすよ"))},
        {"row 33: shared top before, 8000 to player 2", with(dealt_in, scores(30000, 30000, 22000, 20000)),
         round_end({{-8000, 0, 8000, 0}}), row33(TALK_LINE("8000も打ったら"), TALK_LINE("3着に転落っすよ")),
         analysed(2)},
        {"row 33: third in the half scores", with(dealt_in, scores(30000, 25000, 25000, 20000)),
         round_end({{-12000, 12000, 0, 0}}), ROW35},
        {"row 33: still second after the round", with(dealt_in, scores(40000, 25000, 22000, 20000)),
         round_end({{-12000, 12000, 0, 0}}), ROW35},
        {"row 33: 7900", with(dealt_in, scores(33000, 26000, 26000, 26000)), round_end({{-7900, 7900, 0, 0}}), ROW36},
        {"row 33 comes before row 34", with(with(dealt_in, scores(33000, 25000, 22000, 20000)), pairs),
         round_end({{-12000, 12000, 0, 0}}), row33(TALK_LINE("12000も打ったら"), TALK_LINE("3着に転落っすよ"))},
        {"row 34: pairs of the first and second tile of a suit", with(dealt_in, pairs),
         round_end({{-8000, 8000, 0, 0}}), ROW34, analysed(1)},
        {"row 34 comes before row 35", with(dealt_in, pairs), round_end({{-12000, 12000, 0, 0}}), ROW34},
        {"row 34: 7900", with(dealt_in, pairs), round_end({{-7900, 7900, 0, 0}}), ROW36},
        {"row 34: pairs two tiles apart",
         [](TalkTable& t) {
             dealt_in(t);
             // Tiles 9 and 11 leave one tile between them, the widest gap that still counts as
             // close here; the next case, with 0 and 3, is one step wider. The winner is player 3,
             // so the check also shows that the request follows the gain and not a fixed player.
             winner_hand(t, 3, {0, 1, 2, 9, 9, 11, 11, 18, 19, 20, 29, 29, 29}, {9, 11});
         },
         round_end({{-8000, 0, 0, 8000}}), ROW34, analysed(3)},
        {"row 34: pairs three tiles apart are not close",
         [](TalkTable& t) {
             dealt_in(t);
             winner_hand(t, 1, {0, 0, 3, 3, 9, 10, 11, 18, 19, 20, 29, 29, 29}, {0, 3});
         },
         round_end({{-8000, 8000, 0, 0}}), ROW36},
        {"row 34: the ninth tile of one suit and the first of the next are not close",
         [](TalkTable& t) {
             dealt_in(t);
             // The indices 8 and 9 differ by one, yet they belong to different suits, as each suit
             // has nine tiles. Comparing the difference alone would wrongly give row 34.
             winner_hand(t, 1, {0, 1, 2, 8, 8, 9, 9, 18, 19, 20, 29, 29, 29}, {8, 9});
         },
         round_end({{-8000, 8000, 0, 0}}), ROW36},
        {"row 34: neighbouring winds are no number tiles",
         [](TalkTable& t) {
             dealt_in(t);
             // Indices 27 and 28 are neighbours and even share the quotient 3 when divided by 9,
             // so a same-suit test by division is not enough. Tiles from 27 upward have to be
             // excluded as well.
             winner_hand(t, 1, {0, 1, 2, 9, 10, 11, 18, 19, 20, 27, 27, 28, 28}, {27, 28});
         },
         round_end({{-8000, 8000, 0, 0}}), ROW36},
        {"row 34: a wait held three times is odd",
         [](TalkTable& t) {
             dealt_in(t);
             // Tile 4 is held three times and tile 20 twice. They lie in different suits, so
             // closeness cannot be what brings row 34 here; the triple is.
             winner_hand(t, 1, {4, 4, 4, 5, 9, 10, 11, 20, 20, 29, 29, 29, 30}, {4, 20});
         },
         round_end({{-8000, 8000, 0, 0}}), ROW34},
        {"row 34: a wait score of 23 (a third wait)",
         [](TalkTable& t) {
             dealt_in(t);
             // The hand is that of close_pairs. The added wait on tile 2, which the hand does not
             // hold, is enough to turn row 34 into row 36.
             winner_hand(t, 1, {0, 0, 1, 1, 9, 10, 11, 18, 19, 20, 29, 29, 29}, {0, 1, 2});
         },
         round_end({{-8000, 8000, 0, 0}}), ROW36},
        {"row 34: a wait score of 12 (one pair)",
         [](TalkTable& t) {
             dealt_in(t);
             winner_hand(t, 1, {0, 0, 1, 9, 10, 11, 18, 19, 20, 29, 29, 29, 30}, {0, 1});
         },
         round_end({{-8000, 8000, 0, 0}}), ROW36},
        {"row 34: tiles past the listed count are not the winner's",
         [](TalkTable& t) {
             dealt_in(t);
             winner_hand(t, 1, {0, 1, 2, 9, 10, 11, 18, 19, 20, 25, 25, 26}, {25, 26});
             // The list above has twelve tiles, with 25 twice and 26 once. Reading slot 12 as well
             // would make 26 a pair next to the pair of 25, and so a row 34 hand. Row 36 shows
             // that reading stops at the listed count.
             t.host().tehai[1].tiles[12] = 26;
             t.host().tehai[1].tiles[13] = 26;
         },
         round_end({{-8000, 8000, 0, 0}}), ROW36},
        {"row 35: 12000", dealt_in, round_end({{-12000, 12000, 0, 0}}), ROW35},
        {"row 35: 11900", dealt_in, round_end({{-11900, 11900, 0, 0}}), ROW36},
        {"row 36", dealt_in, round_end({{-1000, 1000, 0, 0}}), ROW36, analysed(1)},
        {"row 36: nobody gained, so no winner is asked about", dealt_in, round_end({{-8000, 0, 0, 0}}), ROW36,
         [](TalkTable& t) { EXPECT_EQ(t.host().requests.size(), 1u); }},
        {"the winner is the first of players 1 to 3 who gained", dealt_in, round_end({{-8000, 0, 4000, 4000}}), ROW36,
         analysed(2)},
    };
    run_cases(cases, false);
}

TEST(TalkRoundLoss, PaidAnotherPlayersWinRows37To40) {
    // No setup here touches dealt_in, which is what separates these rows from 32 to 36. Seat 0 is
    // the dealer, and seat 1 deals next, which row 40 needs.
    const auto at = [](std::int32_t seat, std::int32_t round, std::int32_t s0, std::int32_t s1, std::int32_t s2,
                       std::int32_t s3) {
        return [=](TalkTable& t) {
            t.ps().seat = seat;
            g_round = round;
            set_scores(t.ps(), s0, s1, s2, s3);
        };
    };
    const auto strong_top = [](std::int8_t want) {
        return [want](TalkTable& t) { EXPECT_EQ(t.ps().strong_top_said, want); };
    };
    // The flag tells a row that was spoken from one that was only tested. It also outlives the
    // round: at the next round start it keeps row 20 silent.
    const auto next_dealer = [](std::int8_t want) {
        return [want](TalkTable& t) { EXPECT_EQ(t.ps().next_dealer_said, want); };
    };
    // After row 37 the round picks a single row: 38 in rounds 0 and 1, 40 in rounds 2 and 3, 39
    // from round 4. Row 38 looks for the leader among the others, so a module with 40000 does not
    // count, while row 39 includes the module and a tie at 30000 keeps it in front. For row 40 the
    // last gainer counts: with {-3000, 1000, 2000, 0} player 1 gained and led, which alone would
    // silence the row, yet player 2 decides.
    const std::vector<Case> cases = {
        {"row 37: 8000", at(1, 2, 25000, 25000, 25000, 25000), round_end({{-8000, 16000, -4000, -4000}}), ROW37},
        {"row 37: 7900", at(2, 2, 25000, 25000, 25000, 25000), round_end({{-7900, 15800, -3950, -3950}}), NOTHING},
        {"row 37: a dealer module needs 16000", at(0, 2, 25000, 25000, 25000, 25000),
         round_end({{-8000, 16000, -4000, -4000}}), NOTHING},
        {"row 37: a dealer module, 16000", at(0, 2, 25000, 25000, 25000, 25000),
         round_end({{-16000, 32000, -8000, -8000}}), ROW37},
        {"row 38: the leader's big early win", at(2, 1, 25000, 30000, 28000, 20000),
         round_end({{-4000, 12000, -4000, -4000}}), ROW38},
        {"row 38: the leader gained 11900", at(2, 1, 25000, 30000, 28000, 20000),
         round_end({{-4000, 11900, -3950, -3950}}), NOTHING},
        {"row 38 tested: rows 39 and 40 are not", at(1, 1, 25000, 30000, 25000, 20000),
         round_end({{-3000, 1000, 2000, 0}}), NOTHING, next_dealer(0)},
        {"row 38: a tie for the lead keeps the lower index", at(2, 0, 25000, 30000, 30000, 20000),
         round_end({{-4000, 0, 12000, -8000}}), NOTHING},
        {"row 38: the lower index of a tie", at(2, 0, 25000, 30000, 30000, 20000),
         round_end({{-4000, 12000, 0, -8000}}), ROW38},
        {"row 38: the module is no leader here", at(2, 1, 40000, 30000, 20000, 20000),
         round_end({{-4000, 12000, -4000, -4000}}), ROW38},
        {"row 38: a dealer module needs 6000", at(0, 1, 25000, 30000, 20000, 20000),
         round_end({{-5900, 11800, -2950, -2950}}), NOTHING},
        {"row 38: a dealer module, 6000", at(0, 1, 25000, 30000, 20000, 20000),
         round_end({{-6000, 12000, -3000, -3000}}), ROW38},
        {"row 38: not from round 2", at(2, 2, 25000, 30000, 28000, 20000), round_end({{-4000, 12000, -4000, -4000}}),
         NOTHING},
        {"row 39: the leader's big late win", at(2, 4, 25000, 20000, 25000, 30000),
         round_end({{-4000, -4000, -4000, 12000}}), ROW39, strong_top(1)},
        {"row 39: once a game",
         [=](TalkTable& t) {
             at(2, 4, 25000, 20000, 25000, 30000)(t);
             t.ps().strong_top_said = 1;
         },
         round_end({{-4000, -4000, -4000, 12000}}), NOTHING, strong_top(1)},
        {"row 39: the module leads (a tie keeps it)", at(2, 4, 30000, 30000, 25000, 20000),
         round_end({{-4000, 12000, -4000, -4000}}), NOTHING, strong_top(0)},
        {"row 39: the leader gained 11900", at(2, 4, 25000, 20000, 25000, 30000),
         round_end({{-4000, -3950, -3950, 11900}}), NOTHING, strong_top(0)},
        {"row 39 tested from round 4: no row 40", at(1, 4, 25000, 30000, 25000, 20000),
         round_end({{-3000, 0, 3000, 0}}), NOTHING, next_dealer(0)},
        {"row 40: the module deals next", at(1, 2, 25000, 30000, 25000, 20000), round_end({{-3000, 0, 3000, 0}}), ROW40,
         next_dealer(1)},
        {"row 40: round 3", at(1, 3, 25000, 30000, 25000, 20000), round_end({{-3000, 0, 3000, 0}}), ROW40},
        {"row 40: the last of the gainers is player 3", at(1, 2, 25000, 20000, 30000, 20000),
         round_end({{-3000, 1000, 0, 2000}}), NOTHING, next_dealer(0)},
        {"row 40: the last of the gainers is player 2", at(1, 2, 25000, 30000, 25000, 20000),
         round_end({{-3000, 1000, 2000, 0}}), ROW40, next_dealer(1)},
        {"row 40: the gainer led", at(1, 2, 25000, 30000, 25000, 20000), round_end({{-3000, 3000, 0, 0}}), NOTHING},
        {"row 40: nobody gained and the module did not lead", at(1, 2, 25000, 30000, 25000, 20000),
         round_end({{-3000, 0, 0, 0}}), ROW40},
        {"row 40: 2900", at(1, 2, 25000, 30000, 25000, 20000), round_end({{-2900, 0, 2900, 0}}), NOTHING},
        {"row 40: seat 2", at(2, 2, 25000, 30000, 25000, 20000), round_end({{-3000, 0, 3000, 0}}), NOTHING},
    };
    run_cases(cases, false);
}

TEST(TalkRoundLoss, BelowZeroRow41) {
    // own is the score before the round, and the row judges it with the change added: 500 - 1000
    // is below zero, 1000 - 1000 is not. dealt chooses which group of rows may speak first.
    const auto loss = [](std::int8_t dealt, std::int32_t seat, std::int32_t round, std::int32_t own) {
        return [=](TalkTable& t) {
            t.ps().dealt_in = dealt;
            t.ps().seat = seat;
            g_round = round;
            t.ps().score[0] = own;
        };
    };
    const auto said_flag = [](std::int8_t want) {
        return [want](TalkTable& t) { EXPECT_EQ(t.ps().minus_line_said, want); };
    };
    // The wording changes between rounds 3 and 4. The last case ends at -4000 and stays silent,
    // because the row needs a loss in this round and not just a negative score.
    const std::vector<Case> cases = {
        {"after row 36, round 2", loss(1, 1, 2, 500), round_end({{-1000, 1000, 0, 0}}), ROW36 + ROW41_EARLY,
         said_flag(1)},
        {"round 3", loss(1, 1, 3, 500), round_end({{-1000, 1000, 0, 0}}), ROW36 + ROW41_EARLY},
        {"round 4", loss(1, 1, 4, 500), round_end({{-1000, 1000, 0, 0}}), ROW36 + ROW41_LATE, said_flag(1)},
        {"round 7", loss(1, 1, 7, 500), round_end({{-1000, 1000, 0, 0}}), ROW36 + ROW41_LATE},
        {"exactly 0 after the round", loss(1, 1, 2, 1000), round_end({{-1000, 1000, 0, 0}}), ROW36, said_flag(0)},
        {"once a game",
         [=](TalkTable& t) {
             loss(1, 1, 2, 500)(t);
             t.ps().minus_line_said = 1;
         },
         round_end({{-1000, 1000, 0, 0}}), ROW36, said_flag(1)},
        {"after row 37", loss(0, 1, 2, 5000), round_end({{-8000, 16000, -4000, -4000}}), ROW37 + ROW41_EARLY},
        {"alone", loss(0, 2, 2, 500), round_end({{-1000, 3000, -1000, -1000}}), ROW41_EARLY},
        {"not after a gain", loss(0, 2, 2, -5000), round_end({{1000, -1000, 0, 0}}), NOTHING, said_flag(0)},
    };
    run_cases(cases, false);
}

// Scores and changes near the ends of the 32-bit range are compared as the numbers they are.
TEST(TalkRoundLoss, HostScoresAtTheLimits) {
    const std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    const std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    const std::vector<Case> cases = {
        {"row 41: a score just above the lowest, then a loss",
         [=](TalkTable& t) {
             t.ps().seat = 2;
             // The sum lowest + 500 - 1000 does not fit in 32 bits. Wrapped, it would be a large
             // positive number and the row would stay silent, so the addition needs a wider type.
             set_scores(t.ps(), lowest + 500, highest, highest - 1000, 0);
         },
         round_end({{-1000, highest, 0, 0}}), ROW41_EARLY},
        {"row 32 with the lowest change",
         [=](TalkTable& t) {
             t.ps().dealt_in = 1;
             // The size of the lowest change cannot be had by negating it in 32 bits, as its
             // positive value is one above highest. The module ends at highest + lowest = -1,
             // which is why row 41 follows.
             set_scores(t.ps(), highest, highest, lowest, lowest);
         },
         round_end({{lowest, highest, lowest, highest}}), ROW32 + ROW41_EARLY},
        {"row 23 with a huge deposit count",
         [](TalkTable& t) {
             t.ps().ron_win = 1;
             // 1000 points plus 1000 for each deposit make 2147484000, just above the 32-bit
             // maximum of 2147483647.
             t.host().deposits = 2147483;
         },
         round_end({{1000, -1000, 0, 0}}), NOTHING},
        {"row 17 with the module far below zero",
         [=](TalkTable& t) {
             t.ps().dealer_streak = 5;
             // The module is 5000 ahead, short of the 10000 that row 17 needs. Taking 10000 off
             // its score in 32 bits would wrap to a large positive value and make the lead look
             // sufficient.
             set_scores(t.ps(), lowest + 5000, lowest, lowest, lowest);
             t.ps().seat = 1;
         },
         [](TalkTable& t) { talk_on_dealer_streak_end(t.state()); }, NOTHING},
        {"row 20 with scores from one end to the other",
         [=](TalkTable& t) {
             g_round = 4;
             // Player 2 climbs from lowest to highest, a difference of 4294967295 that wraps to -1
             // in 32 bits and would fail the test for a climb of more than 3000.
             const std::int32_t prev[4] = {highest - 1, highest, lowest, lowest};
             const std::int32_t now[4] = {lowest, lowest, highest, highest};
             for (int k = 0; k < 4; ++k) {
                 t.ps().prev_score[k] = prev[k];
                 t.ps().score[k] = now[k];
             }
         },
         [](TalkTable& t) { talk_on_score_shift(t.state()); }, ROW20},
        {"row 6 with the module far below zero",
         [=](TalkTable& t) {
             g_round = 7;
             set_scores(t.ps(), lowest + 100, lowest + 50, lowest, lowest);
         },
         [](TalkTable& t) { talk_on_riichi(t.state(), 1); }, NOTHING},
    };
    run_cases(cases, false);
}

}  // namespace
