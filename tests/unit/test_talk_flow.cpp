// Table talk through the export: the lines' bytes, the riichi chase and other rows where the order of
// the flow matters, and a round played twice to show that the talk never changes a decision.
#include "talk_test_support.h"

namespace {

using namespace talktest;
using scripted::make_tehai;

// 2 3 4 5 6 7 8 (first suit) | 4 4 (second suit) | 3 4 5 6 (third suit).
HostTehai plain_hand() { return make_tehai({1, 2, 3, 4, 5, 6, 7, 12, 12, 20, 21, 22, 23}); }

// Takes ints because values such as 0x82 can't be listed as char where char is signed: that would
// be a narrowing conversion. The cast below turns them into the raw byte.
std::string bytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s += static_cast<char>(v);
    return s;
}

// Compares raw bytes, since a line saved in another encoding could look right in an editor and
// still reach the host wrong.
TEST(TalkBytes, LinesAreCodePage932) {
    struct ByteCase {
        const char* name;
        std::function<void(TalkTable&)> act;
        // Index into the lines said by the one call, for rows that speak several. Row 28 checks
        // its third line, so 2.
        int line;
        std::string want;
    };
    const std::vector<ByteCase> cases = {
        {"row 6, wave dash 81 60",
         [](TalkTable& t) {
             g_round = 7;
             set_scores(t.ps(), 45000, 20000, 14000, 13000);
             talk_on_riichi(t.state(), 1);
         },
         0, bytes({0x82, 0xD3, 0x81, 0x60, 0x82, 0xF1})},
        {"row 22, wave dash 81 60",
         [](TalkTable& t) {
             t.ps().win_streak = 4;
             talk_on_win_streak(t.state(), 2);
         },
         0, bytes({0x82, 0xC8, 0x81, 0x60, 0x82, 0xF1, 0x82, 0xA9})},
        {"row 36, two ellipses 81 63",
         [](TalkTable& t) {
             t.ps().dealt_in = 1;
             const std::int32_t d[4] = {-1000, 1000, 0, 0};
             talk_on_round_loss(t.state(), d);
         },
         0, bytes({0x83, 0x4E, 0x83, 0x62, 0x81, 0x63, 0x81, 0x63})},
        {"row 14, ellipsis 81 63 and a wide exclamation mark",
         [](TalkTable& t) {
             t.ps().reach[1] = 1;
             talk_on_call(t.state(), Haipai{}, 4);
         },
         0, bytes({0x82, 0xB3, 0x82, 0xA0, 0x82, 0xB3, 0x82, 0xA0, 0x95, 0xC0, 0x82, 0xD4,
                   0x82, 0xE6, 0x95, 0xC0, 0x82, 0xD4, 0x82, 0xBA, 0x81, 0x63, 0x81, 0x49})},
        {"row 41, wide space 81 40",
         [](TalkTable& t) {
             // The loss is larger than the stored score: 500 - 1000 = -500.
             t.ps().score[0] = 500;
             t.ps().seat = 2;
             const std::int32_t d[4] = {-1000, 1000, 0, 0};
             talk_on_round_loss(t.state(), d);
         },
         0,
         bytes({0x82, 0xA0, 0x81, 0x5B, 0x82, 0xA0, 0x81, 0x40, 0x82, 0xDD, 0x82, 0xF1, 0x82, 0xC8, 0x89, 0x5E, 0x82,
                0xAA})},
        {"row 28, a formatted line with a wide space",
         [](TalkTable& t) {
             // The payments are 6000 twice and 12000 once, 24000 together; the expected line names
             // the two different amounts, 6000 and 12000.
             const std::int32_t d[4] = {24000, -6000, -6000, -12000};
             talk_on_round_gain(t.state(), d);
         },
         2, bytes({'6', '0', '0', '0', 0x81, 0x40, '1', '2', '0', '0', '0', 0x82, 0xC1, 0x83, 0x58})},
        {"row 23, ASCII digits",
         [](TalkTable& t) {
             t.ps().ron_win = 1;
             const std::int32_t d[4] = {1000, -1000, 0, 0};
             talk_on_round_gain(t.state(), d);
         },
         0, bytes({'1',  '0',  '0',  '0',  0x93, 0x5F, 0x82, 0xC5, 0x82, 0xB2,
                   0x82, 0xC1, 0x82, 0xB3, 0x82, 0xF1, 0x82, 0xC5, 0x82, 0xB7})},
    };
    for (const ByteCase& c : cases) {
        // A new table for each case keeps flags set by one line from silencing the next.
        TalkTable t;
        settle(t);
        c.act(t);
        // Must be an ASSERT because the next statement indexes said. It leaves the whole test, so
        // cases after a missing line don't run.
        ASSERT_GT(static_cast<int>(t.host().said.size()), c.line) << c.name;
        const std::string& got = t.host().said[c.line];
        // The comparison is on the bytes; to_utf8 serves just to make the message readable.
        EXPECT_EQ(got, c.want) << c.name << ": " << to_utf8(got) << " vs " << to_utf8(c.want);
    }
}

