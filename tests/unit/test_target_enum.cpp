// Target enumeration: keys and signatures, block shaping with its bonuses, the two odometers,
// the pair choice and shape attempts, thirteen orphans and seven pairs.
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "engine/target_enum.h"
#include "engine/target_log.h"
#include "target_fixture.h"

namespace {

using fixture::make_hand;
using fixture::make_mei;
using fixture::show;

// The discard evaluation's rules (four-copy bonus, adjacent runs exactly 3 apart) or those of the
// bound and the best-target pass (no four-copy bonus, adjacent runs up to 3 apart).
enum class Rules { EVAL, VARIANT };

struct Walk {
    double ref_syanten = 9.0;
    TargetEnum e;
};

void start(Walk& run, const Haipai& hand, const MeiTable& mei, int draws, Rules rules, double slack = 0.0) {
    const EnumVariant v{&run.ref_syanten, slack, rules == Rules::EVAL, rules == Rules::VARIANT};
    init_target_enum(run.e, hand, mei, static_cast<std::int8_t>(draws), ENGINE_PARAM_DEFAULT, v, HandForm::DETECT);
}

struct Attempt {
    std::vector<int> tiles;  // concealed part of the target
    int need;
    std::vector<std::pair<int, int>> anchors;  // (p[1], p[2]) of the combination
};

std::vector<Attempt> all_attempts(Walk& run) {
    std::vector<Attempt> out;
    while (next_four_sets_attempt(run.e)) {
        assemble_four_sets_target(run.e);
        out.push_back({fixture::concealed_of(run.e.tehai, 14 - 3 * run.e.m), run.e.need, {{run.e.p[1], run.e.p[2]}}});
    }
    return out;
}

bool holds_tile(const Attempt& a, int code, int copies) {
    int n = 0;
    for (int c : a.tiles) n += c == code;
    return n >= copies;
}

TEST(TargetKey, PacksSixBitsPerSlot) {
    Haipai t = make_hand({11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 24});
    std::uint32_t key[KEY_WORDS];
    make_target_key(t, key);
    EXPECT_EQ(key[0], 187749263u);  // 0xB30D38F
    EXPECT_EQ(key[1], (16u << 24) + (17u << 18) + (18u << 12) + (19u << 6) + 21u);
    EXPECT_EQ(key[2], (22u << 24) + (23u << 18) + (24u << 12) + (24u << 6));
    EXPECT_EQ(count_key_copies(key, 24, 5, 14), 2);
    EXPECT_EQ(count_key_copies(key, 24, 1, 14), 1);
    EXPECT_EQ(count_key_copies(key, 11, 5, 14), 1);
    EXPECT_EQ(count_key_copies(key, 25, 5, 14), 0);
}

TEST(TargetKey, MeldBytesArePartOfTheKey) {
    Haipai t = make_hand({15, 15, 16, 17, 18}, {{45, MELD_PON}, {21, MELD_CHI}, {15, MELD_PON}});
    std::uint32_t key[KEY_WORDS];
    make_target_key(t, key);
    // Slots 6..14 hold the three triples: (45, 2, 0), (21, 1, 0), (15, 2, 0).
    EXPECT_EQ(key[1], (45u << 24) + (2u << 18) + (21u << 6) + 1u);
    EXPECT_EQ(key[2], (15u << 18) + (2u << 12));
    // Copies are counted over the concealed slots only.
    EXPECT_EQ(count_key_copies(key, 15, 5, 5), 2);
    EXPECT_EQ(count_key_copies(key, 45, 5, 5), 0);
    EXPECT_EQ(count_key_copies(key, 15, 5, 14), 3);
}

TEST(TargetKey, SignatureOfNeededTiles) {
    std::int8_t hitu[CODE_TABLE_SIZE] = {};
    hitu[12] = 1, hitu[25] = 1, hitu[47] = 2;
    EXPECT_EQ(make_hitu_sig(hitu), 194124u);  // 12 + 25 * 64 + 47 * 4096
    std::int8_t none[CODE_TABLE_SIZE] = {};
    EXPECT_EQ(make_hitu_sig(none), 0u);
    // The seventh needed code lands at 36 mod 32 = 4 bits and wraps into the word.
    std::int8_t seven[CODE_TABLE_SIZE] = {};
    const int codes[7] = {11, 13, 15, 17, 19, 21, 23};
    std::uint32_t expect = 0;
    for (int j = 0; j < 7; ++j) {
        seven[codes[j]] = 1;
        expect += static_cast<std::uint32_t>(codes[j]) << ((6 * j) % 32);
    }
    EXPECT_EQ(make_hitu_sig(seven), expect);
}

// Running missing count of the first combination (three melds: two blocks, anchors p = 1, 2).
TEST(BlockShaping, FourCopyBonus) {
    const struct {
        const char* name;
        int quad;
        Rules rules;
        int r;
    } cases[] = {
        {"quad of 15", 15, Rules::EVAL, 0},        {"quad of 37", 37, Rules::EVAL, 0},
        {"quad of 38", 38, Rules::EVAL, 1},        {"quad of 39", 39, Rules::EVAL, 1},
        {"quad of an honour", 45, Rules::EVAL, 1}, {"no bonus in the variants", 15, Rules::VARIANT, 1},
    };
    for (const auto& c : cases) {
        // Block 1: a triplet of the quad (missing 0); block 2: a lone 41 (missing 2).
        const Haipai h =
            make_hand({c.quad, c.quad, c.quad, c.quad, 41}, {{42, MELD_PON}, {43, MELD_PON}, {44, MELD_PON}});
        const MeiTable mei = make_mei(h);
        Walk run;
        start(run, h, mei, 7, c.rules);
        EXPECT_TRUE(shape_combination(run.e)) << c.name;
        EXPECT_EQ(run.e.run_missing, c.r) << c.name << ": " << show(h);
    }
}

TEST(BlockShaping, AdjacentRunBonus) {
    const struct {
        const char* name;
        std::vector<int> tiles;
        int p2;
        Rules rules;
        int r;
    } cases[] = {
        // 11-12-13 (one 11 left over), then 14 alone: missing 0 and 2, bonus for "exactly 3 apart".
        {"anchor 3 above", {11, 11, 12, 13, 14}, 4, Rules::EVAL, 0},
        {"anchor 3 above, variant", {11, 11, 12, 13, 14}, 4, Rules::VARIANT, 0},
        // 13 on top of the run: its best shape 11-12-13 misses two.
        {"anchor 2 above", {11, 11, 12, 13, 14}, 3, Rules::EVAL, 1},
        {"anchor 2 above, variant", {11, 11, 12, 13, 14}, 3, Rules::VARIANT, 0},
        // The run used the only 11: no bonus.
        {"anchor used up", {11, 12, 13, 14, 45}, 4, Rules::EVAL, 1},
        {"anchor used up, variant", {11, 12, 13, 14, 45}, 4, Rules::VARIANT, 1},
    };
    for (const auto& c : cases) {
        const Haipai h = make_hand(c.tiles, {{42, MELD_PON}, {43, MELD_PON}, {44, MELD_PON}});
        const MeiTable mei = make_mei(h);
        Walk run;
        start(run, h, mei, 7, c.rules);
        run.e.p[1] = 1;
        run.e.p[2] = static_cast<std::int8_t>(c.p2);
        EXPECT_TRUE(shape_combination(run.e)) << c.name;
        EXPECT_EQ(run.e.run_missing, c.r) << c.name << ": " << show(h);
    }
}

TEST(BlockShaping, RunMissingOneReplacesATripletOnlyAtOffsetMinus2) {
    const struct {
        const char* name;
        std::vector<int> tiles;
        int p1;
        int shape, missing;
    } cases[] = {
        // 13 13 with 11: the run 11-(12)-13 replaces the triplet 13-13-(13), both missing one.
        {"offset -2", {11, 13, 13, 45, 46}, 2, SHAPE_RUN_HIGH, 1},
        // 13 13 with 14: the run 13-14-(15) misses one as well, but comes later: the triplet stays.
        {"offset 0", {13, 13, 14, 45, 46}, 1, SHAPE_TRIPLET, 1},
        // 13 alone with 14 and 15: a complete run beats the lone tile at offset 0.
        {"complete run", {13, 14, 15, 45, 46}, 1, SHAPE_RUN_LOW, 0},
    };
    for (const auto& c : cases) {
        const Haipai h = make_hand(c.tiles, {{42, MELD_PON}, {43, MELD_PON}, {44, MELD_PON}});
        const MeiTable mei = make_mei(h);
        Walk run;
        start(run, h, mei, 7, Rules::EVAL);
        run.e.p[1] = static_cast<std::int8_t>(c.p1);
        run.e.p[2] = static_cast<std::int8_t>(c.p1 + 2);
        shape_combination(run.e);
        EXPECT_EQ(run.e.pmem[5 + PM_SHAPE], c.shape) << c.name;
        EXPECT_EQ(run.e.pmem[5 + PM_MISSING], c.missing) << c.name;
    }
}

TEST(BlockShaping, HonourAnchorNeverTakesARun) {
    const Haipai h = make_hand({41, 42, 43, 44, 45}, {{11, MELD_PON}, {12, MELD_PON}, {13, MELD_PON}});
    const MeiTable mei = make_mei(h);
    Walk run;
    start(run, h, mei, 7, Rules::EVAL);
    EXPECT_TRUE(shape_combination(run.e));
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(run.e.pmem[5 * k + PM_SHAPE], SHAPE_TRIPLET) << "block " << k;
        EXPECT_EQ(run.e.pmem[5 * k + PM_MISSING], 2) << "block " << k;
    }
    EXPECT_EQ(run.e.run_missing, 3);
}

