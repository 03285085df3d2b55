// The win test over several last tiles and the memo of target valuations: the same answers as the
// routines they stand for, repeats, full probe runs, changed inputs and every way a valuation can go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "engine/calc_prob.h"
#include "engine/engine_param.h"
#include "engine/eval_win.h"
#include "engine/prob_memo.h"
#include "engine/target_enum.h"
#include "target_fixture.h"

namespace {

using fixture::show;

constexpr std::int8_t DRAWS = 7;
constexpr std::int32_t WALL = 78;

// The targets of a hand's best-target walk with their needs, as the reference search meets them
// (the same target comes up again by other anchors and shapes).
struct Target {
    Haipai tehai;
    std::int8_t hitu[CODE_TABLE_SIZE];
};

std::vector<Target> walk_targets(const Haipai& hand, const MeiTable& mei) {
    double ref_syanten = 3.0;
    const EnumVariant v{&ref_syanten, 0.0, false, true};
    TargetEnum e;
    init_target_enum(e, hand, mei, DRAWS, ENGINE_PARAM_DEFAULT, v, HandForm::DETECT);
    std::vector<Target> out;
    while (next_four_sets_attempt(e) && out.size() < 3000) {
        assemble_four_sets_target(e);
        set_target_header(e.tehai, hand);
        Target t{};
        t.tehai = e.tehai;
        std::memcpy(t.hitu, e.hituhai, sizeof t.hitu);
        out.push_back(t);
    }
    return out;
}

DoraList one_dora(int code) {
    DoraList d;
    std::memset(d.e, -1, sizeof d.e);
    d[1] = static_cast<std::int8_t>(code);
    return d;
}

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// eval_win_lasts against one eval_win per last tile.
void expect_each_last(const Haipai& hand, const std::vector<std::int8_t>& lasts, const DoraList& dora,
                      const EngineParam& param) {
    std::vector<WinValue> got(lasts.size());
    eval_win_lasts(got.data(), hand, lasts.data(), static_cast<int>(lasts.size()), dora, param);
    for (std::size_t k = 0; k < lasts.size(); ++k) {
        Haipai h = hand;
        h[HP_LAST_HAI] = lasts[k];
        WinResult want{};
        eval_win(want, h, dora, param);
        ASSERT_EQ(got[k].point_a, want[WR_POINT_A]) << show(h);
        ASSERT_EQ(got[k].point_b, want[WR_POINT_B]) << show(h);
        ASSERT_EQ(got[k].han_b, want[WR_HAN_B]) << show(h);
    }
}

TEST(WinLasts, AnswersAsTheWinTestOverWalks) {
    std::mt19937 rng(20261226);
    const DoraList dora = one_dora(15);
    const double modes[] = {SCORE_MODE_DEFAULT, SCORE_MODE_SILENT, SCORE_MODE_RIICHI, SCORE_MODE_ACTUAL,
                            SCORE_MODE_REACH_STATE};
    int asked = 0;
    for (int round = 0; round < 6; ++round) {
        const fixture::RandomHand r = fixture::random_hand(rng, 2, true);
        for (const Target& t : walk_targets(r.hand, r.mei)) {
            std::vector<std::int8_t> lasts;
            for (int c = HAI_CODE_MIN; c <= HAI_CODE_MAX; ++c)
                if (t.hitu[c] != 0) lasts.push_back(static_cast<std::int8_t>(c));
            if (lasts.empty()) continue;
            EngineParam param = ENGINE_PARAM_DEFAULT;
            param[EP_SCORE_MODE] = modes[asked % 5];
            if (asked % 7 == 0) param[EP_MIN_HAN] = 2.0;
            expect_each_last(t.tehai, lasts, dora, param);
            ++asked;
        }
    }
    EXPECT_GT(asked, 1000);
}

TEST(WinLasts, SeveralLastTilesOfOneHand) {
    const DoraList dora = one_dora(33);
    struct Case {
        const char* name;
        std::vector<int> tiles;
        std::vector<std::int8_t> lasts;
    } cases[] = {
        {"sequences, many waits", {11, 12, 13, 13, 14, 15, 16, 17, 18, 19, 19, 19, 22, 22}, {11, 13, 16, 19, 22}},
        {"seven pairs or sequences", {12, 12, 13, 13, 14, 14, 25, 25, 26, 26, 27, 27, 33, 33}, {12, 14, 26, 33}},
        {"pinfu, edge, closed or pair wait",
         {12, 13, 14, 22, 22, 26, 27, 28, 34, 35, 36, 36, 37, 38},
         {12, 13, 14, 22, 26, 27, 36}},
        {"triplets and a single wait", {13, 13, 13, 25, 25, 25, 37, 37, 37, 41, 41, 41, 46, 46}, {13, 41, 46, 25}},
        {"nine gates, doubled on some tiles",
         {11, 11, 11, 12, 13, 13, 14, 15, 16, 17, 18, 19, 19, 19},
         {11, 17, 13, 19, 12, 18, 14, 16, 15}},
        {"thirteen orphans", {11, 19, 21, 29, 31, 39, 41, 42, 43, 44, 45, 46, 47, 47}, {11, 47, 45}},
        {"not complete", {11, 12, 14, 22, 23, 24, 33, 34, 35, 41, 41, 41, 45, 45}, {11, 14}},
    };
    const double modes[] = {SCORE_MODE_DEFAULT, SCORE_MODE_SILENT,      SCORE_MODE_RIICHI,
                            SCORE_MODE_ACTUAL,  SCORE_MODE_REACH_STATE, 7.0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (double mode : modes) {
            for (int variant = 0; variant < 3; ++variant) {
                Haipai h = fixture::make_hand(c.tiles);
                if (variant == 1) h[HP_ENGINE_BYTE] = WIN_TEST_ONLY;
                if (variant == 2) h[HP_FROM_WIND] = 3;  // a ron
                EngineParam param = ENGINE_PARAM_DEFAULT;
                param[EP_SCORE_MODE] = mode;
                expect_each_last(h, c.lasts, dora, param);
                expect_each_last(h, {c.lasts[0]}, dora, param);
                expect_each_last(h, {c.lasts.back(), c.lasts[0]}, dora, param);
            }
        }
    }
}

// One valuation of a sequence, with the inputs it is asked under.
struct Ask {
    Target t;
    std::int32_t wall = WALL;
    std::int8_t draws = DRAWS;
    MeiTable mei;
    DoraList dora;
    EngineParam param = ENGINE_PARAM_DEFAULT;
};

// Runs calc_prob and the memo side by side over one sequence, each with its own result record and
// target carried from call to call, as the reference search carries them. The memo is one for the
// whole sequence, as for a decision.
void expect_same_asks(ProbMemo& pm, const std::vector<Ask>& seq) {
    const SuteTable sute{};
    ProbResult want{}, got{};
    want[PR_MIN_BONUS] = got[PR_MIN_BONUS] = 123.0;  // left alone until a target needs a tile
    for (std::size_t i = 0; i < seq.size(); ++i) {
        const Ask& a = seq[i];
        Haipai tw = a.t.tehai, tg = a.t.tehai;
        tw[HP_LAST_HAI] = tg[HP_LAST_HAI] = static_cast<std::int8_t>(i % 7 == 0 ? 11 : 47);  // only ever written
        calc_prob(want, a.wall, a.draws, a.mei, sute, a.t.hitu, tw, a.dora, a.param);
        memo_calc_prob(&pm, got, a.wall, a.draws, a.mei, a.t.hitu, tg, a.dora, a.param);
        for (int k = PR_WIN_PROB; k <= PR_MIN_BONUS; ++k)
            ASSERT_TRUE(same_bits(got[k], want[k])) << "call " << i << " element " << k << " " << show(tw);
        ASSERT_EQ(std::memcmp(tg.b, tw.b, sizeof tw.b), 0) << "call " << i << " " << show(tw);
    }
}

std::vector<Ask> asks_of(const std::vector<Target>& targets, const MeiTable& mei, const DoraList& dora) {
    std::vector<Ask> out;
    for (const Target& t : targets) {
        Ask a;
        a.t = t;
        a.mei = mei;
        a.dora = dora;
        out.push_back(a);
    }
    return out;
}

void expect_same_sequence(const std::vector<Target>& seq, const MeiTable& mei, const DoraList& dora) {
    ProbMemo pm;
    init_prob_memo(pm);
    expect_same_asks(pm, asks_of(seq, mei, dora));
}

TEST(ProbMemo, ReplaysEveryValuationOfAWalk) {
    std::mt19937 rng(7);
    std::size_t longest = 0;
    for (int round = 0; round < 8; ++round) {
        const fixture::RandomHand r = fixture::random_hand(rng, 1, round % 2 == 0);
        std::vector<Target> seq = walk_targets(r.hand, r.mei);
        const std::vector<Target> again = seq;
        seq.insert(seq.end(), again.begin(), again.end());
        longest = std::max(longest, seq.size());
        expect_same_sequence(seq, r.mei, one_dora(21 + round));
    }
    EXPECT_GT(longest, static_cast<std::size_t>(PROB_MEMO_SLOTS));  // slots were given up and taken again
}

// One memo through valuations whose other inputs change between them: each change must be seen, and
// going back to earlier inputs must not bring back what was kept for them.
TEST(ProbMemo, AnswersOnlyForTheInputsItHolds) {
    std::mt19937 rng(11);
    const fixture::RandomHand r = fixture::random_hand(rng, 1, true);
    std::vector<Target> walk = walk_targets(r.hand, r.mei);
    walk.resize(std::min<std::size_t>(walk.size(), 40));
    ASSERT_FALSE(walk.empty());
    const std::vector<Ask> base = asks_of(walk, r.mei, one_dora(walk[0].tehai[1]));
    const struct Change {
        const char* name;
        void (*apply)(Ask&);
    } changes[] = {
        {"wall", [](Ask& a) { a.wall = 40; }},
        {"draws", [](Ask& a) { a.draws = 3; }},
        {"a visible copy", [](Ask& a) { ++a.mei[a.t.tehai[2]]; }},
        {"the dora", [](Ask& a) { a.dora[1] = a.t.tehai[5]; }},
        {"min_han", [](Ask& a) { a.param[EP_MIN_HAN] = 2.0; }},
        {"min_point", [](Ask& a) { a.param[EP_MIN_POINT] = 2000.0; }},
        {"square_weight", [](Ask& a) { a.param[EP_SQUARE_WEIGHT] = 0.5; }},
        {"score mode", [](Ask& a) { a.param[EP_SCORE_MODE] = SCORE_MODE_RIICHI; }},
        {"an unknown score mode", [](Ask& a) { a.param[EP_SCORE_MODE] = 7.0; }},
        {"win test only", [](Ask& a) { a.t.tehai[HP_ENGINE_BYTE] = WIN_TEST_ONLY; }},
        {"own wind", [](Ask& a) { a.t.tehai[HP_OWN_WIND] = 2; }},
        {"a ron", [](Ask& a) { a.t.tehai[HP_FROM_WIND] = 3; }},
        {"riichi", [](Ask& a) { a.t.tehai[HP_REACH_TURN] = 4; }},
        {"dora_extra", [](Ask& a) { a.t.tehai[HP_DORA_EXTRA] = 1; }},
        {"a byte that carries nothing", [](Ask& a) { a.t.tehai[HAIPAI_SIZE - 1] = 1; }},
        {"a need the key cannot hold", [](Ask& a) { a.t.hitu[a.t.tehai[1]] = 9; }},
        {"a slot the key cannot hold", [](Ask& a) { a.t.tehai[3] = 70; }},
    };
    ProbMemo pm;
    init_prob_memo(pm);
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        std::vector<Ask> seq = base;
        for (Ask& a : seq) c.apply(a);
        expect_same_asks(pm, base);
        expect_same_asks(pm, seq);
        expect_same_asks(pm, seq);
        expect_same_asks(pm, base);
    }
}