// The module seat 1 with the plain hand; the riichi answer on the first draw and its declaration.
void own_riichi(TalkTable& t) {
    t.table.engine.answer = 13;  // code 13 = tile index 2, position 1
    // Makes the engine choose riichi for this one decision. It is set back to 0 after the draw so
    // that later draws get plain discards.
    t.table.engine.reach_turn_out = AGENT_TURN;
    // The low byte is the position in the hand and 0x200 marks the riichi: position 1 of the plain
    // hand is tile 2, the tile declared below. The same answer without riichi gives 0x101.
    EXPECT_EQ(t.table.own_turn(8), 0x201);
    t.table.engine.reach_turn_out = 0;
    EXPECT_EQ(t.table.action(0, ACT_REACH | 2), REPLY_PASS);
}

// Follows chase_state through a whole round: another player's riichi after the module's own sets
// it to 1, the refused ron says row 12 and makes it 2, the next own draw says row 2 and makes it
// 3, where it goes quiet. The steps build on one another and can't be reordered.
TEST(TalkFlow, RiichiChase) {
    TalkTable t;
    t.host().tehai[0] = plain_hand();
    t.table.start_round(1, 2);
    own_riichi(t);
    expect_said(t.host(), ROW3, "the riichi at turn 0");

    // The log is cleared before each step so that expect_said sees the lines of that step alone.
    t.host().clear_log();
    EXPECT_EQ(t.table.action(2, ACT_REACH | 30), REPLY_PASS);
    EXPECT_EQ(t.ps().chase_state, 1);
    expect_said(t.host(), NOTHING, "row 5 says nothing");

    t.host().clear_log();
    // Makes tile 9 one of the module's waits. can_win stays unset, so the discard of 9 leads to a
    // ron the host turns down.
    t.host().machi[9] = 1;
    EXPECT_EQ(t.table.action(3, ACT_SUTE | 9), REPLY_PASS) << "the host refuses the ron";
    expect_said(t.host(), ROW12, "the refused chase ron");
    EXPECT_EQ(t.ps().chase_state, 2);
    // Passing up the wait while in riichi also leaves the module furiten.
    EXPECT_EQ(t.ps().furiten, 1);

    t.host().clear_log();
    t.host().machi[9] = 0;
    // 0x10D is a discard of position 13, the tile just drawn, since the hand fills positions 0 to
    // 12. After riichi that is the expected play.
    EXPECT_EQ(t.table.own_turn(15), 0x10D);
    expect_said(t.host(), ROW2, "the next draw");
    EXPECT_EQ(t.ps().chase_state, 3);

    t.host().clear_log();
    EXPECT_EQ(t.table.own_turn(16), 0x10D);
    expect_said(t.host(), NOTHING, "once");
}

