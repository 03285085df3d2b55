// Best-target pass: the starting limit, the thirteen-orphans and seven-pairs rules, acceptance by
// probability then value, and the inputs left as they were.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/engine_param.h"
#include "engine/find_best_target.h"
#include "engine/target_enum.h"
#include "target_fixture.h"

namespace {

using fixture::make_hand;
using fixture::make_mei;
using fixture::show;

const std::vector<int> HONOUR_PAIRS = {41, 41, 42, 42, 43, 43, 44, 44, 45, 45, 46, 46, 47, 11};
const std::vector<int> ORPHANS9 = {11, 19, 21, 29, 31, 39, 41, 42, 43, 43, 15, 15, 25, 35};

CompRecord pass(const Haipai& h, int draws, CompRecord comp = CompRecord{}, const MeiTable* seen = nullptr) {
    const MeiTable mei = seen ? *seen : make_mei(h);
    const DoraList dora{};
    const SuteTable sute{};
    const std::int32_t wall = 50 + 4 * draws;  // the agent's wall for these draws
    EXPECT_EQ(find_best_target(h, dora, mei, sute, wall, static_cast<std::int8_t>(draws), ENGINE_PARAM_DEFAULT, comp),
              0);
    return comp;
}

TEST(BestTarget, AcceptanceIsStrict) {
    const CompRecord ref = {{0.0, 2.0, 0.25, 3.0, 10.0}};
    const struct {
        double prob, value;
        bool beats;
    } cases[] = {
        {0.5, 1.0, true},     // more probable, whatever the value
        {0.25, 10.5, true},   // as probable and worth more
        {0.25, 10.0, false},  // a full tie keeps the target found first
        {0.25, 9.0, false},  {0.125, 100.0, false},
    };
    for (const auto& c : cases) EXPECT_EQ(beats_reference(ref, c.prob, c.value), c.beats) << c.prob << " " << c.value;
}

TEST(BestTarget, NothingWithinTheLimitsKeepsTheCallersValues) {
    const Haipai h = make_hand(HONOUR_PAIRS, {}, 9);
    const CompRecord out = pass(h, 0, CompRecord{{0.0, 5.0, 0.25, 3.0, 7.0}});
    EXPECT_EQ(out[CR_REF_SYANTEN], 9.0);  // from engine_byte, not from the record
    EXPECT_EQ(out[CR_REF_PROB], 0.25);
    EXPECT_EQ(out[CR_REF_BONUS], 3.0);
    EXPECT_EQ(out[CR_REF_VALUE], 7.0);
}

TEST(BestTarget, ThirteenOrphansRule) {
    // Thirteen-orphans shanten 3; every four-sets target needs 7 and every seven-pairs one 5.
    const Haipai h = make_hand(ORPHANS9, {}, 10);
    EXPECT_EQ(pass(h, 4)[CR_REF_SYANTEN], 9.0);
    EXPECT_EQ(pass(h, 3)[CR_REF_SYANTEN], 10.0);
    const Haipai open = make_hand({11, 19, 21, 29, 31, 39, 41, 42, 43, 43, 45}, {{14, MELD_CHI}}, 10);
    EXPECT_EQ(pass(open, 4)[CR_REF_SYANTEN], 10.0);  // melds: the rule does not apply
}

TEST(BestTarget, SevenPairsOnlyLowerTheLimit) {
    // One tile from seven pairs, three from four sets: with two draws no four-sets target fits.
    const Haipai h9 = make_hand(HONOUR_PAIRS, {}, 9);
    const CompRecord out = pass(h9, 2);
    EXPECT_EQ(out[CR_REF_SYANTEN], 8.0);
    EXPECT_EQ(out[CR_REF_PROB], 0.0);
    EXPECT_EQ(out[CR_REF_BONUS], 0.0);
    EXPECT_EQ(out[CR_REF_VALUE], 0.0);
    // A retry limit goes to 8 as well (the thirteen-orphans rule leaves it at 10 here).
    EXPECT_EQ(pass(make_hand(HONOUR_PAIRS, {}, 10), 2)[CR_REF_SYANTEN], 8.0);
    // A reference that no target can beat leaves the limit.
    const CompRecord sure = pass(h9, 2, CompRecord{{0.0, 0.0, 1.0, 0.0, 1.0}});
    EXPECT_EQ(sure[CR_REF_SYANTEN], 9.0);
    EXPECT_EQ(sure[CR_REF_PROB], 1.0);
}

TEST(BestTarget, FallingLimitAndStartingLimit) {
    // One away from ready: three runs, 17 18 and three lone honours; every target needs two.
    const std::vector<int> tiles = {12, 13, 14, 22, 23, 24, 32, 33, 34, 17, 18, 41, 45, 47};
    const CompRecord ready_only = pass(make_hand(tiles, {}, 0), 7);
    EXPECT_EQ(ready_only[CR_REF_SYANTEN], 0.0);
    EXPECT_EQ(ready_only[CR_REF_PROB], 0.0);  // nothing accepted
    const CompRecord one_away = pass(make_hand(tiles, {}, 1), 7);
    EXPECT_EQ(one_away[CR_REF_SYANTEN], 1.0);
    EXPECT_GT(one_away[CR_REF_PROB], 0.0);
    EXPECT_GT(one_away[CR_REF_VALUE], 0.0);
    const CompRecord wide = pass(make_hand(tiles, {}, 9), 7);
    EXPECT_EQ(wide[CR_REF_SYANTEN], 1.0);
    EXPECT_EQ(wide[CR_REF_PROB], one_away[CR_REF_PROB]);
}

TEST(BestTarget, FewerKindsThanBlocks) {
    const Haipai h = make_hand({11, 11, 11, 11, 12, 12, 12, 12, 14, 14, 14, 14, 15, 15}, {}, 9);
    const CompRecord out = pass(h, 7);
    EXPECT_EQ(out[CR_REF_SYANTEN], 0.0);  // 111 222 444 55 and 11 12 wait on 13
    EXPECT_GT(out[CR_REF_PROB], 0.0);
}

TEST(BestTarget, TargetsWithoutValueAreNeverAccepted) {
    // Open hand without any scoring item within reach: every target is worth nothing.
    const Haipai h = make_hand({31, 33, 35, 42, 44}, {{12, MELD_CHI}, {26, MELD_CHI}, {19, MELD_PON}}, 9);
    const CompRecord out = pass(h, 7);
    EXPECT_EQ(out[CR_REF_SYANTEN], 9.0);
    EXPECT_EQ(out[CR_REF_PROB], 0.0);
    EXPECT_EQ(out[CR_REF_VALUE], 0.0);
}

TEST(BestTarget, CompleteHandFirstRecordsNoBonus) {
    // Four melds and a pair: the only target needs nothing and is scored first.
    const Haipai h = make_hand({11, 11}, {{21, MELD_CHI}, {45, MELD_PON}, {35, MELD_PON}, {41, MELD_PON}}, 9);
    const CompRecord out = pass(h, 7, CompRecord{{0.0, 0.0, 0.0, 0.0, 0.0}});
    EXPECT_EQ(out[CR_REF_SYANTEN], -1.0);
    EXPECT_EQ(out[CR_REF_PROB], 1.0);
    EXPECT_EQ(out[CR_REF_BONUS], 0.0);
    EXPECT_EQ(out[CR_REF_VALUE], 1.0);
}

TEST(BestTarget, LeavesItsInputsAlone) {
    std::mt19937 rng(99);
    for (int round = 0; round < 10; ++round) {
        const fixture::RandomHand rh = fixture::random_hand(rng, 3, round % 2 == 0);
        Haipai h = rh.hand;
        h[HP_ENGINE_BYTE] = static_cast<std::int8_t>(round % 3 == 0 ? SYANTEN_RETRY : 2 + round % 4);
        const Haipai hand_before = h;
        DoraList dora{};
        dora[1] = 15;
        SuteTable sute{};
        sute[1] = 41;
        const DoraList dora_before = dora;
        const SuteTable sute_before = sute;
        const MeiTable mei = rh.mei;
        const EngineParam param = ENGINE_PARAM_DEFAULT;
        CompRecord comp{};
        find_best_target(h, dora, mei, sute, 70, 5, param, comp);
        EXPECT_EQ(std::memcmp(&h, &hand_before, sizeof h), 0) << show(h);
        EXPECT_EQ(std::memcmp(&mei, &rh.mei, sizeof mei), 0);
        EXPECT_EQ(std::memcmp(&dora, &dora_before, sizeof dora), 0);
        EXPECT_EQ(std::memcmp(&sute, &sute_before, sizeof sute), 0);
        EXPECT_EQ(std::memcmp(&param, &ENGINE_PARAM_DEFAULT, sizeof param), 0);
        EXPECT_LE(comp[CR_REF_SYANTEN], h[HP_ENGINE_BYTE]);  // the limit only falls
    }
}

}  // namespace
