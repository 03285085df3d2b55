// Memos of the win test and of target valuations: the same answers as the routines they stand for,
// repeats, full probe runs and every way a valuation can go.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/calc_prob.h"
#include "engine/engine_param.h"
#include "engine/eval_win.h"
#include "engine/prob_memo.h"
#include "engine/target_enum.h"
#include "engine/win_memo.h"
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

TEST(WinMemo, AnswersAsTheWinTestThroughRepeatsAndTakenOverSlots) {
    std::mt19937 rng(20261226);
    const DoraList dora = one_dora(15);
    WinMemo memo;
    init_win_memo(memo, dora);
    const double modes[] = {SCORE_MODE_DEFAULT, SCORE_MODE_SILENT, SCORE_MODE_RIICHI, SCORE_MODE_ACTUAL,
                            SCORE_MODE_REACH_STATE};
    int asked = 0;
    for (int round = 0; round < 6; ++round) {
        const fixture::RandomHand r = fixture::random_hand(rng, 2, true);
        const std::vector<Target> targets = walk_targets(r.hand, r.mei);
        for (int pass = 0; pass < 2; ++pass) {  // the second pass meets every hand again
            for (const Target& t : targets) {
                for (int c = HAI_CODE_MIN; c <= HAI_CODE_MAX; ++c) {
                    if (t.hitu[c] == 0) continue;
                    Haipai h = t.tehai;
                    h[HP_LAST_HAI] = static_cast<std::int8_t>(c);
                    EngineParam param = ENGINE_PARAM_DEFAULT;
                    param[EP_SCORE_MODE] = modes[(asked + c) % 5];
                    if (asked % 7 == 0) param[EP_MIN_HAN] = 2.0;
                    WinResult want{};
                    eval_win(want, h, dora, param);
                    WinValue got{};
                    memo_eval_win_lasts(&memo, &got, t.tehai, &h[HP_LAST_HAI], 1, dora, param);
                    ASSERT_EQ(got.point_a, want[WR_POINT_A]) << show(h);
                    ASSERT_EQ(got.point_b, want[WR_POINT_B]) << show(h);
                    ASSERT_EQ(got.han_b, want[WR_HAN_B]) << show(h);
                    ++asked;
                }
            }
        }
    }
    EXPECT_GT(asked, 2 * WIN_MEMO_SLOTS);  // more hands than slots: slots were taken over
}