// Runs the same win twice. With no other riichi it says row 1; a second riichi puts the chase in
// state 1, and the same win is silent.
TEST(TalkFlow, SelfDrawnWinOnTheFreshRiichi) {
    for (const bool chased : {false, true}) {
        TalkTable t;
        t.host().tehai[0] = plain_hand();
        t.table.start_round(1, 2);
        own_riichi(t);
        if (chased) {
            EXPECT_EQ(t.table.action(2, ACT_REACH | 30), REPLY_PASS);
        }
        t.host().clear_log();
        // Both answers are needed for a win: the tile must be a wait and the host must allow it.
        t.host().machi[9] = 1;
        t.host().can_win = 1;
        EXPECT_EQ(t.table.own_turn(9), REPLY_TUMO);
        expect_said(t.host(), chased ? NOTHING : ROW1, chased ? "chase_state 1" : "no other riichi");
        if (!chased) {
            EXPECT_EQ(t.host().codes().back(), HOST_SAY) << "the lines come last, before the answer";
        }
    }
}

// The refusal comes before any other riichi, so the chase goes from 0 straight to 3. State 3 lasts
// for the round: neither the later riichi nor a second refused ron brings a line back.
TEST(TalkFlow, RefusedRonFromChaseStateZeroClosesTheChase) {
    TalkTable t;
    t.host().tehai[0] = plain_hand();
    t.table.start_round(1, 2);
    own_riichi(t);
    t.host().machi[9] = 1;
    EXPECT_EQ(t.table.action(3, ACT_SUTE | 9), REPLY_PASS);
    EXPECT_EQ(t.ps().chase_state, 3);
    t.host().clear_log();
    EXPECT_EQ(t.table.action(2, ACT_REACH | 30), REPLY_PASS);
    EXPECT_EQ(t.ps().chase_state, 3) << "row 5 cannot start a chase later in the round";
    EXPECT_EQ(t.table.action(1, ACT_SUTE | 9), REPLY_PASS);
    t.host().machi[9] = 0;
    EXPECT_EQ(t.table.own_turn(15), 0x10D);
    expect_said(t.host(), NOTHING, "no chase lines");
}

TEST(TalkFlow, ThreeRiichiOnceARound) {
    TalkTable t;
    t.host().tehai[0] = plain_hand();
    t.table.start_round(1, 2);
    // Indexed by player; entry 0 is the module and is not read, as the loop starts at 1.
    const std::int32_t discards[4] = {0, 5, 6, 8};
    for (std::int32_t p = 1; p <= 3; ++p) {
        // The count must be in place before the riichi is reported, since the line depends on how
        // early the declarations came.
        t.host().sute_count[p] = discards[p];
        EXPECT_EQ(t.table.action(p, ACT_REACH | 30), REPLY_PASS);
        EXPECT_EQ(t.table.action(p, ACT_SUTE | 31), REPLY_PASS) << "the riichi's next discard";
    }
    t.host().clear_log();
    // reach_turn_out is left alone here, so the module answers with the ordinary discard 0x101 and
    // the line is not about a riichi of its own.
    t.table.engine.answer = 13;
    EXPECT_EQ(t.table.own_turn(8), 0x101);
    expect_said(t.host(), ROW4_QUICK, "riichi at 5, 6 and 8 discards");
    t.host().clear_log();
    EXPECT_EQ(t.table.own_turn(9), 0x101);
    expect_said(t.host(), NOTHING, "never again in that round");
}

