// Table talk of the claim decision: rows 11 to 16, called at their hooks.
#include "talk_test_support.h"

namespace {

using namespace talktest;

// The claim's hand record as the talk reads it: own wind, round wind and melds.
Haipai claim_hand(std::int8_t own_wind, std::int8_t round_wind, std::int8_t melds) {
    // Starts from all zeros, so the three fields set below are the only ones a talk line could
    // react to.
    Haipai h = {};
    h[HP_OWN_WIND] = own_wind;
    h[HP_ROUND_WIND] = round_wind;
    h[HP_MELD_COUNT] = melds;
    return h;
}

// Row 11 needs four things at once: the module in riichi, a riichi of the discarder still marked
// EV_REACH_FIRST, a stored score of at least 1000, and the ron itself. The silent cases take one
// of these away. Row 12 depends on chase_state alone.
TEST(TalkClaim, RonRows11And12) {
    // The helpers return closures that run later, inside run_cases, so they capture their
    // arguments by value; a reference would dangle by then.
    const auto ron_from = [](std::int32_t p) { return [p](TalkTable& t) { talk_on_ron(t.state(), p); }; };
    const auto refused = [](TalkTable& t) { talk_on_ron_refused(t.state()); };
    // Seat 0 is the module. Its own riichi is entered as EV_REACH, already past the first
    // go-around, so p's entry is the single fresh one and the row can't be set off by the
    // module's.
    const auto fresh_riichi_of = [](std::int8_t p) {
        return [p](TalkTable& t) {
            t.ps().reach[0] = 1;
            t.ps().reach[p] = 1;
            add_event(t.ps(), 0, 4, EV_REACH);
            add_event(t.ps(), p, 7, EV_REACH_FIRST);
        };
    };
    // The flag must follow the line: 1 when row 11 was said, still 0 when it stayed silent.
    const auto said_flag = [](std::int8_t want) {
        return [want](TalkTable& t) { EXPECT_EQ(t.ps().reach_ron_said, want); };
    };
    const auto chase_from = [](std::int8_t state) { return [state](TalkTable& t) { t.ps().chase_state = state; }; };
    // A refused ron moves the chase on from whatever state it finds: 1 goes to 2 with the line,
    // while 0, 2 and 3 end at 3 in silence.
    const auto chase = [](std::int8_t want) { return [want](TalkTable& t) { EXPECT_EQ(t.ps().chase_state, want); }; };
    const std::vector<Case> cases = {
        {"row 11: ron on a fresh riichi while in riichi", fresh_riichi_of(2), ron_from(2), ROW11, said_flag(1)},
        {"row 11: stored score exactly 1000",
         [=](TalkTable& t) {
             fresh_riichi_of(2)(t);
             // 1000 is the lowest stored score that still lets the line through; the next case
             // uses 999.
             t.ps().score[0] = 1000;
         },
         ron_from(2), ROW11, said_flag(1)},
        {"row 11: stored score 999",
         [=](TalkTable& t) {
             fresh_riichi_of(2)(t);
             t.ps().score[0] = 999;
         },
         ron_from(2), NOTHING, said_flag(0)},
        {"row 11: the module is not in riichi",
         [=](TalkTable& t) {
             fresh_riichi_of(2)(t);
             // Has to come after fresh_riichi_of, which sets this flag to 1.
             t.ps().reach[0] = 0;
         },
         ron_from(2), NOTHING, said_flag(0)},
        {"row 11: the fresh riichi is another player's", fresh_riichi_of(3), ron_from(2), NOTHING, said_flag(0)},
        {"row 11: the discarder's riichi is past its first go-around",
         [](TalkTable& t) {
             // Both players are in riichi as in the speaking case, but the discarder's entry is
             // EV_REACH, so the flags alone are not enough.
             t.ps().reach[0] = t.ps().reach[2] = 1;
             add_event(t.ps(), 2, 7, EV_REACH);
         },
         ron_from(2), NOTHING, said_flag(0)},
        {"row 12: the chase ron that may not be taken", chase_from(1), refused, ROW12, chase(2)},
        {"row 12: from 0 nothing is said and the chase is closed", chase_from(0), refused, NOTHING, chase(3)},
        {"row 12: from 2", chase_from(2), refused, NOTHING, chase(3)},
        {"row 12: from 3", chase_from(3), refused, NOTHING, chase(3)},
    };
    run_cases(cases, true);
}

// Tile numbers of the winds are 26 plus the wind: East 27, South 28, West 29, North 30. With own
// wind 2 and round wind 1, tiles 28 and 27 are ruled out and 29 and 30 are guests. The last two
// cases swap the winds to show that both are read from the hand record.
TEST(TalkClaim, GuestWindPonRow13) {
    // Seat 1 in the first wind: own wind South (42), round wind East (41).
    const auto pon = [](std::int32_t tile, std::int8_t melds = 0) {
        return [=](TalkTable& t) { talk_on_pon(t.state(), claim_hand(2, 1, melds), tile); };
    };
    // Row 13 raises claim_mood from 0 to 1. Both 1 and 2 block it and stay as they are.
    const auto mood = [](std::int8_t want) { return [want](TalkTable& t) { EXPECT_EQ(t.ps().claim_mood, want); }; };
    const auto none = [](TalkTable&) {};
    const std::vector<Case> cases = {
        {"North", none, pon(30), ROW13, mood(1)},
        {"West", none, pon(29), ROW13, mood(1)},
        {"South is the own wind", none, pon(28), NOTHING, mood(0)},
        {"East is the round wind", none, pon(27), NOTHING, mood(0)},
        {"a dragon is no wind", none, pon(31), NOTHING, mood(0)},
        {"a number tile", none, pon(4), NOTHING, mood(0)},
        {"with a meld already", none, pon(30, 1), NOTHING, mood(0)},
        {"once", [](TalkTable& t) { t.ps().claim_mood = 1; }, pon(30), NOTHING, mood(1)},
        {"after the call-everything line", [](TalkTable& t) { t.ps().claim_mood = 2; }, pon(30), NOTHING, mood(2)},
        {"the round wind of the second wind (South) is no guest", none,
         [](TalkTable& t) { talk_on_pon(t.state(), claim_hand(1, 2, 0), 28); }, NOTHING, mood(0)},
        {"East is a guest wind for South in the second wind", none,
         [](TalkTable& t) { talk_on_pon(t.state(), claim_hand(2, 2, 0), 27); }, ROW13, mood(1)},
    };
    run_cases(cases, true);
}

// The rows are tried in order and the first that holds ends the search. Row 14 also closes the
// other two once it has been said earlier in the round.
TEST(TalkClaim, CallRows14To16) {
    const auto call = [](std::int32_t tile, std::int8_t melds = 0) {
        return [=](TalkTable& t) { talk_on_call(t.state(), claim_hand(2, 1, melds), tile); };
    };
    // Module behind, early in the round (58 left: turn 2).
    const auto behind = [](TalkTable& t) {
        // 20000 against a best of 30000 puts the module behind, as row 16 needs. Cases call this
        // first and then change what they are about.
        set_scores(t.ps(), 20000, 30000, 25000, 25000);
        t.host().yama_left = 58;
    };
    // asked is the exact list of host requests apart from the spoken lines. It shows how far the
    // tests got, which silence alone can't.
    const auto flags = [](std::int8_t line_up, std::int8_t mood, std::int8_t move, std::vector<MjWord> asked) {
        return [=](TalkTable& t) {
            EXPECT_EQ(t.ps().line_up_said, line_up);
            EXPECT_EQ(t.ps().claim_mood, mood);
            EXPECT_EQ(t.ps().move_hand_said, move);
            std::vector<MjWord> codes;
            // HOST_SAY is left out because the spoken lines are compared separately, through the
            // expected row.
            for (MjWord c : t.host().codes())
                if (c != HOST_SAY) codes.push_back(c);
            EXPECT_EQ(codes, asked);
        };
    };
    // The tiles left are requested once the cheaper conditions hold: a number tile, no meld, row
    // 16 not yet said. The case with a shared top score still asks, so the request doesn't wait
    // for the score test.
    const std::vector<MjWord> left = {HOST_GET_YAMA_LEFT};
    const std::vector<MjWord> nothing_asked = {};
    const std::vector<Case> cases = {
        {"row 14: a call while another player is in riichi",
         [=](TalkTable& t) {
             behind(t);
             t.ps().reach[3] = 1;
         },
         call(4), ROW14, flags(1, 0, 0, nothing_asked)},
        {"row 14 blocks rows 15 and 16 in that call",
         [=](TalkTable& t) {
             behind(t);
             t.ps().reach[2] = 1;
             // Would suit row 15 with this number tile; the mood staying at 1 shows that row 15
             // was not reached.
             t.ps().claim_mood = 1;
         },
         call(4), ROW14, flags(1, 1, 0, nothing_asked)},
        {"row 14 once; a line said before blocks rows 15 and 16",
         [=](TalkTable& t) {
             behind(t);
             t.ps().reach[2] = 1;
             t.ps().line_up_said = 1;
             t.ps().claim_mood = 1;
         },
         call(4), NOTHING, flags(1, 1, 0, nothing_asked)},
        {"row 14: the module's own riichi does not count",
         [=](TalkTable& t) {
             behind(t);
             t.ps().reach[0] = 1;
             // Keeps row 16 quiet, so that the silence tells something about row 14.
             t.ps().move_hand_said = 1;
         },
         call(4), NOTHING, flags(0, 0, 1, nothing_asked)},
        {"row 15: a number tile after the guest-wind pon",
         [=](TalkTable& t) {
             behind(t);
             // Row 15 moves the mood from 1 to 2. The meld passed with the call would stop row 16
             // but not this row.
             t.ps().claim_mood = 1;
         },
         call(4, 1), ROW15, flags(0, 2, 0, nothing_asked)},
        {"row 15 holds: row 16 is not tested",
         [=](TalkTable& t) {
             behind(t);
             // Here the hand has no meld and tile 22 is a number, so row 16 would qualify too; the
             // empty request list proves it was skipped.
             t.ps().claim_mood = 1;
         },
         call(22), ROW15, flags(0, 2, 0, nothing_asked)},
        {"row 15: an honour fails it, and row 16 too",
         [=](TalkTable& t) {
             behind(t);
             t.ps().claim_mood = 1;
         },
         call(31), NOTHING, flags(0, 1, 0, nothing_asked)},
        {"row 16: an early call from behind", behind, call(4), ROW16, flags(0, 0, 1, left)},
        {"row 16: after the call-everything line",
         [=](TalkTable& t) {
             behind(t);
             // Mood 2 rules out row 15 but not row 16, which leaves the mood alone.
             t.ps().claim_mood = 2;
         },
         call(9), ROW16, flags(0, 2, 1, left)},
        {"row 16: turn 3 (54 left)",
         [=](TalkTable& t) {
             behind(t);
             // 54 is the last count that passes; the next case has 53 and differs in nothing else.
             t.host().yama_left = 54;
         },
         call(4), ROW16, flags(0, 0, 1, left)},
        {"row 16: turn 4 (53 left)",
         [=](TalkTable& t) {
             behind(t);
             t.host().yama_left = 53;
         },
         call(4), NOTHING, flags(0, 0, 0, left)},
        {"row 16: sharing the top is top",
         [=](TalkTable& t) {
             behind(t);
             // Equal to the best score is not behind, so the row needs someone strictly ahead.
             set_scores(t.ps(), 30000, 30000, 20000, 20000);
         },
         call(4), NOTHING, flags(0, 0, 0, left)},
        {"row 16: with a meld the tiles left are not asked", behind, call(4, 1), NOTHING,
         flags(0, 0, 0, nothing_asked)},
        {"row 16: an honour", behind, call(27), NOTHING, flags(0, 0, 0, nothing_asked)},
        {"row 16: once",
         [=](TalkTable& t) {
             behind(t);
             t.ps().move_hand_said = 1;
         },
         call(4), NOTHING, flags(0, 0, 1, nothing_asked)},
    };
    run_cases(cases, true);
}

}  // namespace