// The epoch count wraps after 255 changes of inputs: slots kept before must not come back.
TEST(ProbMemo, ForgetsEverySlotWhenItsEpochsWrap) {
    Target one{};  // needs one 13
    one.tehai = fixture::make_hand({11, 12, 13, 22, 23, 24, 33, 34, 35, 41, 41, 41, 45, 45});
    one.hitu[13] = 1;
    Target two = one;  // needs a fifth 45: cannot be completed, so quickly valued
    two.hitu[45] = 3;
    const MeiTable mei = fixture::make_mei(one.tehai);
    Ask kept = asks_of({one}, mei, one_dora(41))[0];
    Ask flip = asks_of({two}, mei, one_dora(41))[0];
    ProbMemo pm;
    init_prob_memo(pm);
    expect_same_asks(pm, {kept});
    ASSERT_EQ(pm.epoch, 1);
    // Other inputs time after time, up to the last epoch: the next change wraps to epoch 1 again.
    ProbResult scratch{};
    for (int k = 0; k < 0x200 && pm.epoch != 0xFF; ++k) {
        flip.wall = 30 + k % 2;
        memo_calc_prob(&pm, scratch, flip.wall, flip.draws, flip.mei, flip.t.hitu, flip.t.tehai, flip.dora, flip.param);
    }
    ASSERT_EQ(pm.epoch, 0xFF);
    kept.wall = 50;  // what was kept for wall 78 would now be wrong
    expect_same_asks(pm, {kept});
    EXPECT_EQ(pm.epoch, 1);
}

