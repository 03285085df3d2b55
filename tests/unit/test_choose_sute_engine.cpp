// Engine entry on an own draw with the engine's own routines: small positions whose answers, engine
// bytes and printed traces follow by hand from the scoring, probability and search rules.
#include <gtest/gtest.h>

#include <string>

#include "choose_sute_support.h"
#include "engine/choose_sute.h"
#include "engine/engine_param.h"

namespace {

using namespace entry_test;

struct Draw {
    Haipai haipai;
    DoraList dora;
    MeiTable mei;
    SuteTable sute;
    SafetyScore safety;
    bool with_safety;
    std::int32_t wall;
    std::int8_t draws;
};

Draw draw_of(const Haipai& h, std::int32_t wall, int draws) {
    Draw d{};
    d.haipai = h;
    d.dora = dora_of(47, 47);
    d.mei = own_mei(h);
    d.wall = wall;
    d.draws = static_cast<std::int8_t>(draws);
    return d;
}

struct Outcome {
    int answer;
    std::string trace;
};

Outcome run(Draw& d, int turn, EngineParam& param) {
    SCOPED_TRACE(show(d.haipai));
    testing::internal::CaptureStdout();
    const int answer = choose_sute(d.haipai, static_cast<std::int8_t>(turn), d.dora, d.mei, d.sute,
                                   d.with_safety ? &d.safety : nullptr, d.wall, d.draws, param);
    return {answer, testing::internal::GetCapturedStdout()};
}

class ChooseSuteEngine : public testing::Test {
   protected:
    void TearDown() override {
        EXPECT_TRUE(same_param(g_param, ENGINE_PARAM_DEFAULT)) << "g_param changed";
        g_param = ENGINE_PARAM_DEFAULT;
    }
    EngineParam slack_param() {
        EngineParam p = ENGINE_PARAM_DEFAULT;
        p[EP_SYANTEN_SLACK] = 1.0;
        return p;
    }
    void expect_slack_kept(const EngineParam& p) {
        EXPECT_EQ(p[EP_SYANTEN_SLACK], 1.0);
        EXPECT_EQ(p[EP_SCORE_MODE], SCORE_MODE_DEFAULT);
    }
};

// Closed all-simples pinfu drawn on the 12 by the South seat: 20 fu, tsumo, pinfu, all simples.
Haipai pinfu_draw() { return make_hand({12, 13, 14, 23, 24, 25, 26, 27, 28, 34, 35, 36, 38, 38}, 0, 12, 2, 2); }

TEST_F(ChooseSuteEngine, WinningDrawIsScoredAsItStands) {
    const struct {
        const char* name;
        int turn, reach;
        const char* trace;
    } cases[] = {
        {"3 han, 20 fu: 640", 6, 0, "success!,2560pt,640bpt\n"},
        {"first own draw: limit 8000", 1, 0, "success!,32000pt,8000bpt\n"},
        {"riichi of the previous turn: ippatsu, 5 han", 3, 2, "success!,8000pt,2000bpt\n"},
        {"riichi two turns back: 4 han, 1280", 5, 2, "success!,5120pt,1280bpt\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Draw d = draw_of(pinfu_draw(), 78, 7);
        d.haipai[HP_REACH_TURN] = static_cast<std::int8_t>(c.reach);
        const Outcome o = run(d, c.turn, g_param);
        EXPECT_EQ(o.answer, SUTE_WIN);
        EXPECT_EQ(o.trace, c.trace);
        EXPECT_EQ(d.haipai[HP_ENGINE_BYTE], 8);
        EXPECT_EQ(d.haipai[HP_REACH_TURN], c.reach);
        EXPECT_EQ(d.haipai[HP_SPECIAL_WIN], 0);
    }
}

TEST_F(ChooseSuteEngine, HandInRiichiDiscardsTheDrawnTile) {
    for (int reach : {3, 5}) {  // 5 = the previous turn: negated for the scoring only
        SCOPED_TRACE(reach);
        Draw d = draw_of(make_hand({12, 13, 14, 23, 24, 25, 26, 27, 28, 34, 35, 36, 38, 45}, 0, 45, 2, 2), 78, 7);
        d.haipai[HP_REACH_TURN] = static_cast<std::int8_t>(reach);
        d.haipai[HP_ENGINE_BYTE] = 2;
        const Outcome o = run(d, 6, g_param);
        EXPECT_EQ(o.answer, 45);
        EXPECT_EQ(o.trace, "");
        EXPECT_EQ(d.haipai[HP_ENGINE_BYTE], 0);
        EXPECT_EQ(d.haipai[HP_REACH_TURN], reach);
    }
}

TEST_F(ChooseSuteEngine, FarHandUnderThreatDiscardsTheSafestTile) {
    const struct {
        const char* name;
        Haipai hand;
        int slot_a, slot_b, answer;
    } cases[] = {
        {"no melds", make_hand({11, 14, 17, 22, 25, 28, 33, 36, 39, 41, 42, 43, 45, 46}, 0, 11, 2, 2), 2, 9, 39},
        {"one pon", make_hand({11, 14, 17, 22, 25, 28, 33, 36, 39, 43, 46, 45, 2, 0}, 1, 11, 2, 2), 5, 11, 46},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Draw d = draw_of(c.hand, 78, 7);
        d.haipai[HP_ENGINE_BYTE] = 6;
        d.with_safety = true;
        for (int i = 1; i <= HP_TILE_SLOTS; ++i) d.safety[i] = 10 * i;
        d.safety[c.slot_a] = 700;
        d.safety[c.slot_b] = 700;  // equal values: the later slot
        if (c.hand[HP_MELD_COUNT] == 1)
            for (int i = 12; i <= HP_TILE_SLOTS; ++i) d.safety[i] = 5000;  // meld bytes are never answered
        d.safety[SS_THREAT] = 400;
        const Outcome o = run(d, 4, g_param);
        EXPECT_EQ(o.answer, c.answer);
        EXPECT_EQ(d.haipai[HP_ENGINE_BYTE], 6);
        EXPECT_EQ(o.trace, "");
    }
}

TEST_F(ChooseSuteEngine, FarHandWithoutThreatTakesTheFixedPriorityPick) {
    // Shanten 6; the fixed priorities make the guest wind 43 the cheapest tile.
    const struct {
        const char* name;
        bool with_safety;
        int turn;
    } cases[] = {{"no safety record", false, 4}, {"nobody in riichi", true, 4}, {"first own draw", false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Draw d = draw_of(make_hand({11, 19, 22, 25, 28, 33, 34, 36, 41, 43, 45, 46, 47, 47}, 0, 36, 1, 1), 78, 7);
        d.dora = dora_of(33, 47);
        d.with_safety = c.with_safety;
        d.safety[8] = 900;
        const Outcome o = run(d, c.turn, g_param);
        EXPECT_EQ(o.answer, 43);
        EXPECT_EQ(d.haipai[HP_ENGINE_BYTE], SYANTEN_UNKNOWN);
        EXPECT_EQ(d.haipai[HP_SPECIAL_WIN], 0);
    }
}

TEST_F(ChooseSuteEngine, NoReferenceTargetInEitherPassFallsBack) {
    // One pon, three tiles from ready, one draw left: no target in either pass; the slack skips the
    // quick bound. The fixed priorities pick the guest wind 42 (priority 1).
    Draw d = draw_of(make_hand({11, 14, 17, 23, 24, 25, 33, 34, 35, 42, 46, 37, 2, 0}, 1, 11, 1, 1), 54, 1);
    d.haipai[HP_ENGINE_BYTE] = 3;
    EngineParam param = slack_param();
    const Outcome o = run(d, 5, param);
    EXPECT_EQ(o.answer, 42);
    EXPECT_EQ(d.haipai[HP_ENGINE_BYTE], SYANTEN_UNKNOWN);
    EXPECT_EQ(o.trace, "");
    expect_slack_kept(param);
}

TEST_F(ChooseSuteEngine, NoSurvivingDiscardBeforeAndFromTheLateTurns) {
    // Nine terminal and honour kinds, no pair, five draws: the retry lowers the limit to 9 through the
    // thirteen-orphans rule, but no target fits five draws. Below turn 15 the fixed-priority pick (41,
    // the first of two priority-1 guest winds), from turn 15 the drawn tile.
    for (const auto& [turn, answer] : {std::pair<int, int>{14, 41}, {15, 24}}) {
        SCOPED_TRACE(turn);
        Draw d = draw_of(make_hand({11, 14, 17, 19, 21, 24, 27, 29, 31, 35, 39, 41, 42, 43}, 0, 24, 2, 2), 70, 5);
        d.dora = dora_of(46, 46);
        EngineParam param = slack_param();
        const Outcome o = run(d, turn, param);
        EXPECT_EQ(o.answer, answer);
        EXPECT_EQ(d.haipai[HP_ENGINE_BYTE], SYANTEN_RETRY) << "the retry's limit; no discard writes nothing";
        EXPECT_EQ(o.trace, "");
        expect_slack_kept(param);
    }
}

// Thirteen orphans one tile away after discarding the 25 (wait 47, four unseen), one draw from a wall
// of 54. The first pass finds nothing, the retry lowers the limit to 9, and the evaluation discovers the
// thirteen-orphans target: P = 4/54, value 1.36 x (P^2 + P) / 2 x 24000 in every scoring mode.
Draw orphans_draw(int visible_25) {
    Draw d = draw_of(make_hand({11, 11, 19, 21, 25, 29, 31, 39, 41, 42, 43, 44, 45, 46}, 0, 25, 2, 2), 54, 1);
    d.dora = dora_of(33, 33);
    d.mei[25] = static_cast<std::int8_t>(visible_25);
    return d;
}

TEST_F(ChooseSuteEngine, RiichiWhenTheUnseenCopiesTipTheBalance) {
    ScratchDir dir;
    Draw d = orphans_draw(1);
    EngineParam param = slack_param();
    const Outcome o = run(d, 5, param);
    EXPECT_EQ(o.trace,
              "25r   7.41  1298.736\n"
              "slnt  7.41 1298.436\n"
              "25rch\n");
    EXPECT_EQ(o.answer, 25);
    EXPECT_EQ(d.haipai[HP_REACH_TURN], 5);
    EXPECT_EQ(d.haipai[HP_ENGINE_BYTE], SYANTEN_RETRY) << "a riichi recommended now leaves the engine byte";
    expect_slack_kept(param);
}

TEST_F(ChooseSuteEngine, EqualRiichiAndSilentValuesMeanNoRiichi) {
    ScratchDir dir;
    Draw d = orphans_draw(4);  // every copy of the discard visible: no premium for riichi
    EngineParam param = slack_param();
    const Outcome o = run(d, 5, param);
    EXPECT_EQ(o.trace,
              "25r   7.41  1298.436\n"
              "slnt  7.41 1298.436\n"
              "not reach,");
    EXPECT_EQ(o.answer, 25);
    EXPECT_EQ(d.haipai[HP_REACH_TURN], 0);
    EXPECT_EQ(d.haipai[HP_ENGINE_BYTE], 0);
    expect_slack_kept(param);
}

TEST_F(ChooseSuteEngine, RiichiSlotDiffersFromTheEvaluationsChoice) {
    // Six pairs and the singles 37 and 45, one draw from a wall of 54: seven pairs waiting on either
    // single. The safety of the 37 makes the evaluation discard it; as riichi hands the 37 wait (all
    // simples, 1600 + 2 x 800) beats the 45 wait (800 + 2 x 400), so riichi goes with discarding 45.
    ScratchDir dir;
    Draw d = draw_of(make_hand({12, 12, 14, 14, 16, 16, 22, 22, 26, 26, 33, 33, 37, 45}, 0, 45, 2, 2), 54, 1);
    d.dora = dora_of(29, 19);
    d.with_safety = true;
    d.safety[13] = 1000;
    d.safety[SS_THREAT] = 400;
    SuteTable before = d.sute;
    EngineParam param = slack_param();
    const Outcome o = run(d, 4, param);
    EXPECT_EQ(o.trace,
              "37r   5.56   63.643\n"
              "45r   5.56  126.995\n"
              "slnt  5.56   31.669\n"
              "45rch\n");
    EXPECT_EQ(o.answer, 45);
    EXPECT_EQ(d.haipai[HP_REACH_TURN], 4);
    EXPECT_EQ(d.haipai[HP_ENGINE_BYTE], SYANTEN_RETRY);
    for (int i = 0; i < SUTE_TABLE_SIZE; ++i) EXPECT_EQ(d.sute[i], before[i]) << "entry " << i;
    expect_slack_kept(param);
}

}  // namespace
