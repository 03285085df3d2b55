// Stand-in host: payments of wins and exhaustive draws, round order and final placing.
#include <gtest/gtest.h>

#include <memory>

#include "host/rules_game.h"
#include "host/rules_pay.h"
#include "host_fixture.h"

namespace {

TEST(HostPay, RoundUp) {
    // Exact multiples of 100 stay as they are, 0 included; anything above goes to the next
    // hundred, so 1920 gives 2000 and 2001 gives 2100.
    const int cases[][2] = {{0, 0}, {1, 100}, {100, 100}, {960, 1000}, {1920, 2000}, {2001, 2100}};
    for (const auto& c : cases) EXPECT_EQ(round_up_100(c[0]), c[1]) << c[0];
}

TEST(HostPay, Wins) {
    // Dealer is seat 0 throughout. Basic points: 30 fu 1 han 240, 30 fu 3 han 960, 2000 the
    // first limit; the scorer hands the dealer 3/2 of them (360, 1440, 3000).
    const struct {
        const char* name;
        // A ron costs four times the value: 240 x 4 = 960, rounded to 1000. A non-dealer self-draw
        // of 960 costs the dealer twice it, 1920 to 2000, and the others 960 to 1000 each. A
        // dealer's 720 is first brought back to 480, then doubled: 960, so 1000 from each seat.
        int value, winner;
        bool tsumo;
        // A self-draw has no seat that dealt in, so NO_TILE stands there. Each repeat adds 300 to
        // a ron, or 100 from each payer of a self-draw; each deposit adds 1000 for the winner.
        int dealt_in, repeat, deposits;
        // The four changes add up to zero except in the case with deposits, where the winner's
        // extra 2000 is paid by no seat.
        int change[SEATS];
    } cases[] = {
        {"non-dealer ron 240", 240, 1, false, 2, 0, 0, {0, 1000, -1000, 0}},
        {"dealer ron 360", 360, 0, false, 3, 0, 0, {1500, 0, 0, -1500}},
        {"non-dealer self-draw 960", 960, 2, true, NO_TILE, 0, 0, {-2000, -1000, 4000, -1000}},
        {"dealer self-draw 720 (480 base)", 720, 0, true, NO_TILE, 0, 0, {3000, -1000, -1000, -1000}},
        {"non-dealer self-draw limit", 2000, 3, true, NO_TILE, 0, 0, {-4000, -2000, -2000, 8000}},
        {"dealer ron limit", 3000, 0, false, 1, 0, 0, {12000, -12000, 0, 0}},
        {"ron with two repeats", 240, 1, false, 2, 2, 0, {0, 1600, -1600, 0}},
        {"self-draw with one repeat", 960, 2, true, NO_TILE, 1, 0, {-2100, -1100, 4300, -1100}},
        {"deposits go to the winner", 240, 3, false, 0, 0, 2, {-1000, 0, 0, 3000}},
    };
    for (const auto& c : cases) {
        int change[SEATS];
        win_payments(c.value, c.winner, 0, c.tsumo, c.dealt_in, c.repeat, c.deposits, change);
        for (int s = 0; s < SEATS; ++s) EXPECT_EQ(change[s], c.change[s]) << c.name << " seat " << s;
    }
}

TEST(HostPay, Tenpai) {
    const struct {
        // With one to three seats tenpai, 3000 points change hands: the ready seats share them and
        // the others pay them in equal parts, so two against two gives 1500 each. With none or all
        // four, nothing moves.
        bool tenpai[SEATS];
        int change[SEATS];
    } cases[] = {
        {{false, false, false, false}, {0, 0, 0, 0}},
        {{true, true, true, true}, {0, 0, 0, 0}},
        {{true, false, false, false}, {3000, -1000, -1000, -1000}},
        {{false, true, false, true}, {-1500, 1500, -1500, 1500}},
        {{true, true, false, true}, {1000, 1000, -3000, 1000}},
    };
    for (const auto& c : cases) {
        int change[SEATS];
        tenpai_payments(c.tenpai, change);
        for (int s = 0; s < SEATS; ++s) EXPECT_EQ(change[s], c.change[s]) << "seat " << s;
    }
}

TEST(HostGame, AdvanceRound) {
    const struct {
        const char* name;
        // Rounds count from 0: 3 is East 4, 4 is South 1, 7 is South 4 and 8 is past the end. The
        // dealer is kept beside it and must move in step.
        int round, dealer, repeat;
        MjWord result;
        int winner;
        bool dealer_tenpai;
        int low_score;
        // The repeat count goes back to 0 when another seat than the dealer wins; a draw adds 1
        // even when the dealer is noten and the deal passes on.
        int next_round, next_dealer, next_repeat;
        bool over;
    } cases[] = {
        {"dealer wins: repeat", 2, 2, 0, ROUND_END_WIN, 2, false, 25000, 2, 2, 1, false},
        {"other seat wins: next dealer", 2, 2, 3, ROUND_END_WIN, 1, false, 25000, 3, 3, 0, false},
        {"draw, dealer tenpai", 1, 1, 0, ROUND_END_EXHAUSTED, NO_TILE, true, 25000, 1, 1, 1, false},
        {"draw, dealer noten", 1, 1, 0, ROUND_END_EXHAUSTED, NO_TILE, false, 25000, 2, 2, 1, false},
        {"nine kinds: the round again", 4, 0, 1, ROUND_END_ABORTED, NO_TILE, false, 25000, 4, 0, 2, false},
        {"East 4 passes to South 1", 3, 3, 0, ROUND_END_WIN, 0, false, 25000, 4, 0, 0, false},
        {"South 4 passes on: game over", 7, 3, 0, ROUND_END_WIN, 1, false, 25000, 8, 0, 0, true},
        {"South 4 dealer repeat goes on", 7, 3, 0, ROUND_END_WIN, 3, false, 25000, 7, 3, 1, false},
        {"a score below zero ends it", 1, 1, 0, ROUND_END_WIN, 1, false, -100, 1, 1, 1, true},
        {"zero points play on", 1, 1, 0, ROUND_END_WIN, 1, false, 0, 1, 1, 1, false},
    };
    for (const auto& c : cases) {
        std::unique_ptr<Table> t(new Table);
        quiet_table(*t);
        t->round = c.round;
        t->dealer = c.dealer;
        t->repeat = c.repeat;
        t->r.result = c.result;
        t->r.winner = c.winner;
        t->r.dealer_tenpai = c.dealer_tenpai;
        t->score[2] = c.low_score;
        // advance_round changes the table in place and still moves it on when the game is over:
        // South 4 ends at round 8. A score ends the game below zero, not at exactly 0.
        EXPECT_EQ(advance_round(*t), c.over) << c.name;
        EXPECT_EQ(t->round, c.next_round) << c.name;
        EXPECT_EQ(t->dealer, c.next_dealer) << c.name;
        EXPECT_EQ(t->repeat, c.next_repeat) << c.name;
    }
}

TEST(HostGame, PlacingBreaksTiesBySeat) {
    const struct {
        int score[SEATS];
        // The entry for a seat is its rank, 0 for the best. In the last case seats 0 and 2 share
        // 30000 and take ranks 0 and 1, then seats 1 and 3 take 2 and 3.
        int place[SEATS];
    } cases[] = {
        {{25000, 25000, 25000, 25000}, {0, 1, 2, 3}},
        {{10000, 40000, 20000, 30000}, {3, 0, 2, 1}},
        {{30000, 20000, 30000, 20000}, {0, 2, 1, 3}},
    };
    for (const auto& c : cases) {
        int place[SEATS];
        place_seats(c.score, place);
        for (int s = 0; s < SEATS; ++s) EXPECT_EQ(place[s], c.place[s]) << "seat " << s;
    }
}

}  // namespace