TEST(TalkFlow, ChiPastTheOwnFreshRiichi) {
    TalkTable t;
    t.host().tehai[0] = plain_hand();
    t.host().score[0] = 30000;
    t.host().score[1] = 35000;
    t.host().score[2] = 20000;
    t.host().score[3] = 25000;
    t.table.start_round(1, 2);
    own_riichi(t);
    t.host().clear_log();
    EXPECT_EQ(t.table.action(3, ACT_CHI_LOW | 9), REPLY_PASS);
    expect_said(t.host(), ROW10, "the third player's chi");
    // The chi turns the module's entry from fresh to plain EV_REACH. That is why the second chi,
    // by the same player, gets no line.
    EXPECT_EQ(t.ps().events[0].kind, EV_REACH);
    t.host().clear_log();
    EXPECT_EQ(t.table.action(3, ACT_CHI_LOW | 18), REPLY_PASS);
    expect_said(t.host(), NOTHING, "the own riichi entry is closed");
}

TEST(TalkFlow, EarlyDoraIsAskedBeforeTheClaim) {
    TalkTable t;
    t.host().tehai[0] = plain_hand();
    t.host().dora[0] = 4;
    t.table.start_round(1, 2);
    EXPECT_EQ(t.table.action(2, ACT_SUTE | 4), REPLY_PASS);
    expect_said(t.host(), ROW9, "a middle dora");
    const std::vector<MjWord> codes = t.host().codes();
    // Takes the first five requests; the discard must have caused at least that many. HOST_SAY
    // standing before HOST_GET_TEHAI shows that the line is spoken before the claim looks at the
    // hand.
    const std::vector<MjWord> head(codes.begin(), codes.begin() + 5);
    EXPECT_EQ(head, (std::vector<MjWord>{HOST_GET_SUTE, HOST_GET_YAMA_LEFT, HOST_GET_DORA, HOST_SAY, HOST_GET_TEHAI}));

    t.host().clear_log();
    EXPECT_EQ(t.table.action(1, ACT_SUTE | 4), REPLY_PASS);
    expect_said(t.host(), NOTHING, "once a round");
    const std::vector<MjWord> again = t.host().codes();
    // The dora is not requested again: once the line has been said, the check stops after the
    // tiles left.
    EXPECT_EQ(std::vector<MjWord>(again.begin(), again.begin() + 3),
              (std::vector<MjWord>{HOST_GET_SUTE, HOST_GET_YAMA_LEFT, HOST_GET_TEHAI}));
}

TEST(TalkFlow, DealerStreakLineSeesTheOldScores) {
    TalkTable t;
    t.host().tehai[0] = plain_hand();
    t.host().score[0] = 50000;
    t.host().score[1] = 40000;
    t.host().score[2] = 35000;
    t.host().score[3] = 39000;
    t.table.send(MSG_GAME_START);
    // Six round starts with the module as dealer give a streak of 5, because the first deal counts
    // as 0.
    for (int k = 0; k < 6; ++k) t.table.send(MSG_ROUND_START, 0, 0);
    EXPECT_EQ(t.ps().dealer_streak, 5);
    // From now on the host would report level scores. If the new round fetched them first, the
    // line would be judged by 25000 all round instead of the module's 50000.
    for (std::int32_t& s : t.host().score) s = 25000;
    t.host().clear_log();
    // The second argument is 0 while the module deals, so 1 ends the streak.
    t.table.send(MSG_ROUND_START, 1, 1);
    expect_said(t.host(), ROW17, "a streak of six ends");
    const std::vector<MjWord> codes = t.host().codes();
    EXPECT_EQ(codes.back(), HOST_GET_SCORE) << "the scores are fetched after the line";
    EXPECT_EQ(t.ps().dealer_streak, -1);
}

TEST(TalkFlow, RepeatLineAtTheNextRoundStart) {
    TalkTable t;
    t.host().tehai[0] = plain_hand();
    t.table.start_round(0, 0);
    // The host must report the repeat before the round ends, because that is when repeat_line is
    // set.
    t.host().repeat_count = 1;
    const std::int32_t d[4] = {12000, -4000, -4000, -4000};
    // The score changes travel as a pointer packed in a message word, so the array has to stay
    // alive until send returns.
    t.table.send(MSG_ROUND_END, 1, reinterpret_cast<MjWord>(d));
    EXPECT_EQ(t.ps().repeat_line, 1);
    t.host().clear_log();
    t.table.send(MSG_ROUND_START, 0, 0);
    expect_said(t.host(), ROW18, "the round after");
    // Cleared as the line is said, which is why the second round start is silent.
    EXPECT_EQ(t.ps().repeat_line, 0);
    t.host().clear_log();
    t.table.send(MSG_ROUND_START, 0, 0);
    expect_said(t.host(), NOTHING, "only once");
}