TEST(BlockShaping, BlockLimitPrunes) {
    // Lone tiles only: the running count passes ref_syanten + slack + 1 after a few blocks.
    const Haipai h = make_hand({11, 14, 17, 22, 25, 28, 33, 36, 39, 41, 42, 43, 45, 45});
    const MeiTable mei = make_mei(h);
    Walk run;
    run.ref_syanten = 3.0;
    start(run, h, mei, 7, Rules::EVAL);
    // Blocks on 11, 14, 17, 22, 25, each missing two: r = -1 + 2 + 2 + 2 = 5 > 3 + 1 at block 3.
    EXPECT_FALSE(shape_combination(run.e));
    EXPECT_EQ(run.e.j, 3);
    Walk slack;
    slack.ref_syanten = 3.0;
    start(slack, h, mei, 7, Rules::EVAL, 2.0);
    EXPECT_FALSE(shape_combination(slack.e));
    EXPECT_EQ(slack.e.j, 4);  // 7 > 6 only at block 4
}

TEST(FourSetsAttempts, FourMeldsGivePairsWithoutTargetLimit) {
    const Haipai h = make_hand({11, 12}, {{21, MELD_CHI}, {41, MELD_PON}, {35, MELD_PON}, {45, MELD_CLOSED_KAN}});
    const MeiTable mei = make_mei(h);
    Walk run;
    start(run, h, mei, 0, Rules::EVAL);  // no draws left: a non-pair block would fail the target limit
    const std::vector<Attempt> got = all_attempts(run);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].tiles, (std::vector<int>{11, 11}));
    EXPECT_EQ(got[1].tiles, (std::vector<int>{12, 12}));
    EXPECT_EQ(got[0].need, 1);
    // Every target keeps the meld triples in place.
    for (int i = 3; i <= 14; ++i) EXPECT_EQ(run.e.tehai[i], h[i]) << "slot " << i;
}

