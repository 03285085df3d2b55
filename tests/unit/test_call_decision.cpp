// Engine entry on another player's discard: which calls are tried, the hand after a call, the choice
// between passing and calling, and the discard after the call.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "choose_sute_support.h"
#include "engine/call_decision.h"
#include "engine/choose_sute.h"
#include "engine/choose_sute_calls.h"
#include "engine/engine_param.h"

namespace {

using namespace entry_test;

// Holds the arguments of one engine call, so a test can change single bytes beforehand and read
// back what the engine wrote into them.
struct Claim {
    Haipai haipai;
    DoraList dora;
    MeiTable mei;
    SuteTable sute;
    SafetyScore safety;
    EngineParam param;
};

// The value initialisation matters: discard table and safety values start at zero, so a test that
// sets neither runs without a threat.
Claim claim_of(const Haipai& h) {
    Claim c{};
    c.haipai = h;
    c.dora = dora_of(19, 19);
    c.mei = own_mei(h);
    c.param = ENGINE_PARAM_DEFAULT;
    return c;
}

// Captures stdout around the engine call, so the printed trace can be compared as well. The claim
// comes in by reference because the engine writes into its hand; a second run on the same claim
// would start from the changed bytes.
int run(Claim& c, const EngineCalls& calls, std::string* trace = nullptr) {
    testing::internal::CaptureStdout();
    const int answer = choose_sute_with(calls, c.haipai, AGENT_TURN, c.dora, c.mei, c.sute, &c.safety, 78, 7, c.param);
    const std::string out = testing::internal::GetCapturedStdout();
    if (trace != nullptr) *trace = out;
    return answer;
}

// x = 24 offered by the player before self (own wind South, from East). Chi low, high and middle are
// possible, pon is not. After each chi the hand holds 21 in slot 1, 27 in slot 4 and 45 in slot 8.
Haipai left_24_hand() { return make_hand({21, 22, 23, 24, 25, 26, 27, 31, 32, 33, 45, 45, 47, 47}, 0, 24, 2, 1); }

// Safety is indexed by the slots of the hand before the call, while an option names a slot of the
// hand after it. A discard from slot 8 after a chi is a 45 and has to read entry 11 (30); reading
// entry 8 would give the -272 of the 31.
void set_safety(Claim& c, int threat) {
    c.safety[1] = 10;    // 21
    c.safety[7] = 20;    // 27
    c.safety[8] = -272;  // 31
    c.safety[11] = 30;   // the first 45
    c.safety[12] = 99;   // the second 45: an option's discard reads the first slot holding its tile
    c.safety[SS_THREAT] = threat;
}

class CallScripted : public testing::Test {
   protected:
    // The fake routines keep their script and counters in the global g_fake. SetUp runs once per
    // test and not once per case, so the tests that loop over cases repeat the reset themselves.
    void SetUp() override { reset_fake(); }
};

struct Option {
    double best_value, best_slot;
};

// A call is answered as its type times 100 plus the discard, with types 1 to 4 for chi low, high,
// middle and pon: 145 is chi low, then the 45. Passing answers with the offered tile, here 24.
TEST_F(CallScripted, ChoiceAndClosingRules) {
    constexpr Option none{0.0, SLOT_NONE};
    // With threat 400 and 100 for passing, the bar is 1.2 x 500 = 600. A call counts its value
    // plus the safety of its discard, here 30: 569 gives 599 and loses, 570 gives 600 and wins the
    // tie. In the negative row slot 5 is the 31, and 100 - 272 = -172.
    const struct {
        const char* name;
        int threat;
        double no_call_value;
        // A high value does not help when the discard swaps one end of the run for the other:
        // after 24-25-26 the 27 is refused, after 22-23-24 the 21. The chi in the middle has no
        // such discard, so 327 and 321 stand.
        Option low, high, mid;
        int answer;
    } cases[] = {
        {"passing is worth more", 400, 100.0, {500.0, 8}, {100.0, 1}, {569.0, 8}, 24},
        {"chi low beats 1.2 x (threat + value)", 400, 100.0, {571.0, 8}, none, none, 145},
        {"a call equal to passing wins", 400, 100.0, {570.0, 8}, none, none, 145},
        {"without threat the same call wins", 0, 100.0, {100.0, 8}, none, none, 145},
        {"discard x + 3 after chi low", 0, 100.0, {2000.0, 4}, none, none, 24},
        {"discard x - 3 after chi high", 0, 100.0, none, {2000.0, 1}, none, 24},
        {"chi middle then x + 3", 0, 100.0, none, none, {2000.0, 4}, 327},
        {"chi middle then x - 3", 0, 100.0, none, none, {2000.0, 1}, 321},
        {"chi low then x - 3", 0, 100.0, {2000.0, 1}, none, none, 121},
        {"equal calls: middle over high over low", 0, 0.0, {1000.0, 8}, {1000.0, 8}, {1000.0, 8}, 345},
        {"equal calls: high over low", 0, 0.0, {1000.0, 8}, {1000.0, 8}, {900.0, 8}, 245},
        {"a negative call is never taken", 0, 0.0, {100.0, 5}, none, none, 24},
        {"no option keeps a discard", 0, 0.0, none, none, none, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_fake();
        g_fake.target[0] = comp_of(2, 0.3, 800, 900);
        // Evaluation 0 is the hand without the call. It holds thirteen tiles and has no discard to
        // choose, hence a result without a slot.
        g_fake.eval_out[0] = eval13(2.0, 0.2, c.no_call_value);
        const Option opts[] = {c.low, c.high, c.mid};
        // The calls are evaluated in the order low, high, middle, so the scripted results have to
        // be stored in that order behind entry 0.
        for (int k = 0; k < 3; ++k)
            g_fake.eval_out[k + 1] = eval14(opts[k].best_value, opts[k].best_slot, {{8, 1.0, 0.1, 1.0}});
        Claim claim = claim_of(left_24_hand());
        set_safety(claim, c.threat);
        EXPECT_EQ(run(claim, FAKE_CALLS), c.answer);
        EXPECT_EQ(g_fake.eval_calls, 4);
    }
}

TEST_F(CallScripted, EqualValuesGoToTheLaterOption) {
    // 23 from the player before self: chi low, high, middle and pon are all possible, and each hand after
    // the call holds the 41 in slot 11 (safety 0).
    const struct {
        const char* name;
        double low, high, mid, pon;
        int answer;
    } cases[] = {
        {"pon over every chi", 500.0, 500.0, 500.0, 500.0, 441},
        {"chi middle over high and low", 500.0, 500.0, 500.0, 499.0, 341},
        {"chi high over low", 500.0, 500.0, 499.0, 499.0, 241},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_fake();
        g_fake.target[0] = comp_of(2, 0.3, 800, 900);
        g_fake.eval_out[0] = eval13(2.0, 0.2, 100.0);
        const double values[] = {c.low, c.high, c.mid, c.pon};
        // The options run in the order low, high, middle, pon, and a later one replaces an earlier
        // one of equal value. All of them clear the bar for passing, 1.2 x 100 = 120, so values
        // and order among the calls decide.
        for (int k = 0; k < 4; ++k) g_fake.eval_out[k + 1] = eval14(values[k], 11.0, {{11, 1.0, 0.1, values[k]}});
        // The 41 is the highest tile and therefore ends up last, in slot 11, whichever three tiles
        // go into the meld.
        Claim claim = claim_of(make_hand({11, 12, 13, 21, 22, 23, 23, 23, 24, 25, 31, 32, 33, 41}, 0, 23, 2, 1));
        EXPECT_EQ(run(claim, FAKE_CALLS), c.answer);
        ASSERT_EQ(g_fake.eval_calls, 5);
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(g_fake.eval_hand[k][11], 41) << show(g_fake.eval_hand[k]);
    }
}

TEST_F(CallScripted, PonWhoseDiscardIsAnotherCopyOfTheTileIsNoCall) {
    // Four 24s with the offered one, from the player opposite: only pon is tried, and one 24 stays.
    for (const auto& [slot, answer] : {std::pair<double, int>{4, 24}, {10, 445}}) {
        SCOPED_TRACE(slot);
        reset_fake();
        g_fake.target[0] = comp_of(2, 0.3, 800, 900);
        // After the pon the concealed tiles are 11 12 13 24 31 32 33 41 41 45 46. Slot 4 is the
        // remaining 24, which rules the call out, so the answer 24 means passing; slot 10 is the
        // 45 and gives 445.
        g_fake.eval_out[1] = eval14(500.0, slot, {});
        Claim claim = claim_of(make_hand({11, 12, 13, 24, 24, 24, 24, 31, 32, 33, 41, 41, 45, 46}, 0, 24, 2, 4));
        EXPECT_EQ(run(claim, FAKE_CALLS), answer);
        ASSERT_EQ(g_fake.eval_calls, 2);
        EXPECT_EQ(g_fake.eval_hand[1][4], 24) << show(g_fake.eval_hand[1]);
    }
}

using Tried = std::vector<std::pair<int, int>>;  // (lowest tile, meld type) of each evaluated call

TEST_F(CallScripted, OptionsTriedByDiscarderAndDigit) {
    // These named lists have to outlive the table below: copying an initializer_list copies a view
    // of its array, not the tiles.
    const std::initializer_list<int> all_three = {21, 22, 23, 24, 25, 26, 27, 31, 32, 33, 45, 45, 47, 47};
    const std::initializer_list<int> chi_and_pon = {11, 12, 13, 21, 22, 23, 23, 23, 24, 25, 31, 32, 33, 41};
    // Chi needs the discard of the player before self, and the winds wrap around: own wind 2 takes
    // it from 1, own wind 1 from 4. Runs that would leave the digits 1 to 9 drop out, so an
    // offered 21 can be just the low end of a run.
    const struct {
        const char* name;
        std::initializer_list<int> tiles;
        int x, own, from;
        Tried tried;
    } cases[] = {
        {"player before self", all_three, 24, 2, 1, {{24, 1}, {22, 1}, {23, 1}}},
        {"dealer, tile from North", all_three, 24, 1, 4, {{24, 1}, {22, 1}, {23, 1}}},
        {"player after self", all_three, 24, 2, 3, {}},
        {"player opposite", all_three, 24, 2, 4, {}},
        {"digit 1", {11, 12, 13, 21, 21, 22, 23, 31, 32, 33, 41, 41, 45, 46}, 21, 3, 2, {{21, 1}}},
        {"digit 9", {11, 12, 13, 27, 28, 29, 29, 31, 32, 33, 41, 41, 45, 46}, 29, 3, 2, {{27, 1}}},
        {"digit 2", {11, 12, 13, 21, 22, 23, 24, 31, 32, 33, 41, 41, 45, 46}, 22, 3, 2, {{22, 1}, {21, 1}}},
        {"digit 8", {11, 12, 13, 26, 27, 28, 29, 31, 32, 33, 41, 41, 45, 46}, 28, 3, 2, {{26, 1}, {27, 1}}},
        {"honour: pon only", {11, 12, 13, 21, 22, 23, 31, 32, 33, 41, 41, 45, 45, 45}, 45, 2, 1, {{45, 2}}},
        {"chi shapes, then pon", chi_and_pon, 23, 2, 1, {{23, 1}, {21, 1}, {22, 1}, {23, 2}}},
        {"pon from the player opposite", chi_and_pon, 23, 2, 4, {{23, 2}}},
        {"run tiles missing", {11, 12, 13, 24, 25, 27, 28, 31, 32, 33, 41, 41, 45, 46}, 24, 2, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_fake();
        g_fake.target[0] = comp_of(2, 0.3, 800, 900);
        // No evaluation offers a discard, so no call can be taken and the answer stays the offered
        // tile, however many options were tried.
        for (int k = 1; k <= 4; ++k) g_fake.eval_out[k] = eval14(0.0, SLOT_NONE, {});
        Claim claim = claim_of(make_hand(c.tiles, 0, c.x, c.own, c.from));
        EXPECT_EQ(run(claim, FAKE_CALLS), c.x);
        Tried tried;
        // The new meld stands right after the eleven concealed tiles: slot 12 holds its lowest
        // tile, slot 13 its type. Counting starts at 1 because evaluation 0 is the hand without a
        // call.
        for (int k = 1; k < g_fake.eval_calls; ++k) tried.push_back({g_fake.eval_hand[k][12], g_fake.eval_hand[k][13]});
        EXPECT_EQ(tried, c.tried);
    }
}

TEST_F(CallScripted, HandAfterTheCallPutsTheNewMeldFirst) {
    // One pon already; chi 24-25-26 on the offered 24.
    Claim claim = claim_of(make_hand({22, 23, 24, 25, 26, 31, 32, 33, 41, 41, 45, 47, 2, 0}, 1, 24, 2, 1));
    // Non-zero marks, so a byte that was not carried over into the hand after the call shows up as
    // a difference below.
    claim.haipai[HP_ENGINE_BYTE] = 3;
    claim.haipai[HP_DORA_EXTRA] = 1;
    g_fake.target[0] = comp_of(2, 0.3, 800, 900);
    run(claim, FAKE_CALLS);
    ASSERT_GE(g_fake.eval_calls, 2);
    const Haipai& after = g_fake.eval_hand[1];
    // Eleven concealed tiles shrink to eight, which frees slots 9 to 11 for the chi, while the old
    // pon keeps 12 to 14. Melds therefore stand with the newest first.
    const int expected[] = {0, 22, 23, 31, 32, 33, 41, 41, 45, 24, MELD_CHI, 0, 47, MELD_PON, 0};
    for (int i = 1; i <= HP_TILE_SLOTS; ++i) EXPECT_EQ(after[i], expected[i]) << "slot " << i << ": " << show(after);
    EXPECT_EQ(after[HP_MELD_COUNT], 2);
    for (int b = HP_LAST_HAI; b < HAIPAI_SIZE; ++b) {
        if (b == HP_MELD_COUNT) continue;
        EXPECT_EQ(after[b], claim.haipai[b]) << "byte " << b;
    }
    EXPECT_EQ(g_fake.eval_calls, 4) << "no call, then chi low, high and middle";
}

TEST_F(CallScripted, HandWithoutTheCallAndItsReference) {
    g_fake.target[0] = comp_of(9, 0.0, 0, 0);  // nothing found: retried once, never a fallback
    g_fake.target[1] = comp_of(10, 0.0, 0, 0);
    // Evaluations 0 and 1 overwrite the reference and evaluation 2 leaves it alone, so the values
    // seen afterwards run 70, 90, 90.
    g_fake.eval_sets_comp[0] = true;
    g_fake.eval_comp_after[0] = comp_of(3, 0.1, 60, 70);
    g_fake.eval_sets_comp[1] = true;
    g_fake.eval_comp_after[1] = comp_of(2, 0.2, 80, 90);
    Claim claim = claim_of(left_24_hand());
    claim.haipai[HP_ENGINE_BYTE] = 4;
    const EngineParam before = claim.param;
    std::string trace;
    run(claim, FAKE_CALLS, &trace);

    ASSERT_EQ(g_fake.target_calls, 2);
    EXPECT_EQ(g_fake.target_hand[0][HP_ENGINE_BYTE], 4);
    EXPECT_EQ(g_fake.target_hand[1][HP_ENGINE_BYTE], SYANTEN_RETRY);
    EXPECT_EQ(claim.haipai[HP_ENGINE_BYTE], SYANTEN_RETRY);
    // The offered 24 is taken out and the tiles behind it move up, which leaves slot 14 empty.
    // Both searches and evaluation 0 must see this hand.
    const int without[] = {0, 21, 22, 23, 25, 26, 27, 31, 32, 33, 45, 45, 47, 47, 0};
    for (int k = 0; k < 2; ++k)
        for (int i = 1; i <= HP_TILE_SLOTS; ++i)
            EXPECT_EQ(g_fake.target_hand[k][i], without[i]) << "slot " << i << ": " << show(g_fake.target_hand[k]);
    ASSERT_EQ(g_fake.eval_calls, 4);
    for (int i = 1; i <= HP_TILE_SLOTS; ++i) EXPECT_EQ(g_fake.eval_hand[0][i], without[i]) << "slot " << i;
    for (int k = 1; k < 4; ++k) EXPECT_EQ(g_fake.eval_hand[k][HP_ENGINE_BYTE], SYANTEN_RETRY);
    // Each evaluation receives the reference as the one before left it.
    EXPECT_EQ(g_fake.eval_comp_seen[0][CR_REF_SYANTEN], 10.0);
    EXPECT_EQ(g_fake.eval_comp_seen[1][CR_REF_VALUE], 70.0);
    EXPECT_EQ(g_fake.eval_comp_seen[2][CR_REF_VALUE], 90.0);
    EXPECT_EQ(g_fake.eval_comp_seen[3][CR_REF_VALUE], 90.0);
    // The run passes a safety table, yet the evaluations get a null pointer: safety enters later,
    // when the entry compares the options.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(g_fake.eval_safety_seen[k], nullptr);
    EXPECT_EQ(trace, "");
    EXPECT_TRUE(same_param(claim.param, before));
    EXPECT_EQ(g_fake.bound_calls, 0);
}

TEST_F(CallScripted, ReferenceBonusIsHalved) {
    // A probability above zero counts as found, so there is no second search and the engine byte
    // stays 4. The bonus of 800 then reaches the evaluation as 400.
    g_fake.target[0] = comp_of(2, 0.3, 800, 900);
    Claim claim = claim_of(left_24_hand());
    claim.haipai[HP_ENGINE_BYTE] = 4;
    run(claim, FAKE_CALLS);
    EXPECT_EQ(g_fake.target_calls, 1);
    EXPECT_EQ(claim.haipai[HP_ENGINE_BYTE], 4);
    EXPECT_EQ(g_fake.eval_comp_seen[0][CR_REF_BONUS], 400.0);
}

TEST_F(CallScripted, OpeningStepsComeFirst) {
    Claim win = claim_of(left_24_hand());
    g_fake.point_a = 480;
    std::string trace;
    EXPECT_EQ(run(win, FAKE_CALLS, &trace), SUTE_WIN);
    EXPECT_EQ(trace, "success!,1920pt,480bpt\n");
    EXPECT_EQ(win.haipai[HP_ENGINE_BYTE], 8);

    // Without this reset point_a would still be 480, and the second hand would win before its
    // riichi is looked at.
    reset_fake();
    Claim riichi = claim_of(left_24_hand());
    riichi.haipai[HP_REACH_TURN] = 1;
    EXPECT_EQ(run(riichi, FAKE_CALLS), 24);
    EXPECT_EQ(riichi.haipai[HP_ENGINE_BYTE], 0);
    EXPECT_EQ(g_fake.target_calls + g_fake.eval_calls, 0);
}

// ---------------------------------------------------------------------------
// With the engine's own routines
// ---------------------------------------------------------------------------

TEST(CallEngine, OfferedTileThatCompletesAScoringHandIsAWin) {
    // Closed all-simples pinfu won on the 12 from the East seat: 30 fu, 2 han = 480.
    Claim c = claim_of(make_hand({12, 13, 14, 23, 24, 25, 26, 27, 28, 34, 35, 36, 38, 38}, 0, 12, 2, 1));
    std::string trace;
    EXPECT_EQ(run(c, ENGINE_CALLS, &trace), SUTE_WIN);
    // 30 fu and 2 han give 30 x 2^(2+2) = 480 base points. The discarder pays a winner who is not
    // the dealer four times that, 1920.
    EXPECT_EQ(trace, "success!,1920pt,480bpt\n");
    EXPECT_EQ(c.haipai[HP_ENGINE_BYTE], 8);
}

TEST(CallEngine, HandInRiichiPasses) {
    // The hand waits for the 38, so the offered 45 cannot complete it and the run gets past the
    // win check to the riichi rule.
    Claim c = claim_of(make_hand({12, 13, 14, 23, 24, 25, 26, 27, 28, 34, 35, 36, 38, 45}, 0, 45, 2, 1));
    c.haipai[HP_REACH_TURN] = 3;
    std::string trace;
    EXPECT_EQ(run(c, ENGINE_CALLS, &trace), 45);
    EXPECT_EQ(c.haipai[HP_ENGINE_BYTE], 0);
    EXPECT_EQ(trace, "");
}

// Every concealed tile very safe: any call that keeps a discard beats passing, so the answer shows
// which calls were possible at all.
void make_all_safe(Claim& c) {
    // A call adds the safety of its discard to its value, while passing gets no slot safety, so
    // this amount outweighs what the hand itself is worth.
    for (int i = 1; i <= HP_TILE_SLOTS; ++i) c.safety[i] = 100000;
    c.safety[SS_THREAT] = 0;
}

TEST(CallEngine, ChiOnlyFromThePlayerBeforeSelf) {
    ScratchDir dir;
    const struct {
        const char* name;
        int from;
        bool chi;
    } cases[] = {{"from the left", 1, true}, {"from the right", 3, false}, {"from opposite", 4, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // Only chi 24-25-26 is possible; no pon (one 24).
        Claim c = claim_of(make_hand({12, 13, 14, 24, 25, 26, 33, 34, 35, 38, 38, 41, 45, 46}, 0, 24, 2, k.from));
        make_all_safe(c);
        const EngineParam before = c.param;
        const int answer = run(c, ENGINE_CALLS);
        if (k.chi) {
            EXPECT_EQ(answer / CALL_BASE, CALLTYPE_CHI_LOW) << answer;
            // The concealed tiles left after the chi. They include no 27 and no second 24, so no
            // discard is refused for swapping the taken tile.
            const std::vector<int> left_after_chi = {12, 13, 14, 33, 34, 35, 38, 41, 45, 46};
            EXPECT_NE(std::find(left_after_chi.begin(), left_after_chi.end(), answer % CALL_BASE), left_after_chi.end())
                << answer;
        } else {
            EXPECT_EQ(answer, 24);
        }
        EXPECT_TRUE(same_param(c.param, before));
    }
}

TEST(CallEngine, HonourIsOnlyEverPonned) {
    ScratchDir dir;
    // From player 1 the seat would allow a chi, so there it is the honour tile that rules it out;
    // from player 4 the seat does so already.
    for (int from : {1, 4}) {
        SCOPED_TRACE(from);
        Claim c = claim_of(make_hand({12, 13, 14, 22, 23, 24, 26, 27, 33, 34, 35, 45, 45, 45}, 0, 45, 2, from));
        make_all_safe(c);
        const int answer = run(c, ENGINE_CALLS);
        // Two 45s in hand plus the offered one: pon, then any tile but the 45s.
        EXPECT_GE(answer, CALLTYPE_PON * CALL_BASE + HAI_CODE_MIN) << answer;
        EXPECT_LE(answer, CALLTYPE_PON * CALL_BASE + HAI_CODE_MAX) << answer;
        EXPECT_NE(answer % CALL_BASE, 45);
    }
}

}  // namespace