// The next-dealer line of one round's end holds back row 20 at the following start, and the flag
// is dropped there. A flag left standing would silence row 20 for later rounds as well.
TEST(TalkFlow, NextDealerLineBlocksTheScoreShiftOnlyOnce) {
    TalkTable t;
    t.host().tehai[0] = plain_hand();
    const auto scores = [&t](std::int32_t s0, std::int32_t s1, std::int32_t s2, std::int32_t s3) {
        t.host().score[0] = s0;
        t.host().score[1] = s1;
        t.host().score[2] = s2;
        t.host().score[3] = s3;
    };
    scores(25000, 30000, 25000, 20000);
    t.table.start_round(1, 3);
    const std::int32_t d[4] = {-3000, 0, 3000, 0};
    t.table.send(MSG_ROUND_END, 1, reinterpret_cast<MjWord>(d));
    expect_said(t.host(), ROW40, "the module deals next");
    t.host().clear_log();

    scores(22000, 12000, 33000, 33000);  // row 20 would hold but for the next-dealer line
    t.table.send(MSG_ROUND_START, 4, 0);
    expect_said(t.host(), NOTHING, "blocked");
    EXPECT_EQ(t.ps().next_dealer_said, 0);
    t.host().clear_log();

    scores(21000, 40000, 20000, 36000);
    t.table.send(MSG_ROUND_START, 5, 3);
    expect_said(t.host(), ROW20, "the next round start");
}

// One scripted game of two rounds; `talky` picks the host's answers that only the talk reads (the
// scores, the deposits, the repeat count, the winner's hand and waits, the answer to HOST_SAY).
struct Played {
    std::vector<MjWord> replies;
    // One text per step with the engine's call count and inputs, so a failed comparison prints
    // something readable.
    std::vector<std::string> engine_inputs;
    std::vector<MjWord> requests;  // codes without the talk's own
    std::vector<std::string> said;
    PlayerState end;
};