TEST(ProbMemo, TargetsThatNeedNothingOrCannotBeCompletedKeepBonusAndLastTile) {
    Target ready{};
    ready.tehai = fixture::make_hand({11, 12, 13, 22, 23, 24, 33, 34, 35, 41, 41, 41, 45, 45});
    Target short_kind = ready;  // needs a fifth 45: cannot be completed
    short_kind.hitu[45] = 1;
    Target too_many = ready;  // needs more tiles than draws are left
    too_many.hitu[12] = 4;
    too_many.hitu[23] = 4;
    Target one = ready;  // needs one 13 the hand has not drawn yet
    one.hitu[13] = 1;
    Target other{};  // another hand worth another bonus, needing one 14
    other.tehai = fixture::make_hand({12, 13, 14, 22, 23, 24, 26, 27, 28, 37, 37, 37, 45, 45});
    other.hitu[14] = 1;
    MeiTable mei = fixture::make_mei(ready.tehai);
    mei[13] = 1;
    ProbResult a{}, b{};
    calc_prob(a, WALL, DRAWS, mei, SuteTable{}, one.hitu, one.tehai, one_dora(41), ENGINE_PARAM_DEFAULT);
    calc_prob(b, WALL, DRAWS, mei, SuteTable{}, other.hitu, other.tehai, one_dora(41), ENGINE_PARAM_DEFAULT);
    ASSERT_NE(a[PR_MIN_BONUS], b[PR_MIN_BONUS]);
    const std::vector<Target> seq = {one,   ready,      short_kind, other,    ready, too_many,
                                     other, short_kind, one,        too_many, ready, short_kind};
    expect_same_sequence(seq, mei, one_dora(41));
}

}  // namespace
