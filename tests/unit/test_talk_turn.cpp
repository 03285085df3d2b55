// Table talk of the own turn and of other players' actions: rows 1 to 10, called at their hooks.
#include "talk_test_support.h"

namespace {

using namespace talktest;

// A riichi counts as fresh here through two things together: the reach flag and a history entry of
// type EV_REACH_FIRST. The cases for a closed riichi keep the flag and add EV_REACH instead.
void own_fresh_riichi(TalkTable& t) {
    t.ps().reach[0] = 1;
    add_event(t.ps(), 0, 6, EV_REACH_FIRST);
}

// Players 1, 2 and 3 in riichi, declared at the given discard counts.
void three_riichi(TalkTable& t, std::int8_t a, std::int8_t b, std::int8_t c) {
    PlayerState& ps = t.ps();
    ps.reach[1] = ps.reach[2] = ps.reach[3] = 1;
    add_event(ps, 1, a, EV_REACH);
    add_event(ps, 2, b, EV_REACH);
    // One entry is still EV_REACH_FIRST while the other two are EV_REACH, so row 4 has to accept
    // both entry types to find three riichi.
    add_event(ps, 3, c, EV_REACH_FIRST);
}

// Rows 1 and 2 hang on the fresh own riichi and chase_state, row 3 on a riichi answer, row 4 on
// any other discard answer. The state checks matter as much as the spoken row, because chase_state
// and three_reach_said decide whether a later hook may speak.
TEST(TalkOwnTurn, Rows1To4) {
    const auto tumo = [](TalkTable& t) { talk_on_tumo(t.state()); };
    const auto no_win = [](TalkTable& t) { talk_on_draw_no_win(t.state()); };
    // The turns named in the cases fit (69 - left) / 4 in integer division: 50 left gives 19 / 4 =
    // 4, 49 left gives 20 / 4 = 5, and 70 left gives -1 / 4 = 0. Row 3 accepts up to turn 4.
    const auto riichi_at = [](std::int32_t left) {
        return [left](TalkTable& t) { talk_on_own_discard(t.state(), left, REPLY_REACH); };
    };
    const auto discard = [](TalkTable& t) { talk_on_own_discard(t.state(), 70, REPLY_SUTE); };
    // The inner lambda captures want by value because it runs from the case table, long after the
    // outer call has returned.
    const auto chase = [](std::int8_t want) { return [want](TalkTable& t) { EXPECT_EQ(t.ps().chase_state, want); }; };
    const auto three_said = [](std::int8_t want) {
        return [want](TalkTable& t) { EXPECT_EQ(t.ps().three_reach_said, want); };
    };
    // A case holds its name, the setup, the hook call, the expected row and, where state matters,
    // a check of the state left behind.
    const std::vector<Case> cases = {
        {"row 1: self-drawn win on the fresh own riichi", own_fresh_riichi, tumo, ROW1},
        {"row 1: not while chasing (chase_state 1)",
         [](TalkTable& t) {
             own_fresh_riichi(t);
             t.ps().chase_state = 1;
         },
         tumo, NOTHING},
        {"row 1: the own riichi's first go-around is over",
         [](TalkTable& t) {
             // The reach flag is set just as in the fresh case; the entry type alone makes the
             // difference, so testing the flag by itself would wrongly speak row 1.
             t.ps().reach[0] = 1;
             add_event(t.ps(), 0, 6, EV_REACH);
         },
         tumo, NOTHING},
        {"row 1: only another player's fresh riichi", [](TalkTable& t) { add_event(t.ps(), 2, 6, EV_REACH_FIRST); },
         tumo, NOTHING},
        {"row 2: a draw after the refused chase ron",
         [](TalkTable& t) {
             own_fresh_riichi(t);
             // Row 2 needs chase_state 2 and moves it to 3 when it speaks. The two cases below
             // show that a silent call leaves the state as it was, at 2 or at 1.
             t.ps().chase_state = 2;
         },
         no_win, ROW2, chase(3)},
        {"row 2: the own riichi entry is closed",
         [](TalkTable& t) {
             t.ps().reach[0] = 1;
             add_event(t.ps(), 0, 6, EV_REACH);
             t.ps().chase_state = 2;
         },
         no_win, NOTHING, chase(2)},
        {"row 2: chase_state 1",
         [](TalkTable& t) {
             own_fresh_riichi(t);
             t.ps().chase_state = 1;
         },
         no_win, NOTHING, chase(1)},
        {"row 3: riichi at turn 4 (50 left)", [](TalkTable&) {}, riichi_at(50), ROW3},
        {"row 3: not at turn 5 (49 left)", [](TalkTable&) {}, riichi_at(49), NOTHING},
        {"row 3: the turn estimate has no floor (70 left: 0)", [](TalkTable&) {}, riichi_at(70), ROW3},
        {"row 3: stored score 1000 is not above 1000", [](TalkTable& t) { t.ps().score[0] = 1000; }, riichi_at(60),
         NOTHING},
        {"row 3: stored score 1001", [](TalkTable& t) { t.ps().score[0] = 1001; }, riichi_at(60), ROW3},
        {"row 3: not on the module's own streak of three",
         [](TalkTable& t) {
             // Row 3 is blocked by the combination of a streak of three and last_winner 0. The
             // next two cases change one half each, and the row speaks again.
             t.ps().win_streak = 3;
             t.ps().last_winner = 0;
         },
         riichi_at(60), NOTHING},
        {"row 3: another player's streak of three",
         [](TalkTable& t) {
             t.ps().win_streak = 3;
             t.ps().last_winner = 1;
         },
         riichi_at(60), ROW3},
        {"row 3: the module's streak of two",
         [](TalkTable& t) {
             t.ps().win_streak = 2;
             t.ps().last_winner = 0;
         },
         riichi_at(60), ROW3},
        {"row 4: riichi at 5, 6 and 8 discards", [](TalkTable& t) { three_riichi(t, 5, 6, 8); }, discard, ROW4_QUICK,
         three_said(1)},
        {"row 4: riichi at 5, 6 and 9 discards", [](TalkTable& t) { three_riichi(t, 5, 6, 9); }, discard, ROW4_STUCK,
         three_said(1)},
        {"row 4: order of the entries does not matter, call entries do not count",
         [](TalkTable& t) {
             // The wording depends on the spread of the three riichi discard counts: 8 - 5 = 3 is
             // quick, 9 - 5 = 4 is stuck. Here 12 - 9 = 3 is quick, although the largest count is
             // neither first nor last. Counting the pon at 0 or the chi at 30 would widen the
             // spread and give the stuck line.
             add_event(t.ps(), 2, 0, EV_PON);
             three_riichi(t, 9, 12, 10);
             add_event(t.ps(), 1, 30, EV_CHI);
         },
         discard, ROW4_QUICK, three_said(1)},
        {"row 4: once a round",
         [](TalkTable& t) {
             three_riichi(t, 5, 6, 8);
             t.ps().three_reach_said = 1;
         },
         discard, NOTHING, three_said(1)},
        {"row 4: said once when tested twice", [](TalkTable& t) { three_riichi(t, 5, 6, 9); },
         [](TalkTable& t) {
             // The first call speaks and sets three_reach_said, so the identical second call has
             // to stay silent for the single expected row to match.
             talk_on_own_discard(t.state(), 70, REPLY_SUTE);
             talk_on_own_discard(t.state(), 70, REPLY_SUTE);
         },
         ROW4_STUCK, three_said(1)},
        {"row 4: two others in riichi",
         [](TalkTable& t) {
             three_riichi(t, 5, 6, 8);
             // All three history entries remain, but player 2's reach flag is cleared. Row 4
             // therefore depends on the current flags and not on the entries alone, and its
             // once-a-round mark stays unspent.
             t.ps().reach[2] = 0;
         },
         discard, NOTHING, three_said(0)},
        {"row 4: not tested with a riichi answer (row 3 is)", [](TalkTable& t) { three_riichi(t, 5, 6, 8); },
         riichi_at(60), ROW3, three_said(0)},
    };
    run_cases(cases, true);
}

// The rows are tried in the order 5, 6, 7, and a row whose situation applies ends the chain even
// when it says nothing. Several setups make a later row hold on purpose, to prove that it is not
// reached.
TEST(TalkAction, RiichiChainRows5To7) {
    const auto riichi_of = [](std::int32_t p) { return [p](TalkTable& t) { talk_on_riichi(t.state(), p); }; };
    const auto chase = [](std::int8_t want) { return [want](TalkTable& t) { EXPECT_EQ(t.ps().chase_state, want); }; };
    // Round 7, module not the dealer (seat 1, so player 3 deals), player 1 second and far behind.
    const auto last_round = [](std::int32_t seat, std::int32_t s0, std::int32_t s1) {
        return [=](TalkTable& t) {
            g_round = 7;
            // The dealer fits the player p with (seat + p) % 4 == 0: seat 1 makes it player 3,
            // seat 0 the module itself.
            t.ps().seat = seat;
            // Players 2 and 3 stay low so that player 1 is second for any s1 between 14000 and s0.
            // Setups that need another ranking overwrite single scores afterwards.
            set_scores(t.ps(), s0, s1, 14000, 13000);
        };
    };
    const std::vector<Case> cases = {
        {"row 5: another riichi during the fresh own riichi",
         [](TalkTable& t) {
             // Row 5 speaks nothing; its result is chase_state 1, the value that silences row 1 in
             // the test above.
             own_fresh_riichi(t);
             add_event(t.ps(), 2, 7, EV_REACH_FIRST);
             t.ps().reach[2] = 1;
         },
         riichi_of(2), NOTHING, chase(1)},
        {"row 5: the own riichi entry is closed; the chain ends here even so",
         [](TalkTable& t) {
             t.ps().reach[0] = 1;
             add_event(t.ps(), 0, 6, EV_REACH);
             // This streak would satisfy row 7 for player 2, so the silence shows that the
             // module's own riichi stops the chain, even with its entry closed and chase_state
             // left at 0.
             t.ps().win_streak = 3;
             t.ps().last_winner = 2;
         },
         riichi_of(2), NOTHING, chase(0)},
        {"row 6: second place 16001 behind in the last round", last_round(1, 45000, 28999), riichi_of(1), ROW6},
        {"row 6: exactly 16000 behind is not enough", last_round(1, 45000, 29000), riichi_of(1), NOTHING},
        {"row 6: the chain ends at row 6 even when row 7 would hold",
         [=](TalkTable& t) {
             // The gap is 45000 - 29000 = 16000, one short of row 6, while the streak set below
             // would satisfy row 7.
             last_round(1, 45000, 29000)(t);
             t.ps().win_streak = 3;
             t.ps().last_winner = 1;
         },
         riichi_of(1), NOTHING},
        {"row 6: a dealer module needs 19001", last_round(0, 45000, 26000), riichi_of(1), NOTHING},
        {"row 6: a dealer module, 19001 behind", last_round(0, 45000, 25999), riichi_of(1), ROW6},
        {"row 6: third place",
         [=](TalkTable& t) {
             // A gap of 25000 is ample, so the place alone decides: 21000 for player 2 makes
             // player 1 third. In the next case both have 20000, and a shared second place still
             // counts.
             last_round(1, 45000, 20000)(t);
             t.ps().score[2] = 21000;
         },
         riichi_of(1), NOTHING},
        {"row 6: shares second place",
         [=](TalkTable& t) {
             last_round(1, 45000, 20000)(t);
             t.ps().score[2] = 20000;
         },
         riichi_of(1), ROW6},
        {"row 6: not before the last round",
         [=](TalkTable& t) {
             last_round(1, 45000, 20000)(t);
             // This must follow last_round, which sets g_round to 7.
             g_round = 6;
         },
         riichi_of(1), NOTHING},
        {"row 7: the dealer skips row 6 (seat 1: player 3 deals)",
         [=](TalkTable& t) {
             last_round(1, 45000, 14000)(t);
             // Player 3 is now sole second and 25000 behind, enough for row 6. Being the dealer
             // makes the chain pass over that row and go on to row 7.
             t.ps().score[3] = 20000;
             t.ps().win_streak = 3;
             t.ps().last_winner = 3;
         },
         riichi_of(3), ROW7},
        {"row 7: the module's own riichi on its streak of three",
         [](TalkTable& t) {
             t.ps().win_streak = 3;
             t.ps().last_winner = 0;
         },
         riichi_of(0), ROW7},
        {"row 7: streak of three of another player",
         [](TalkTable& t) {
             t.ps().win_streak = 3;
             // The streak has to belong to the player who declares: player 1 won three times, but
             // player 2 calls riichi.
             t.ps().last_winner = 1;
         },
         riichi_of(2), NOTHING},
        {"row 7: streak of two",
         [](TalkTable& t) {
             t.ps().win_streak = 2;
             t.ps().last_winner = 2;
         },
         riichi_of(2), NOTHING},
    };
    run_cases(cases, true);
}

// The hook asks for the tiles left first and for the dora only while the turn is early and the
// round's line is unspent. A first dora thrown by a player not in riichi spends dora_line_done
// even when neither row speaks.
TEST(TalkAction, EarlyDoraRows8And9) {
    const auto discard_of = [](std::int32_t p, std::int32_t tile) {
        return [=](TalkTable& t) { talk_on_other_discard(t.state(), p, tile); };
    };
    const auto done = [](std::int8_t want, std::vector<MjWord> requests) {
        return [=](TalkTable& t) {
            EXPECT_EQ(t.ps().dora_line_done, want);
            std::vector<MjWord> codes;
            // Spoken lines are dropped from the request list, so the same expected lists serve
            // speaking and silent cases. What remains is compared in order.
            for (MjWord c : t.host().codes())
                if (c != HOST_SAY) codes.push_back(c);
            EXPECT_EQ(codes, requests);
        };
    };
    const std::vector<MjWord> both = {HOST_GET_YAMA_LEFT, HOST_GET_DORA};
    const std::vector<MjWord> left_only = {HOST_GET_YAMA_LEFT};
    // The first dora is `tile`; player 1 leads the stored scores.
    const auto dora = [](std::int32_t tile, std::int32_t round) {
        return [=](TalkTable& t) {
            t.host().dora[0] = tile;
            // A second dora that must not count: the case "not the first dora" discards exactly
            // this 5.
            t.host().dora[1] = 5;
            g_round = round;
            set_scores(t.ps(), 25000, 30000, 25000, 20000);
        };
    };
    // Suits take nine indices each, so 8 is a 9, 18 a 1 and 19 a 2; winds start at 27 and dragons
    // at 31. A remainder test alone would not do for row 9: 33 % 9 = 6 and 40 % 9 = 4 both look
    // like middle tiles, hence the cases for an honour and for an index out of range.
    const std::vector<Case> cases = {
        {"row 8: the leader throws a dragon dora in round 6", dora(31, 6), discard_of(1, 31), ROW8, done(1, both)},
        {"row 8: the dealer (seat 1: player 3) throws a terminal dora in round 7", dora(0, 7), discard_of(3, 0), ROW8,
         done(1, both)},
        {"row 8: a middle dora of the second player in round 7 is row 9's", dora(4, 7), discard_of(2, 4), ROW9,
         done(1, both)},
        {"row 9: a middle dora in round 5 from the leader", dora(4, 5), discard_of(1, 4), ROW9, done(1, both)},
        {"row 9: the 2 of a suit is a middle tile", dora(19, 2), discard_of(2, 19), ROW9, done(1, both)},
        {"row 9: not for a terminal (the 9 of the first suit)", dora(8, 2), discard_of(2, 8), NOTHING, done(1, both)},
        {"row 9: not for a terminal (the 1 of the third suit)", dora(18, 2), discard_of(2, 18), NOTHING, done(1, both)},
        {"row 9: not for a wind", dora(27, 2), discard_of(2, 27), NOTHING, done(1, both)},
        {"row 9: not for a dragon in round 5", dora(33, 5), discard_of(1, 33), NOTHING, done(1, both)},
        {"not the first dora", dora(4, 2), discard_of(2, 5), NOTHING, done(0, both)},
        {"the discarder is in riichi",
         [=](TalkTable& t) {
             dora(4, 2)(t);
             // The dora was requested, yet dora_line_done stays 0, so a discard from a player in
             // riichi does not use up the round's line.
             t.ps().reach[2] = 1;
         },
         discard_of(2, 4), NOTHING, done(0, both)},
        {"once a round: no dora asked",
         [=](TalkTable& t) {
             dora(4, 2)(t);
             t.ps().dora_line_done = 1;
         },
         discard_of(2, 4), NOTHING, done(1, left_only)},
        {"turn 3 (57 left): no dora asked",
         [=](TalkTable& t) {
             dora(4, 2)(t);
             // By the same estimate as in row 3, (69 - 57) / 4 = 3 is too late, while 58 left
             // gives 11 / 4 = 2 and still passes.
             t.host().yama_left = 57;
         },
         discard_of(2, 4), NOTHING, done(0, left_only)},
        {"turn 2 (58 left)",
         [=](TalkTable& t) {
             dora(4, 2)(t);
             t.host().yama_left = 58;
         },
         discard_of(2, 4), ROW9, done(1, both)},
        {"a tile index outside 0..33 is no middle tile", dora(40, 2), discard_of(2, 40), NOTHING, done(1, both)},
    };
    run_cases(cases, true);
}

// Row 10 needs a chi from a player who is third or last and strictly below the module. Player 3
// with 25000 against 30000 is refused when second, and a third place level at 20000 is refused as
// well.
TEST(TalkAction, ChiPastTheOwnFreshRiichiRow10) {
    // The action word combines a call bit with a low part, so the hook has to test the chi bits as
    // a mask and not compare the whole value.
    const auto call = [](std::int32_t p, std::int32_t act) {
        return [=](TalkTable& t) { talk_on_call_past_own_riichi(t.state(), p, act); };
    };
    const auto scores = [](std::int32_t s0, std::int32_t s1, std::int32_t s2, std::int32_t s3) {
        return [=](TalkTable& t) { set_scores(t.ps(), s0, s1, s2, s3); };
    };
    const std::vector<Case> cases = {
        {"third and behind the module", scores(30000, 35000, 20000, 25000), call(3, ACT_CHI_LOW | 5), ROW10},
        {"last", scores(30000, 35000, 20000, 15000), call(3, ACT_CHI_MID | 5), ROW10},
        {"any chi bit", scores(30000, 35000, 20000, 15000), call(3, ACT_CHI_HIGH | 5), ROW10},
        {"a pon is no chi", scores(30000, 35000, 20000, 15000), call(1, ACT_PON | 5), NOTHING},
        {"second", scores(30000, 20000, 15000, 25000), call(3, ACT_CHI_LOW | 5), NOTHING},
        {"third but level with the module", scores(20000, 35000, 30000, 20000), call(3, ACT_CHI_LOW | 5), NOTHING},
    };
    run_cases(cases, true);
}

}  // namespace