// Plays the same script in both modes; the branches below differ only in answers that the talk
// alone reads. A new host answer that influences play belongs outside them.
Played play(bool talky) {
    TalkTable t;
    scripted::Host& h = t.host();
    scripted::Engine& e = t.table.engine;
    Played out;
    h.tehai[0] = plain_hand();
    h.dora[0] = 4;
    if (talky) {
        const std::int32_t s[4] = {30000, 20000, 25000, 25000};
        std::memcpy(h.score, s, sizeof s);
        h.tehai[2] = make_tehai({0, 0, 1, 1, 9, 10, 11, 18, 19, 20, 29, 29, 29});
        t.winner_machi[0] = t.winner_machi[1] = 1;
    } else {
        h.deposits = 3;
        h.repeat_count = 2;
        t.say_answer = -1;
    }
    const auto record = [&](MjWord reply) {
        // Each step has to go through record. The call count in the text reveals even an extra
        // engine call that changes no input.
        out.replies.push_back(reply);
        std::string in = std::to_string(e.calls) + ":" + scripted::show(e.haipai) + " w" + std::to_string(e.wall) +
                         " d" + std::to_string(e.draws);
        for (int i = 1; i < 50; ++i) in += " " + std::to_string(e.mei[i]);
        for (int i = 1; i <= 15; ++i) in += " s" + std::to_string(e.safety[i]);
        out.engine_inputs.push_back(in);
    };
    const std::int32_t win[4] = {1000, -1000, 0, 0};
    const std::int32_t loss[4] = {-8000, 0, 8000, 0};

    record(t.table.send(MSG_GAME_START));
    record(t.table.send(MSG_ROUND_START, 2, 1));
    record(t.table.action(1, ACT_SUTE | 4));
    e.answer = 13;
    e.reach_turn_out = AGENT_TURN;
    record(t.table.own_turn(8));
    e.reach_turn_out = 0;
    record(t.table.action(0, ACT_REACH | 2));
    record(t.table.action(2, ACT_REACH | 30));
    h.machi[16] = 1;
    h.can_win = 1;
    record(t.table.action(1, ACT_SUTE | 16));
    record(t.table.send(MSG_ROUND_END, 1, reinterpret_cast<MjWord>(win)));

    h.tehai[0] = make_tehai({1, 2, 3, 4, 5, 6, 7, 12, 12, 20, 21, 30, 30});
    // Undoes the win of the first round, so that the second one is decided by the engine.
    h.machi[16] = 0;
    h.can_win = 0;
    record(t.table.send(MSG_ROUND_START, 3, 2));
    e.answer = 400 + 12;  // pon, then the 2 of the first suit (tile index 1)
    record(t.table.action(3, ACT_SUTE | 30));
    record(t.table.own_turn(40));
    e.answer = 5;
    record(t.table.action(0, ACT_PON | 30, 3));
    record(t.table.action(2, ACT_SUTE | 5));
    record(t.table.action(2, ACT_RON | 7, 0));
    record(t.table.send(MSG_ROUND_END, 1, reinterpret_cast<MjWord>(loss)));
    record(t.table.send(MSG_GAME_END, 0));

    for (const scripted::Request& r : h.requests) {
        // Hand and wait requests with p1 other than 0 concern other players and are made for the
        // talk. Those with p1 equal to 0 concern the module itself and stay in the comparison.
        const bool talk_only = r.code == HOST_SAY || r.code == HOST_GET_DEPOSITS || r.code == HOST_GET_REPEAT_COUNT ||
                               ((r.code == HOST_GET_TEHAI || r.code == HOST_GET_MACHI) && r.p1 != 0);
        if (!talk_only) out.requests.push_back(r.code);
    }
    out.said = h.said;
    // The record is later compared byte by byte, so a field that may differ between the two games
    // has to be levelled below.
    std::memcpy(&out.end, t.state(), sizeof out.end);
    // What may differ: the scores, the talk flags and the repeat line.
    for (int k = 0; k < 4; ++k) out.end.score[k] = out.end.prev_score[k] = 0;
    // Overwrites the talk flags with those of an empty record in both games, which takes them out
    // of the comparison.
    copy_talk_flags(PlayerState{}, out.end);
    out.end.repeat_line = 0;
    return out;
}

TEST(TalkFlow, TalkNeverChangesADecision) {
    const Played talky = play(true);
    const Played quiet = play(false);
    // Guards the test itself: if both games said the same, the equal decisions below would prove
    // nothing.
    EXPECT_NE(talky.said, quiet.said) << "the two games talk differently";
    EXPECT_GT(talky.said.size(), quiet.said.size());
    EXPECT_EQ(talky.replies, quiet.replies);
    EXPECT_EQ(talky.engine_inputs, quiet.engine_inputs);
    EXPECT_EQ(talky.requests, quiet.requests);
    EXPECT_EQ(std::memcmp(&talky.end, &quiet.end, sizeof(PlayerState)), 0) << "the record at game end";
    // The indexes count the record calls from 0: 6 is the discard of tile 16, 9 the discard of
    // tile 30 and 10 the turn after the pon. A step added earlier in the script shifts them. They
    // also make sure that both a ron and a pon really took place.
    EXPECT_EQ(talky.replies[6], REPLY_RON);
    EXPECT_EQ(talky.replies[9], REPLY_PON);
    EXPECT_EQ(talky.replies[10], 0x100) << "the planned discard at position 0";
}

}  // namespace