TEST(FourSetsAttempts, MoreKindsThanBlocksVisitsCombinationsInOrder) {
    // Three melds, two blocks, five kinds: the ten pairs of kinds in lexicographic order.
    const Haipai h = make_hand({11, 13, 15, 17, 19}, {{41, MELD_PON}, {42, MELD_PON}, {43, MELD_PON}});
    const MeiTable mei = make_mei(h);
    Walk run;
    start(run, h, mei, 7, Rules::EVAL);
    std::vector<std::pair<int, int>> seen;
    for (const Attempt& a : all_attempts(run))
        if (seen.empty() || seen.back() != a.anchors[0]) seen.push_back(a.anchors[0]);
    std::vector<std::pair<int, int>> expect;
    for (int x = 1; x <= 5; ++x)
        for (int y = x + 1; y <= 5; ++y) expect.push_back({x, y});
    EXPECT_EQ(seen, expect);
}

TEST(FourSetsAttempts, ExactlyBKindsVisitOneCombination) {
    const Haipai h = make_hand({11, 11, 11, 22, 22, 22, 33, 33, 33, 44, 44, 44, 45, 45});
    const MeiTable mei = make_mei(h);
    Walk run;
    start(run, h, mei, 7, Rules::EVAL);
    bool complete = false;
    int attempts = 0;
    while (next_four_sets_attempt(run.e)) {
        ++attempts;
        for (int k = 1; k <= 5; ++k) EXPECT_EQ(run.e.p[k], k);
        complete = complete || run.e.need == 0;
    }
    EXPECT_GT(attempts, 0);
    EXPECT_TRUE(complete);
}