// eval_win_lasts and the memo against one eval_win per last tile.
void expect_each_last(WinMemo* memo, const Haipai& hand, const std::vector<std::int8_t>& lasts, const DoraList& dora,
                      const EngineParam& param) {
    std::vector<WinValue> got(lasts.size());
    memo_eval_win_lasts(memo, got.data(), hand, lasts.data(), static_cast<int>(lasts.size()), dora, param);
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

TEST(WinMemo, SeveralLastTilesOfOneHand) {
    const DoraList dora = one_dora(33);
    struct Case {
        const char* name;
        std::vector<int> tiles;
        std::vector<std::int8_t> lasts;
    } cases[] = {
        {"sequences, many waits", {11, 12, 13, 13, 14, 15, 16, 17, 18, 19, 19, 19, 22, 22}, {11, 13, 16, 19, 22}},
        {"seven pairs or sequences", {12, 12, 13, 13, 14, 14, 25, 25, 26, 26, 27, 27, 33, 33}, {12, 14, 26, 33}},
        {"pinfu, edge, closed or pair wait", {12, 13, 14, 22, 22, 26, 27, 28, 34, 35, 36, 36, 37, 38}, {12, 13, 14, 22, 26, 27, 36}},
        {"triplets and a single wait", {13, 13, 13, 25, 25, 25, 37, 37, 37, 41, 41, 41, 46, 46}, {13, 41, 46, 25}},
        {"nine gates, doubled on some tiles", {11, 11, 11, 12, 13, 13, 14, 15, 16, 17, 18, 19, 19, 19}, {11, 17, 13, 19, 12, 18, 14, 16, 15}},
        {"thirteen orphans", {11, 19, 21, 29, 31, 39, 41, 42, 43, 44, 45, 46, 47, 47}, {11, 47, 45}},
        {"not complete", {11, 12, 14, 22, 23, 24, 33, 34, 35, 41, 41, 41, 45, 45}, {11, 14}},
    };
    const double modes[] = {SCORE_MODE_DEFAULT, SCORE_MODE_SILENT, SCORE_MODE_RIICHI, SCORE_MODE_ACTUAL,
                            SCORE_MODE_REACH_STATE, 7.0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (double mode : modes) {
            for (int variant = 0; variant < 3; ++variant) {
                Haipai h = fixture::make_hand(c.tiles);
                if (variant == 1) h[HP_ENGINE_BYTE] = WIN_TEST_ONLY;
                if (variant == 2) h[HP_FROM_WIND] = 3;  // a ron
                EngineParam param = ENGINE_PARAM_DEFAULT;
                param[EP_SCORE_MODE] = mode;
                expect_each_last(nullptr, h, c.lasts, dora, param);
                WinMemo memo;
                init_win_memo(memo, dora);
                expect_each_last(&memo, h, {c.lasts[0]}, dora, param);  // then one held, the others not
                expect_each_last(&memo, h, c.lasts, dora, param);
                expect_each_last(&memo, h, c.lasts, dora, param);  // all held
            }
        }
    }
}

TEST(WinMemo, AnotherDoraListOrNoMemoIsComputed) {
    // A complete hand whose value depends on the dora: a dora 5 adds to it.
    Haipai h = fixture::make_hand({12, 13, 14, 15, 15, 16, 17, 18, 23, 24, 25, 34, 35, 36});
    h[HP_LAST_HAI] = 15;
    const DoraList plain = one_dora(41);
    const DoraList fives = one_dora(15);
    WinMemo memo;
    init_win_memo(memo, plain);
    const EngineParam& param = ENGINE_PARAM_DEFAULT;
    WinResult want_plain{}, want_fives{};
    eval_win(want_plain, h, plain, param);
    eval_win(want_fives, h, fives, param);
    ASSERT_NE(want_plain[WR_POINT_A], want_fives[WR_POINT_A]);
    const std::int8_t last = 15;
    WinValue got{};
    memo_eval_win_lasts(&memo, &got, h, &last, 1, plain, param);
    EXPECT_EQ(got.point_a, want_plain[WR_POINT_A]);
    memo_eval_win_lasts(&memo, &got, h, &last, 1, fives, param);
    EXPECT_EQ(got.point_a, want_fives[WR_POINT_A]);  // not the kept value
    memo_eval_win_lasts(nullptr, &got, h, &last, 1, fives, param);
    EXPECT_EQ(got.point_a, want_fives[WR_POINT_A]);
}

// Runs calc_prob and the memo side by side over one sequence, each with its own result record and
// target carried from call to call, as the reference search carries them.
void expect_same_sequence(const std::vector<Target>& seq, const MeiTable& mei, const DoraList& dora) {
    ProbMemoSlot slots[64];  // few slots: the runs fill and their first slots are replaced
    ProbMemo pm = init_prob_memo(slots);
    WinMemo memo;
    init_win_memo(memo, dora);
    const SuteTable sute{};
    ProbResult want{}, got{};
    want[PR_MIN_BONUS] = got[PR_MIN_BONUS] = 123.0;  // left alone until a target needs a tile
    for (std::size_t i = 0; i < seq.size(); ++i) {
        Haipai tw = seq[i].tehai, tg = seq[i].tehai;
        tw[HP_LAST_HAI] = tg[HP_LAST_HAI] = static_cast<std::int8_t>(i % 7 == 0 ? 11 : 47);  // only ever written
        calc_prob(want, WALL, DRAWS, mei, sute, seq[i].hitu, tw, dora, ENGINE_PARAM_DEFAULT);
        memo_calc_prob(pm, got, WALL, DRAWS, mei, seq[i].hitu, tg, dora, ENGINE_PARAM_DEFAULT, &memo);
        for (int k = PR_WIN_PROB; k <= PR_MIN_BONUS; ++k)
            ASSERT_TRUE(same_bits(got[k], want[k])) << "call " << i << " element " << k << " " << show(tw);
        ASSERT_EQ(std::memcmp(tg.b, tw.b, sizeof tw.b), 0) << "call " << i << " " << show(tw);
    }
}

TEST(ProbMemo, ReplaysEveryValuationOfAWalk) {
    std::mt19937 rng(7);
    for (int round = 0; round < 8; ++round) {
        const fixture::RandomHand r = fixture::random_hand(rng, 1, round % 2 == 0);
        std::vector<Target> seq = walk_targets(r.hand, r.mei);
        const std::vector<Target> again = seq;
        seq.insert(seq.end(), again.begin(), again.end());
        expect_same_sequence(seq, r.mei, one_dora(21 + round));
    }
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
