// Engine entry on an own draw, driven with scripted routines: the order of its steps, the riichi
// comparison with its printed trace, the closing rules and the tuning record on every path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "choose_sute_support.h"
#include "engine/choose_sute.h"
#include "engine/choose_sute_calls.h"
#include "engine/engine_param.h"

namespace {

using namespace entry_test;

// Holds the arguments of one engine call on an own draw. The flag with_safety decides whether the
// engine gets the safety table or a null pointer, which is a different input from a table of
// zeros.
struct Position {
    Haipai haipai;
    DoraList dora;
    MeiTable mei;
    SuteTable sute;
    SafetyScore safety;
    bool with_safety;
    EngineParam param;
};

Position position_of(const Haipai& h) {
    Position p{};
    p.haipai = h;
    p.dora = dora_of(47, 47);
    p.mei = own_mei(h);
    p.param = ENGINE_PARAM_DEFAULT;
    return p;
}

struct Outcome {
    int answer;
    std::string trace;
};

// The scripted probability routine checks its probe hands against the turn and the hand stored
// here, so both go into g_fake before the call and the position must be complete by then. A given
// param replaces the position's own record, which lets a test pass the shared g_param.
Outcome run(Position& p, int turn, EngineParam* param = nullptr) {
    g_fake.prob_turn = turn;
    g_fake.probe_base = p.haipai;
    testing::internal::CaptureStdout();
    const int answer = choose_sute_with(FAKE_CALLS, p.haipai, static_cast<std::int8_t>(turn), p.dora, p.mei, p.sute,
                                        p.with_safety ? &p.safety : nullptr, 78, 7, param ? *param : p.param);
    return {answer, testing::internal::GetCapturedStdout()};
}

// Fourteen tiles with two ready discards, 45 (slot 12) and 46 (slot 13); own wind West.
Haipai two_ready_hand() { return make_hand({11, 12, 13, 21, 22, 23, 31, 32, 33, 44, 44, 45, 46, 46}, 0, 45, 3, 3); }

class ChooseSuteScripted : public testing::Test {
   protected:
    void SetUp() override { reset_fake(); }
};

TEST_F(ChooseSuteScripted, ScoringSeesIppatsuAndFirstDrawAndRestoresThem) {
    // A riichi code of 2 reaches the scoring as -2 on turn 3, right after the riichi, and as plain
    // 2 on turn 5. The test then looks at the position again, because the change is made in the
    // caller's own hand and has to be undone.
    const struct {
        const char* name;
        int turn, reach, special;
        int seen_reach, seen_special;
    } cases[] = {
        {"riichi on the previous turn", 3, 2, 0, -2, 0},
        {"double riichi on the previous turn", 2, 1, 0, -1, 0},
        {"riichi two turns back", 5, 2, 0, 2, 0},
        {"first draw", 1, 0, 0, 0, SPECIAL_FIRST_TURN},
        {"later draw", 4, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_fake();
        // A far bound ends the run at the fixed priority pick, so no step after the scoring needs
        // a script.
        g_fake.bound = FAR_SYANTEN;
        g_fake.prio = 33;
        Position p = position_of(two_ready_hand());
        p.haipai[HP_REACH_TURN] = static_cast<std::int8_t>(c.reach);
        p.haipai[HP_SPECIAL_WIN] = static_cast<std::int8_t>(c.special);
        run(p, c.turn);
        EXPECT_EQ(g_fake.win_calls, 1);
        EXPECT_EQ(g_fake.win_seen_reach, c.seen_reach);
        EXPECT_EQ(g_fake.win_seen_special, c.seen_special);
        EXPECT_EQ(g_fake.win_seen_mode, SCORE_MODE_ACTUAL);
        EXPECT_EQ(p.haipai[HP_REACH_TURN], c.reach);
        EXPECT_EQ(p.haipai[HP_SPECIAL_WIN], 0);
        EXPECT_EQ(p.param[EP_SCORE_MODE], SCORE_MODE_DEFAULT);
    }
}

TEST_F(ChooseSuteScripted, WinAnswersAtOnceWithEngineByteEight) {
    // The pass with riichi code 3 shows that a win is checked before the rule that a hand in
    // riichi gives back its draw.
    for (int reach : {0, 3}) {
        SCOPED_TRACE(reach);
        reset_fake();
        g_fake.point_a = 640;
        Position p = position_of(two_ready_hand());
        p.haipai[HP_REACH_TURN] = static_cast<std::int8_t>(reach);
        p.haipai[HP_ENGINE_BYTE] = 1;
        const Outcome o = run(p, 6);
        EXPECT_EQ(o.answer, SUTE_WIN);
        // The trace prints four times the base points first: 4 x 640 = 2560.
        EXPECT_EQ(o.trace, "success!,2560pt,640bpt\n");
        EXPECT_EQ(p.haipai[HP_ENGINE_BYTE], 8);
        EXPECT_EQ(g_fake.bound_calls + g_fake.target_calls + g_fake.eval_calls + g_fake.prio_calls, 0);
    }
}

TEST_F(ChooseSuteScripted, HandInRiichiAnswersItsDrawWithoutSearching) {
    Position p = position_of(two_ready_hand());
    p.haipai[HP_REACH_TURN] = 3;
    // A stale value from an earlier decision; the riichi rule has to replace it with 0 and not
    // leave it standing.
    p.haipai[HP_ENGINE_BYTE] = 2;
    const Outcome o = run(p, 6);
    EXPECT_EQ(o.answer, 45);
    EXPECT_EQ(o.trace, "");
    EXPECT_EQ(p.haipai[HP_ENGINE_BYTE], 0);
    EXPECT_EQ(p.haipai[HP_REACH_TURN], 3);
    EXPECT_EQ(g_fake.bound_calls + g_fake.target_calls + g_fake.eval_calls + g_fake.prio_calls, 0);
}

TEST_F(ChooseSuteScripted, FarHandTakesTheSafestConcealedSlotUnderThreat) {
    // One pon: concealed slots 1..11; the meld bytes 12..14 carry the highest values and are never taken.
    Position p = position_of(make_hand({11, 14, 17, 22, 25, 28, 33, 36, 39, 43, 46, 45, 2, 0}, 1, 46, 2, 2));
    p.with_safety = true;
    // The index is the slot, and the last entry, 400, is the threat that switches this rule on.
    // Slots 2 and 5 share the best concealed value, 300, and the later one is taken: slot 5, the
    // 25.
    const int values[] = {0, 50, 300, 120, 40, 300, 10, 299, 0, -272, 30, 100, 900, 900, 900, 400};
    for (int i = 0; i < SAFETY_SIZE; ++i) p.safety[i] = values[i];
    p.haipai[HP_ENGINE_BYTE] = 6;
    g_fake.bound = FAR_SYANTEN;
    const Outcome o = run(p, 4);
    EXPECT_EQ(o.answer, 25) << "slot 5 ties slot 2 and is later";
    EXPECT_EQ(p.haipai[HP_ENGINE_BYTE], 6);
    EXPECT_EQ(g_fake.prio_calls + g_fake.target_calls, 0);
}

TEST_F(ChooseSuteScripted, FarHandWithoutThreatTakesTheFixedPriorityPick) {
    for (bool with_safety : {false, true}) {
        SCOPED_TRACE(with_safety);
        reset_fake();
        // A bound of 5 leads to the same branch as FAR_SYANTEN. The 43 scripted next is not in the
        // hand, which shows that the pick is returned as the routine gives it.
        g_fake.bound = 5;
        g_fake.prio = 43;
        Position p = position_of(two_ready_hand());
        p.with_safety = with_safety;
        p.safety[3] = 500;  // a slot value without a threat does not count
        const Outcome o = run(p, 4);
        EXPECT_EQ(o.answer, 43);
        EXPECT_EQ(g_fake.prio_calls, 1);
        EXPECT_EQ(g_fake.target_calls, 0);
        EXPECT_EQ(p.haipai[HP_ENGINE_BYTE], SYANTEN_UNKNOWN);
    }
}

TEST_F(ChooseSuteScripted, QuickBoundRunsOnlyWithoutSlack) {
    // Without slack the far bound ends the run with the fixed pick 43. With a slack of 1.0 the
    // bound is not asked, the search goes on, and the evaluation's slot 5, the 22, is the answer.
    for (double slack : {0.0, 1.0}) {
        SCOPED_TRACE(slack);
        reset_fake();
        g_fake.bound = FAR_SYANTEN;
        g_fake.prio = 43;
        g_fake.target[0] = comp_of(2, 0.3, 100, 500);
        g_fake.eval_out[0] = eval14(80.0, 5.0, {{5, 2.0, 0.3, 80.0}});
        Position p = position_of(two_ready_hand());
        p.param[EP_SYANTEN_SLACK] = slack;
        const Outcome o = run(p, 4);
        EXPECT_EQ(g_fake.bound_calls, slack == 0.0 ? 1 : 0);
        EXPECT_EQ(o.answer, slack == 0.0 ? 43 : 22);
    }
}

TEST_F(ChooseSuteScripted, ReferenceRetryAndFallback) {
    // A probability of 0 from the first search means that nothing was found and starts a second
    // one. Its syanten then decides: 10 leads to the fixed priority pick, while 9 and 8 go on to
    // the evaluation although their probability is still 0.
    const struct {
        const char* name;
        double first_prob, second_syanten;
        bool falls_back;
    } cases[] = {
        {"found at once", 0.3, 0.0, false},
        {"nothing in either pass", 0.0, 10.0, true},
        {"limit lowered to 9", 0.0, 9.0, false},
        {"limit lowered to 8", 0.0, 8.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_fake();
        g_fake.bound = 3;
        g_fake.prio = 41;
        g_fake.target[0] = comp_of(2, c.first_prob, 300, c.first_prob > 0.0 ? 500 : 0);
        g_fake.target[1] = comp_of(c.second_syanten, 0, 0, 0);
        g_fake.eval_out[0] = eval14(80.0, 5.0, {{5, 3.0, 0.3, 80.0}});
        Position p = position_of(two_ready_hand());
        p.haipai[HP_ENGINE_BYTE] = 2;
        const Outcome o = run(p, 4);
        const bool retried = c.first_prob == 0.0;
        ASSERT_EQ(g_fake.target_calls, retried ? 2 : 1);
        EXPECT_EQ(g_fake.target_hand[0][HP_ENGINE_BYTE], 2);
        if (retried) {
            EXPECT_EQ(g_fake.target_hand[1][HP_ENGINE_BYTE], SYANTEN_RETRY);
        }
        if (c.falls_back) {
            EXPECT_EQ(o.answer, 41);
            EXPECT_EQ(p.haipai[HP_ENGINE_BYTE], SYANTEN_UNKNOWN);
            EXPECT_EQ(g_fake.eval_calls, 0);
        } else {
            EXPECT_EQ(o.answer, 22);
            // The byte ends as the syanten of the chosen slot, 3.0 in the script, and replaces
            // both the 2 set above and the retry mark.
            EXPECT_EQ(p.haipai[HP_ENGINE_BYTE], 3);
            ASSERT_EQ(g_fake.eval_calls, 1);
            // The bonus reaches the evaluation halved; zero after a retry (discovery mode).
            EXPECT_EQ(g_fake.eval_comp_seen[0][CR_REF_BONUS], retried ? 0.0 : 150.0);
            EXPECT_EQ(g_fake.eval_comp_seen[0][CR_REF_SYANTEN], retried ? c.second_syanten : 2.0);
        }
    }
}

TEST_F(ChooseSuteScripted, SlackIsParkedUnderAFarReference) {
    // At a reference syanten of 4 or 6 the evaluation sees slack 0, at 3 it sees the 1.5 that was
    // set. In all three rows the caller's record must hold 1.5 again after the run.
    const struct { double ref_syanten, slack_inside; } cases[] = {{4.0, 0.0}, {6.0, 0.0}, {3.0, 1.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ref_syanten);
        reset_fake();
        g_fake.target[0] = comp_of(c.ref_syanten, 0.01, 100, 50);
        g_fake.eval_out[0] = eval14(80.0, 5.0, {{5, 4.0, 0.3, 80.0}});
        Position p = position_of(two_ready_hand());
        p.param[EP_SYANTEN_SLACK] = 1.5;
        run(p, 4);
        EXPECT_EQ(g_fake.eval_slack_seen[0], c.slack_inside);
        EXPECT_EQ(p.param[EP_SYANTEN_SLACK], 1.5);
    }
}

// The riichi comparison of two_ready_hand: the main evaluation picks slot 12 (the 45); both 45 and 46
// leave the hand ready. Waits after discarding 45: 41, 43 (probability without value), 44 and 46;
// after discarding 46: 45.
void script_two_ready(double silent_value) {
    g_fake.bound = 3;
    g_fake.target[0] = comp_of(1, 0.4, 800, 900);
    // Slots 12 and 13 have syanten 0 and so enter the riichi comparison; slot 1 with syanten 1
    // stays out of it.
    g_fake.eval_out[0] = eval14(650.0, 12.0, {{1, 1.0, 0.1, 5.0}, {12, 0.0, 0.9, 650.0}, {13, 0.0, 0.5, 640.0}});
    g_fake.eval_out[1] = eval13(0.0, 0.4, silent_value);
    // The fake silent evaluation leaves the riichi mode behind in the record, so a test can tell
    // whether the entry puts the default back.
    g_fake.eval_writes_mode[1] = SCORE_MODE_RIICHI;
    // A probe lists discard, wait, probability, value and bonus. For the 45 the waits with a value
    // add up to 0.2 + 0.1 + 0.2 = 0.5 and 250 + 100 + 300 = 650; the 43 drops out, probability
    // included, because its value is 0.
    g_fake.probes[0] = {45, 41, 0.2, 250.0, 900.0};
    g_fake.probes[1] = {45, 43, 0.5, 0.0, 100.0};
    g_fake.probes[2] = {45, 44, 0.1, 100.0, 700.0};
    g_fake.probes[3] = {45, 46, 0.2, 300.0, 500.0};
    g_fake.probes[4] = {46, 45, 0.25, 700.0, 400.0};
    g_fake.probe_count = 5;
}

Position two_ready_position() {
    Position p = position_of(two_ready_hand());
    p.haipai[HP_ENGINE_BYTE] = 2;
    // Rows count from 0 and winds from 1, so own wind 3 has row 2. The entries of a row start at
    // 1, which makes 3 the next free one.
    p.sute[2 * SUTE_ROW_LEN + 1] = 19;  // two own discards in the West row
    p.sute[2 * SUTE_ROW_LEN + 2] = 29;
    p.sute[3 * SUTE_ROW_LEN + 1] = 17;  // the next row is left alone
    return p;
}

TEST_F(ChooseSuteScripted, RiichiComparisonProbesEveryReadyTileOnce) {
    script_two_ready(600.0);
    Position p = two_ready_position();
    run(p, 4);
    EXPECT_EQ(g_fake.prob_calls, 68) << "34 candidates for each of the two ready tiles";
    EXPECT_EQ(g_fake.prob_bad, 0) << "probe hands sorted, riichi code = turn, one needed copy, mode 4.0";
    // The ready tiles are probed in blocks, the earlier slot first: calls 0 to 33 discard the 45,
    // calls 34 to 67 the 46.
    for (int k = 0; k < 68; ++k) EXPECT_EQ(g_fake.prob_discard_seen[k], k < 34 ? 45 : 46) << k;
}

TEST_F(ChooseSuteScripted, SilentAlternativeGetsTheHandWithoutTheChosenTile) {
    script_two_ready(600.0);
    Position p = two_ready_position();
    // The chosen discard is entered into the table for the silent evaluation and has to be gone
    // afterwards, so the whole table is compared with this copy.
    const SuteTable before = p.sute;
    run(p, 4);
    ASSERT_EQ(g_fake.eval_calls, 2);
    const Haipai& silent = g_fake.eval_hand[1];
    const int expected[] = {0, 11, 12, 13, 21, 22, 23, 31, 32, 33, 44, 44, 46, 46, 0};
    for (int i = 1; i <= HP_TILE_SLOTS; ++i) EXPECT_EQ(silent[i], expected[i]) << "slot " << i << ": " << show(silent);
    // The best wait of the chosen discard: equal probability, higher value replaces (46 over 41).
    const CompRecord& ref = g_fake.eval_comp_seen[1];
    // The 41 comes first with 0.2 and 250. The 43 has no value and the 44 a lower probability;
    // then the 46 equals the 0.2 with 300 and takes over. Its bonus arrives as the full 500, not
    // halved as in the main evaluation.
    EXPECT_EQ(ref[CR_REF_SYANTEN], 0.0);
    EXPECT_EQ(ref[CR_REF_PROB], 0.2);
    EXPECT_EQ(ref[CR_REF_BONUS], 500.0);
    EXPECT_EQ(ref[CR_REF_VALUE], 300.0);
    EXPECT_EQ(g_fake.eval_mode_seen[1], SCORE_MODE_SILENT);
    EXPECT_EQ(g_fake.eval_safety_seen[1], nullptr);
    EXPECT_EQ(g_fake.eval_sute_seen[1][2 * SUTE_ROW_LEN + 3], 45) << "the discard stands after the own discards";
    EXPECT_EQ(g_fake.eval_sute_seen[1][3 * SUTE_ROW_LEN + 1], 17);
    for (int i = 0; i < SUTE_TABLE_SIZE; ++i) EXPECT_EQ(p.sute[i], before[i]) << "entry " << i;
    EXPECT_EQ(p.param[EP_SCORE_MODE], SCORE_MODE_DEFAULT);
}

// The reference of the silent evaluation: the waits of the chosen discard alone, cleared first, replaced
// only by a strictly higher probability or an equal one with a strictly higher value.
TEST_F(ChooseSuteScripted, SilentReferenceIsTheBestWaitOfTheChosenDiscard) {
    // The first row expects zeros, so nothing of the main search's reference (0.4, 800, 900) may
    // remain. In the second row the two waits differ in the bonus alone, and 900 shows that the
    // first one stayed. In the third, 0.3 with value 100 beats 0.2 with value 300.
    const struct {
        const char* name;
        std::vector<FakeProbe> waits_of_45;
        const char* line_45;
        double prob, bonus, value;
    } cases[] = {
        {"no wait of the chosen discard has a value", {{45, 43, 0.5, 0.0, 100.0}}, "45r   0.00    0.300\n", 0.0, 0.0,
         0.0},
        {"equal probability and value: the earlier wait stays",
         {{45, 41, 0.2, 300.0, 900.0}, {45, 46, 0.2, 300.0, 500.0}},
         "45r  40.00  600.300\n",
         0.2,
         900.0,
         300.0},
        {"a higher probability replaces a higher value",
         {{45, 41, 0.2, 300.0, 900.0}, {45, 44, 0.3, 100.0, 700.0}},
         "45r  50.00  400.300\n",
         0.3,
         700.0,
         100.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_fake();
        script_two_ready(600.0);
        // Drops the probes that script_two_ready has just set; the list is then filled again from
        // the front.
        g_fake.probe_count = 0;
        for (const FakeProbe& w : c.waits_of_45) g_fake.probes[g_fake.probe_count++] = w;
        g_fake.probes[g_fake.probe_count++] = {46, 45, 0.25, 700.0, 400.0};  // the better wait of another slot
        Position p = two_ready_position();
        const Outcome o = run(p, 4);
        // The first line of the trace belongs to the 45, the earlier ready slot. The lines after
        // it do not depend on the rows here alone and are left out.
        EXPECT_EQ(o.trace.substr(0, o.trace.find('\n') + 1), c.line_45);
        ASSERT_EQ(g_fake.eval_calls, 2);
        const CompRecord& ref = g_fake.eval_comp_seen[1];
        EXPECT_EQ(ref[CR_REF_SYANTEN], 0.0);
        EXPECT_EQ(ref[CR_REF_PROB], c.prob);
        EXPECT_EQ(ref[CR_REF_BONUS], c.bonus);
        EXPECT_EQ(ref[CR_REF_VALUE], c.value);
    }
}

// With a meld the probes and the silent hand stay inside the concealed slots 1..11.
TEST_F(ChooseSuteScripted, RiichiComparisonWithAMeldKeepsTheMeldBytes) {
    script_two_ready(600.0);
    // With one meld the 45 and the first 46 stand in slots 9 and 10, so the script has to name
    // these in place of 12 and 13.
    g_fake.eval_out[0] = eval14(650.0, 9.0, {{9, 0.0, 0.9, 650.0}, {10, 0.0, 0.5, 640.0}});
    Position p = position_of(make_hand({11, 12, 13, 21, 22, 23, 44, 44, 45, 46, 46, 31, 2, 0}, 1, 45, 3, 3));
    const Outcome o = run(p, 4);
    EXPECT_EQ(g_fake.prob_calls, 68);
    EXPECT_EQ(g_fake.prob_bad, 0);
    ASSERT_EQ(g_fake.eval_calls, 2);
    const Haipai& silent = g_fake.eval_hand[1];
    // Taking out the 45 moves both 46s up and empties slot 11, the last concealed one. Moving
    // tiles up as far as slot 14 would drag the meld bytes 31, 2, 0 out of place.
    const int expected[] = {0, 11, 12, 13, 21, 22, 23, 44, 44, 46, 46, 0, 31, 2, 0};
    for (int i = 1; i <= HP_TILE_SLOTS; ++i) EXPECT_EQ(silent[i], expected[i]) << "slot " << i << ": " << show(silent);
    EXPECT_EQ(o.answer, 46);
    EXPECT_EQ(p.haipai[HP_REACH_TURN], 4);
}

TEST_F(ChooseSuteScripted, RiichiOnTheBetterReadyTile) {
    script_two_ready(600.0);
    Position p = two_ready_position();
    const Outcome o = run(p, 4);
    // The printed value is the sum over the waits plus a fraction: 650 + 0.3 for the 45 and 700 +
    // 0.2 for the 46. The 46 has the higher total although its probability is half as large, and
    // it also beats the silent 600.
    EXPECT_EQ(o.trace,
              "45r  50.00  650.300\n"
              "46r  25.00  700.200\n"
              "slnt 40.00  600.000\n"
              "46rch\n");
    EXPECT_EQ(o.answer, 46) << "the riichi slot, not the evaluation's choice";
    // The answer is just the tile to discard; the riichi itself reaches the caller through this
    // byte, which takes the current turn.
    EXPECT_EQ(p.haipai[HP_REACH_TURN], 4);
    EXPECT_EQ(p.haipai[HP_ENGINE_BYTE], 2) << "a riichi recommended now writes no engine byte";
}

TEST_F(ChooseSuteScripted, EqualSilentValueMeansNoRiichi) {
    // Written as the same sum as the riichi value of the 46, so both sides are exactly equal.
    // Riichi needs a strictly higher value; without it the answer goes back to the evaluation's
    // 45, and that slot's syanten 0 goes into the engine byte.
    script_two_ready(0.2 + 700.0);
    Position p = two_ready_position();
    const Outcome o = run(p, 4);
    EXPECT_EQ(o.trace,
              "45r  50.00  650.300\n"
              "46r  25.00  700.200\n"
              "slnt 40.00  700.200\n"
              "not reach,");
    EXPECT_EQ(o.answer, 45);
    EXPECT_EQ(p.haipai[HP_REACH_TURN], 0);
    EXPECT_EQ(p.haipai[HP_ENGINE_BYTE], 0);
}

TEST_F(ChooseSuteScripted, EqualRiichiValuesKeepTheEarlierSlot) {
    // 45 and 46 single, each the other's wait with the same value; the evaluation prefers the 46.
    g_fake.bound = 3;
    g_fake.target[0] = comp_of(1, 0.4, 800, 900);
    // The evaluation prefers slot 13, but both riichi values come to 500 + 0.3. Slot 12 is
    // compared first and an equal value does not replace it, so the riichi goes to the 45.
    g_fake.eval_out[0] = eval14(650.0, 13.0, {{12, 0.0, 0.9, 640.0}, {13, 0.0, 0.5, 650.0}});
    g_fake.eval_out[1] = eval13(0.0, 0.3, 100.0);
    g_fake.probes[0] = {45, 46, 0.3, 500.0, 0.0};
    g_fake.probes[1] = {46, 45, 0.3, 500.0, 0.0};
    g_fake.probe_count = 2;
    Position p = position_of(make_hand({11, 12, 13, 21, 22, 23, 31, 32, 33, 44, 44, 45, 46, 47}, 0, 47, 1, 1));
    const Outcome o = run(p, 7);
    EXPECT_EQ(o.trace,
              "45r  30.00  500.300\n"
              "46r  30.00  500.300\n"
              "slnt 30.00  100.000\n"
              "45rch\n");
    EXPECT_EQ(o.answer, 45);
    EXPECT_EQ(p.haipai[HP_REACH_TURN], 7);
    const Haipai& silent = g_fake.eval_hand[1];
    EXPECT_EQ(silent[12], 45) << "the silent hand drops the evaluation's choice, the 46: " << show(silent);
    EXPECT_EQ(silent[13], 47);
}

TEST_F(ChooseSuteScripted, ClosingRules) {
    // Slot 5 is the 22 and slot 10 the first of two 44s, and their syanten goes into the engine
    // byte. With no slot left the byte keeps its 5 and the turn decides: the fixed pick 33 on turn
    // 14, the drawn 45 on turn 15.
    const struct {
        const char* name;
        double best_value, best_slot, syanten;
        int turn, answer, engine_byte;
    } cases[] = {
        {"discard not ready", 80.0, 5.0, 2.0, 4, 22, 2},
        {"discard of the first of a pair", 80.0, 10.0, 1.0, 4, 44, 1},
        {"nothing survives before the late turns", 0.0, SLOT_NONE, 9.0, 14, 33, 5},
        {"nothing survives from turn 15 on", 0.0, SLOT_NONE, 9.0, 15, 45, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_fake();
        g_fake.bound = 3;
        g_fake.prio = 33;
        g_fake.target[0] = comp_of(2, 0.3, 100, 500);
        g_fake.eval_out[0] = eval14(c.best_value, c.best_slot, {});
        // SLOT_NONE names no slot, so there is no syanten entry to fill for it.
        if (c.best_slot != SLOT_NONE) g_fake.eval_out[0][se_slot_syanten(static_cast<int>(c.best_slot))] = c.syanten;
        Position p = position_of(two_ready_hand());
        p.haipai[HP_ENGINE_BYTE] = 5;
        const Outcome o = run(p, c.turn);
        EXPECT_EQ(o.answer, c.answer);
        EXPECT_EQ(p.haipai[HP_ENGINE_BYTE], c.engine_byte);
        EXPECT_EQ(o.trace, "");
        // Syanten 1 and 2 are not ready, so no wait is probed and no riichi line is printed.
        EXPECT_EQ(g_fake.prob_calls, 0);
        EXPECT_EQ(p.haipai[HP_REACH_TURN], 0);
    }
}

// Every path leaves the module-wide tuning record as loaded, and a slack as it was.
TEST_F(ChooseSuteScripted, TuningRecordIsRestoredOnEveryPath) {
    using Script = void (*)(Haipai&);
    // The scripts capture nothing, which lets them convert to plain function pointers; they work
    // through the global g_fake and the hand they are given.
    const struct {
        const char* name;
        Script script;
        int turn;
    } paths[] = {
        {"win", [](Haipai&) { g_fake.point_a = 1000; }, 1},
        {"in riichi", [](Haipai& h) { h[HP_REACH_TURN] = 2; }, 3},
        {"far hand", [](Haipai&) { g_fake.bound = 7; }, 4},
        {"fallback", [](Haipai&) { g_fake.target[1] = comp_of(10, 0, 0, 0); }, 4},
        {"no discard", [](Haipai&) { g_fake.target[0] = comp_of(5, 0.1, 0, 9); }, 15},
        {"riichi",
         [](Haipai&) {
             script_two_ready(600.0);
             // Has to follow script_two_ready, which sets target[0] itself. A reference syanten of
             // 5 makes the entry park the slack, so this path also checks that it comes back after
             // a riichi.
             g_fake.target[0] = comp_of(5, 0.1, 0, 9);
         },
         4},
        {"no riichi",
         [](Haipai&) {
             // 701 lies above the best riichi value of the script, 700.2, so the comparison ends
             // without a riichi.
             script_two_ready(701.0);
             g_fake.target[0] = comp_of(5, 0.1, 0, 9);
         },
         4},
    };
    for (double slack : {0.0, 2.0}) {
        for (const auto& path : paths) {
            SCOPED_TRACE(std::string(path.name) + (slack == 0.0 ? "" : " with slack"));
            reset_fake();
            g_fake.eval_out[0] = eval14(0.0, SLOT_NONE, {});
            Position p = position_of(two_ready_hand());
            // The script may change the hand, so it comes before the run, which stores the hand
            // for the probe checks.
            path.script(p.haipai);
            g_param[EP_SYANTEN_SLACK] = slack;
            // The engine works on the shared record itself here, not on the copy in the position,
            // so a value left changed would reach whoever uses g_param next.
            run(p, path.turn, &g_param);
            EngineParam expected = ENGINE_PARAM_DEFAULT;
            expected[EP_SYANTEN_SLACK] = slack;
            EXPECT_TRUE(same_param(g_param, expected))
                << "slack " << g_param[EP_SYANTEN_SLACK] << " mode " << g_param[EP_SCORE_MODE];
            // A failed EXPECT does not stop the loop, so the record is set back by hand; otherwise
            // one path's slack or leftovers would carry over into the next path or test.
            g_param = ENGINE_PARAM_DEFAULT;
        }
    }
}

}  // namespace