TEST(FourSetsAttempts, FewerKindsThanBlocksNeverThreeOnAKind) {
    const Haipai h = make_hand({11, 11, 11, 11, 12, 12, 12, 12, 14, 14, 14, 14, 15, 15});
    const MeiTable mei = make_mei(h);
    Walk run;
    start(run, h, mei, 7, Rules::EVAL);
    int attempts = 0;
    bool two_on_one = false;
    while (next_four_sets_attempt(run.e)) {
        ++attempts;
        for (int k = 1; k <= 5; ++k) {
            EXPECT_LE(run.e.p[k], 4);
            if (k > 1) {
                EXPECT_LE(run.e.p[k - 1], run.e.p[k]);
                two_on_one = two_on_one || run.e.p[k - 1] == run.e.p[k];
            }
            if (k > 2) {
                EXPECT_NE(run.e.p[k - 2], run.e.p[k]) << "three blocks on one kind";
            }
        }
    }
    EXPECT_GT(attempts, 0);
    EXPECT_TRUE(two_on_one);
}

TEST(FourSetsAttempts, DeadRunTileAndShortTriplet) {
    const Haipai h = make_hand({11, 12, 45, 45, 47}, {{41, MELD_PON}, {42, MELD_PON}, {43, MELD_PON}});
    auto attempts_with = [&h](std::initializer_list<int> seen, int code, int copies) {
        const MeiTable mei = make_mei(h, seen);
        Walk run;
        start(run, h, mei, 7, Rules::EVAL);
        int n = 0;
        for (const Attempt& a : all_attempts(run)) n += holds_tile(a, code, copies);
        return n;
    };
    EXPECT_GT(attempts_with({}, 13, 1), 0);
    EXPECT_EQ(attempts_with({13, 13, 13, 13}, 13, 1), 0);  // every 13 is visible elsewhere
    EXPECT_GT(attempts_with({}, 47, 3), 0);
    EXPECT_EQ(attempts_with({47, 47}, 47, 3), 0);  // one 47 held, one left to draw
    EXPECT_GT(attempts_with({47, 47}, 47, 2), 0);  // the pair is still tried
}

TEST(FourSetsAttempts, TwoPairChoicesGiveTheSameTarget) {
    // Two kinds, three blocks: anchors 11, 11, 13, and the pair and the triplet on 11 swap places.
    const Haipai h = make_hand({11, 11, 11, 11, 13, 13, 13, 13}, {{41, MELD_PON}, {42, MELD_PON}});
    const MeiTable mei = make_mei(h);
    Walk run;
    start(run, h, mei, 7, Rules::EVAL);
    int same = 0;
    for (const Attempt& a : all_attempts(run)) same += a.tiles == std::vector<int>{11, 11, 11, 11, 11, 13, 13, 13};
    EXPECT_EQ(same, 2);
}

TEST(FourSetsAttempts, OneRunFromThreeAnchors) {
    const Haipai h = make_hand({11, 12, 13, 45, 45}, {{41, MELD_PON}, {42, MELD_PON}, {43, MELD_PON}});
    const MeiTable mei = make_mei(h);
    Walk run;
    start(run, h, mei, 7, Rules::EVAL);
    int same = 0;
    for (const Attempt& a : all_attempts(run)) same += a.tiles == std::vector<int>{11, 12, 13, 45, 45} && a.need == 0;
    EXPECT_EQ(same, 3);  // types 1, 2 and 3 on the anchors 11, 12 and 13
}

TEST(FourSetsAttempts, TargetLimitReadsTheLiveReference) {
    const Haipai h = make_hand({11, 12, 13, 21, 22, 23, 31, 32, 33, 41, 41, 45, 46, 47});
    const MeiTable mei = make_mei(h);
    Walk run;
    start(run, h, mei, 7, Rules::VARIANT);
    bool lowered = false;
    while (next_four_sets_attempt(run.e)) {
        EXPECT_LE(run.e.need, run.ref_syanten + 1.0);
        if (run.e.need - 1 < run.ref_syanten) run.ref_syanten = run.e.need - 1, lowered = true;
    }
    EXPECT_TRUE(lowered);
    EXPECT_EQ(run.ref_syanten, 1.0);  // 123 123 123 41-41 plus a triplet from a lone honour
}

TEST(ThirteenOrphans, CountAndLaterPair) {
    const Haipai h = make_hand({11, 11, 19, 21, 29, 31, 39, 41, 42, 43, 45, 45, 15, 25});
    const MeiTable mei = make_mei(h);
    Walk run;
    start(run, h, mei, 7, Rules::EVAL);
    const ThirteenCount tc = count_thirteen(run.e);
    EXPECT_EQ(tc.missing, 3);  // 44, 46 and 47
    EXPECT_EQ(tc.pair_k, 11);  // 45 comes after 11 in the order
    EXPECT_EQ(tc.syanten, tc.missing - 1);
}

TEST(SevenPairs, SubsetsInOrderAndHeldTriple) {
    // Eight kinds: the eight seven-element subsets, the first and last as expected.
    const Haipai h = make_hand({11, 11, 11, 13, 13, 15, 15, 17, 17, 19, 19, 21, 21, 23});
    const MeiTable mei = make_mei(h);
    Walk run;
    start(run, h, mei, 7, Rules::EVAL);
    start_seven_pairs(run.e);
    ASSERT_TRUE(next_seven_pairs_target(run.e));
    EXPECT_EQ(fixture::concealed_of(run.e.tehai, 14),
              (std::vector<int>{11, 11, 13, 13, 15, 15, 17, 17, 19, 19, 21, 21, 23, 23}));
    EXPECT_EQ(run.e.need, 1);  // the triple of 11 needs nothing, 23 needs one
    EXPECT_EQ(run.e.hituhai[11], 0);
    EXPECT_EQ(run.e.hituhai[23], 1);
    EXPECT_FALSE(next_seven_pairs_target(run.e));  // seven kinds: one subset

    const Haipai h8 = make_hand({11, 13, 13, 15, 15, 17, 17, 19, 19, 21, 21, 23, 23, 25});
    const MeiTable mei8 = make_mei(h8);
    Walk run8;
    start(run8, h8, mei8, 7, Rules::EVAL);
    start_seven_pairs(run8.e);
    std::vector<int> firsts;
    while (next_seven_pairs_target(run8.e)) firsts.push_back(run8.e.tehai[1] * 100 + run8.e.tehai[13]);
    // Seven of the eight kinds 11, 13, ..., 25 in lexicographic order: 25 left out, then 23, 21, ...,
    // 13, then 11. The first and the seventh chosen kind of each:
    EXPECT_EQ(firsts, (std::vector<int>{1123, 1125, 1125, 1125, 1125, 1125, 1125, 1325}));
}

TEST(SevenPairs, LimitWithSlack) {
    const Haipai h = make_hand({11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33, 35, 37});
    const MeiTable mei = make_mei(h);
    Walk run;
    run.ref_syanten = 5.0;
    start(run, h, mei, 7, Rules::EVAL, 1.0);
    start_seven_pairs(run.e);
    EXPECT_TRUE(next_seven_pairs_target(run.e));  // need 7: 6 > 5 + 1 is false
    Walk tight;
    tight.ref_syanten = 5.0;
    start(tight, h, mei, 7, Rules::EVAL);
    start_seven_pairs(tight.e);
    EXPECT_FALSE(next_seven_pairs_target(tight.e));  // 6 > 5
}

TEST(TargetHeader, RedFivesCappedByTheTargetsFives) {
    const struct {
        const char* name;
        std::vector<int> target;
        int held[3];    // the hand's red fives per suit
        int expect[3];  // the target's
    } cases[] = {
        {"one held per suit", {11, 12, 13, 15, 15, 15, 21, 22, 23, 31, 32, 33, 35, 35}, {1, 1, 1}, {1, 0, 1}},
        {"two held, one five each", {13, 14, 15, 21, 22, 23, 24, 25, 26, 34, 35, 36, 45, 45}, {2, 2, 2}, {1, 1, 1}},
        {"fewer held than fives", {15, 15, 15, 25, 25, 25, 35, 35, 35, 11, 11, 11, 19, 19}, {2, 1, 0}, {2, 1, 0}},
    };
    for (const auto& c : cases) {
        Haipai hand = make_hand({11, 12, 13, 15, 15, 21, 22, 25, 31, 32, 35, 41, 41, 41}, {}, 5);
        hand[HP_LAST_HAI] = 22, hand[HP_FROM_WIND] = 3, hand[HP_OWN_WIND] = 2, hand[HP_ROUND_WIND] = 2;
        hand[HP_REACH_TURN] = 4, hand[HP_DORA_EXTRA] = 1;
        for (int s = 0; s < 3; ++s) hand[HP_RED_FIVE_1 + s] = static_cast<std::int8_t>(c.held[s]);
        Haipai target = make_hand(c.target);
        set_target_header(target, hand);
        for (int s = 0; s < 3; ++s) EXPECT_EQ(target[HP_RED_FIVE_1 + s], c.expect[s]) << c.name << ", suit " << s;
        for (int i = HP_LAST_HAI; i <= HP_DORA_EXTRA; ++i) {
            if (i >= HP_RED_FIVE_1 && i <= HP_RED_FIVE_3) continue;
            EXPECT_EQ(target[i], hand[i]) << c.name << ", byte " << i;
        }
    }
}

// Every attempt over random legal hands is a complete hand with the hand's melds in place, and its
// needed copies are exactly the copies of the target the hand lacks.
TEST(FourSetsAttempts, PropertyCompleteTargetsAndNeeds) {
    std::mt19937 rng(20240611);
    int checked = 0;
    for (int round = 0; round < 60; ++round) {
        const fixture::RandomHand rh = fixture::random_hand(rng, 4, round % 3 != 0);
        const Haipai& h = rh.hand;
        Walk run;
        run.ref_syanten = 3.0;
        start(run, h, rh.mei, 5, round % 2 ? Rules::EVAL : Rules::VARIANT);
        const int m = run.e.m;
        const std::vector<int> held = fixture::concealed_of(h, run.e.concealed);
        while (next_four_sets_attempt(run.e)) {
            const int need = run.e.need;
            assemble_four_sets_target(run.e);
            const std::vector<int> target = fixture::concealed_of(run.e.tehai, 14 - 3 * m);
            ASSERT_TRUE(fixture::is_four_sets(target, 4 - m)) << show(h) << " -> " << show(run.e.tehai);
            for (int i = 15 - 3 * m; i <= 14; ++i) ASSERT_EQ(run.e.tehai[i], h[i]) << show(h);
            ASSERT_EQ(need, fixture::copies_lacking(target, held)) << show(h) << " -> " << show(run.e.tehai);
            const std::vector<int> tc = fixture::counts_of(target), hc = fixture::counts_of(held);
            for (int c = HAI_CODE_MIN; c <= HAI_CODE_MAX; ++c)
                ASSERT_EQ(run.e.hituhai[c], std::max(0, tc[c] - hc[c])) << "code " << c << ": " << show(h);
            if (m < 4) {
                ASSERT_LE(need, 4);  // ref_syanten 3 + 1
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 100);
}

// A caller that only lowers the reference shanten sees the same lowering attempts, in the same order,
// whether or not the enumeration cuts the attempts that cannot lower it.
TEST(FourSetsAttempts, PropertyLoweringOnlyKeepsTheLoweringAttempts) {
    struct Lowering {
        std::vector<int> tiles;
        int need;
        bool operator==(const Lowering& o) const { return tiles == o.tiles && need == o.need; }
    };
    auto lowerings = [](const fixture::RandomHand& rh, int draws, bool cut) {
        Walk run;
        const EnumVariant v{&run.ref_syanten, 0.0, false, true, cut};
        init_target_enum(run.e, rh.hand, rh.mei, static_cast<std::int8_t>(draws), ENGINE_PARAM_DEFAULT, v,
                         HandForm::FOURTEEN);
        std::vector<Lowering> out;
        while (next_four_sets_attempt(run.e)) {
            if (!(run.e.need - 1 < run.ref_syanten)) continue;
            run.ref_syanten = run.e.need - 1;
            assemble_four_sets_target(run.e);
            out.push_back({fixture::concealed_of(run.e.tehai, 14 - 3 * run.e.m), run.e.need});
        }
        return out;
    };
    std::mt19937 rng(20261226);
    int lowered = 0;
    for (int round = 0; round < 80; ++round) {
        const fixture::RandomHand rh = fixture::random_hand(rng, 3, true);
        const int draws = round % 9;
        const std::vector<Lowering> all = lowerings(rh, draws, false);
        ASSERT_TRUE(all == lowerings(rh, draws, true)) << show(rh.hand) << " draws " << draws;
        lowered += static_cast<int>(all.size());
    }
    EXPECT_GT(lowered, 80);
}

}  // namespace
