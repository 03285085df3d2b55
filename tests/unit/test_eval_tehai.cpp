// Discard evaluation: the log filter, the slot values from a given log (runs, survival, de-duplication,
// premium, choice), the 13-tile totals, and the target log of whole hands.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "engine/eval_tehai.h"
#include "engine/target_log.h"
#include "target_fixture.h"

namespace {

using fixture::make_hand;
using fixture::make_mei;
using fixture::show;

// A logged target written by hand: 14 tiles, no melds.
struct Rec {
    std::vector<int> target;
    int syanten;
    double prob;
    double value;
    std::uint32_t sig = 0;
    int bonus = 0;
};

std::unique_ptr<TargetLogTable> log_of(std::initializer_list<Rec> recs) {
    auto log = std::make_unique<TargetLogTable>();
    log->count = 0;
    for (const Rec& r : recs) {
        TargetLog& t = log->rec[log->count++];
        make_target_key(make_hand(r.target), t.key);
        t.syanten = static_cast<std::int8_t>(r.syanten);
        t.active = 0;
        t.prob = r.prob;
        t.bonus = r.bonus;
        t.value = r.value;
        t.hitu_sig = r.sig;
    }
    return log;
}

// Slots: 1..3 = 11 12 13, 4..6 = 21 22 23, 7..9 = 31 32 33, 10..11 = 41 41, 12 = 45, 13 = 46, 14 = 47.
const std::vector<int> HAND = {11, 12, 13, 21, 22, 23, 31, 32, 33, 41, 41, 45, 46, 47};
const std::vector<int> WITH_45S = {11, 12, 13, 21, 22, 23, 31, 32, 33, 41, 41, 45, 45, 45};
const std::vector<int> WITH_46S = {11, 12, 13, 21, 22, 23, 31, 32, 33, 41, 41, 46, 46, 46};
const std::vector<int> WITH_47S = {11, 12, 13, 21, 22, 23, 31, 32, 33, 41, 41, 47, 47, 47};

constexpr CompRecord LOOSE_REF = {{0.0, 3.0, 0.0, 1.0, 0.0}};  // passes every target of shanten <= 3, value > 0

SuteEval slots_of(const Haipai& h, const MeiTable& mei, TargetLogTable& log, const CompRecord& comp,
                  const SafetyScore* safety = nullptr) {
    SuteEval out{};
    eval_discard_slots(out, h, mei, safety, log, comp, ENGINE_PARAM_DEFAULT);
    return out;
}

TEST(LogFilter, ThreeConditions) {
    const CompRecord comp = {{0.0, 2.0, 0.3, 10.0, 100.0}};
    EngineParam slack1 = ENGINE_PARAM_DEFAULT;
    slack1[EP_SYANTEN_SLACK] = 1.0;
    const struct {
        const char* name;
        int syanten, bonus;
        double value;
        const EngineParam* param;
        bool pass;
    } cases[] = {
        {"reference value reached", 2, 0, 100.0, &ENGINE_PARAM_DEFAULT, true},
        {"shanten above the reference", 3, 50, 200.0, &ENGINE_PARAM_DEFAULT, false},
        {"within the slack by its bonus", 3, 11, 6.0, &slack1, true},
        {"within the slack, no bonus, lower value", 3, 10, 99.0, &slack1, false},
        {"value at the keep ratio", 1, 0, 5.0, &ENGINE_PARAM_DEFAULT, false},
        {"value above the keep ratio", 1, 0, 5.5, &ENGINE_PARAM_DEFAULT, true},
    };
    for (const auto& c : cases) {
        TargetLog rec{};
        rec.syanten = static_cast<std::int8_t>(c.syanten);
        rec.bonus = c.bonus;
        rec.value = c.value;
        EXPECT_EQ(passes_log_filter(rec, comp, *c.param), c.pass) << c.name;
    }
}

TEST(DiscardSlots, PremiumAndALaterSlotWinningATie) {
    const Haipai h = make_hand(HAND);
    auto log = log_of({{WITH_45S, 1, 0.25, 100.0}});
    const SuteEval out = slots_of(h, make_mei(h), *log, LOOSE_REF);
    // 46 and 47 each have three unseen copies: 100 + 3 x 0.5.
    EXPECT_EQ(out[se_slot_value(13)], 101.5);
    EXPECT_EQ(out[se_slot_value(14)], 101.5);
    EXPECT_EQ(out[se_slot_prob(13)], 0.25);
    EXPECT_EQ(out[se_slot_syanten(13)], 1.0);
    EXPECT_EQ(out[SE_BEST_VALUE], 101.5);
    EXPECT_EQ(out[SE_BEST_SLOT], 14.0);
    // The target keeps the 45 and both 41s: it does not survive those discards.
    EXPECT_EQ(out[se_slot_syanten(12)], 2.0);
    EXPECT_EQ(out[se_slot_value(12)], 0.0);
    EXPECT_EQ(out[se_slot_syanten(10)], 2.0);
    EXPECT_EQ(out[se_slot_syanten(11)], 9.0);  // later slot of the run of 41s

    // One 47 seen elsewhere: its premium shrinks and the earlier slot wins.
    const SuteEval seen = slots_of(h, make_mei(h, {47}), *log, LOOSE_REF);
    EXPECT_EQ(seen[se_slot_value(14)], 101.0);
    EXPECT_EQ(seen[SE_BEST_SLOT], 13.0);
}

TEST(DiscardSlots, ThreeCopiesValueOnlyTheFirstSlot) {
    const Haipai h = make_hand({11, 11, 11, 12, 13, 21, 22, 23, 31, 32, 33, 45, 46, 47});
    // Keeps two of the three 11s, so it survives a discard of 11.
    auto log = log_of({{{11, 11, 12, 13, 14, 21, 22, 23, 31, 32, 33, 45, 45, 45}, 2, 0.1, 50.0}});
    SafetyScore safety{};
    safety[1] = 100, safety[2] = 1000, safety[3] = 1000;
    const SuteEval out = slots_of(h, make_mei(h), *log, LOOSE_REF, &safety);
    EXPECT_EQ(out[se_slot_value(1)], 150.75);  // value and safety, one 11 unseen
    EXPECT_EQ(out[se_slot_syanten(1)], 2.0);
    for (int slot : {2, 3}) {
        EXPECT_EQ(out[se_slot_syanten(slot)], 9.0) << slot;
        EXPECT_EQ(out[se_slot_prob(slot)], 0.0) << slot;
        EXPECT_EQ(out[se_slot_value(slot)], 0.0) << slot;
    }
    EXPECT_EQ(out[SE_BEST_SLOT], 1.0);
}

TEST(DiscardSlots, DeDuplicationBySignature) {
    const Haipai h = make_hand(HAND);
    const CompRecord wide = {{0.0, 5.0, 0.0, 1.0, 0.0}};
    const struct {
        const char* name;
        Rec a, b;
        const CompRecord* comp;
        double prob46, prob47;
    } cases[] = {
        // Both survive the discard of 46; the one with the 47s does not survive that of 47.
        {"higher later value counts",
         {WITH_45S, 2, 0.125, 10.0, 7},
         {WITH_47S, 2, 0.25, 20.0, 7},
         &LOOSE_REF,
         0.25,
         0.125},
        {"higher earlier value counts",
         {WITH_45S, 2, 0.25, 20.0, 7},
         {WITH_47S, 2, 0.125, 10.0, 7},
         &LOOSE_REF,
         0.25,
         0.25},
        {"equal values: the later counts",
         {WITH_45S, 3, 0.125, 10.0, 7},
         {WITH_47S, 3, 0.375, 10.0, 7},
         &LOOSE_REF,
         0.375,
         0.125},
        {"different signatures both count",
         {WITH_45S, 2, 0.125, 10.0, 7},
         {WITH_47S, 2, 0.25, 20.0, 8},
         &LOOSE_REF,
         0.375,
         0.125},
        {"shanten 4 is not de-duplicated",
         {WITH_45S, 4, 0.125, 10.0, 7},
         {WITH_47S, 4, 0.25, 20.0, 7},
         &wide,
         0.375,
         0.125},
    };
    for (const auto& c : cases) {
        auto log = log_of({c.a, c.b});
        const SuteEval out = slots_of(h, make_mei(h), *log, *c.comp);
        EXPECT_EQ(out[se_slot_prob(13)], c.prob46) << c.name;
        EXPECT_EQ(out[se_slot_prob(14)], c.prob47) << c.name;
    }
}

TEST(DiscardSlots, RecordsFailingTheFilterNeitherCountNorBlock) {
    const Haipai h = make_hand(HAND);
    // Passes: shanten <= 2, and value > 0.05 x 100.
    const CompRecord comp = {{0.0, 2.0, 0.0, 1.0, 100.0}};
    {
        // The earlier record fails the keep ratio: it was never added, so nothing is subtracted.
        auto log = log_of({{WITH_45S, 2, 0.5, 4.0, 7}, {WITH_47S, 2, 0.25, 6.0, 7}});
        const SuteEval out = slots_of(h, make_mei(h), *log, comp);
        EXPECT_EQ(out[se_slot_prob(13)], 0.25);
    }
    {
        // The earlier record fails the shanten test: its higher value does not block the later one.
        auto log = log_of({{WITH_45S, 3, 0.5, 50.0, 7}, {WITH_47S, 2, 0.25, 10.0, 7}});
        const SuteEval out = slots_of(h, make_mei(h), *log, comp);
        EXPECT_EQ(out[se_slot_prob(13)], 0.25);
        EXPECT_EQ(out[se_slot_syanten(13)], 2.0);
        EXPECT_EQ(out[se_slot_syanten(14)], 3.0);  // only the passing record bears on it
    }
}

TEST(DiscardSlots, AChiCodeIsNoCopyOfAConcealedTile) {
    // Concealed 12 beside a chi whose triple starts with the code 12.
    const Haipai h = make_hand({12, 21, 22, 23, 31, 32, 33, 45, 45, 46, 47}, {{12, MELD_CHI}});
    auto log = log_of({});
    TargetLog& rec = log->rec[log->count++];
    make_target_key(make_hand({21, 22, 23, 31, 32, 33, 45, 45, 45, 47, 47}, {{12, MELD_CHI}}), rec.key);
    rec.syanten = 1, rec.active = 0, rec.prob = 0.25, rec.bonus = 0, rec.value = 40.0, rec.hitu_sig = 0;
    const SuteEval out = slots_of(h, make_mei(h), *log, LOOSE_REF);
    EXPECT_EQ(out[se_slot_syanten(1)], 1.0);  // the target gives the concealed 12 up: it survives
    EXPECT_EQ(out[se_slot_prob(1)], 0.25);
    EXPECT_EQ(out[se_slot_syanten(2)], 2.0);  // and keeps the 21
}

TEST(DiscardSlots, ADiscardThatNoTargetSurvives) {
    const Haipai h = make_hand(HAND);
    auto log = log_of({{WITH_45S, 1, 0.25, 100.0}, {WITH_46S, 2, 0.125, 50.0}});
    SafetyScore safety{};
    safety[10] = 400;
    const SuteEval out = slots_of(h, make_mei(h), *log, LOOSE_REF, &safety);
    EXPECT_EQ(out[se_slot_syanten(10)], 2.0);  // lowest shanten plus one
    EXPECT_EQ(out[se_slot_prob(10)], 0.0);
    EXPECT_EQ(out[se_slot_value(10)], 404.0);  // 400 + 2 unseen x 2
}

TEST(DiscardSlots, NothingToChoose) {
    const Haipai h = make_hand(HAND);
    auto log = log_of({});
    const SuteEval none = slots_of(h, make_mei(h), *log, LOOSE_REF);
    for (int slot = 1; slot <= 14; ++slot) EXPECT_EQ(none[se_slot_syanten(slot)], 9.0) << slot;
    EXPECT_EQ(none[SE_BEST_VALUE], 0.0);
    EXPECT_EQ(none[SE_BEST_SLOT], SLOT_NONE);
    SafetyScore negative{};
    for (int slot = 1; slot <= 14; ++slot) negative[slot] = -50;
    const SuteEval below = slots_of(h, make_mei(h), *log, LOOSE_REF, &negative);
    EXPECT_LT(below[se_slot_value(1)], 0.0);
    EXPECT_EQ(below[SE_BEST_SLOT], SLOT_NONE);
}

TEST(ThirteenTileTotals, SumsThePassingRecordsAndCopiesTheReference) {
    auto log = log_of({{WITH_45S, 1, 0.25, 100.0}, {WITH_46S, 5, 0.5, 50.0}, {WITH_47S, 2, 0.125, 25.0}});
    SuteEval out{};
    out[8] = 77.0;
    const CompRecord comp = {{0.0, 3.0, 0.75, 2.0, 4.0}};
    total_targets(out, *log, 1, comp, ENGINE_PARAM_DEFAULT);
    EXPECT_EQ(out[SE_MIN_SYANTEN], 1.0);
    EXPECT_EQ(out[SE_TOTAL_PROB], 0.375);
    EXPECT_EQ(out[SE_TOTAL_VALUE], 125.0);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(out[SE_REF_COPY + k], comp[CR_REF_SYANTEN + k]);
    EXPECT_EQ(out[8], 77.0);
}

// ---------------------------------------------------------------------------------------------
// The target log of whole hands (with the real valuation).
// ---------------------------------------------------------------------------------------------

constexpr std::int32_t WALL = 78;
constexpr std::int8_t DRAWS = 7;

// The agent's wall for a number of draws (78 for 7, 70 for 5, ...).
std::int32_t wall_for(int draws) { return 50 + 4 * draws; }

struct Logged {
    std::unique_ptr<TargetLogTable> log = std::make_unique<TargetLogTable>();
    TargetSummary summary{};
    CompRecord comp{};
    EngineParam param = ENGINE_PARAM_DEFAULT;
};

Logged enumerate(const Haipai& h, const MeiTable& mei, const CompRecord& comp, std::int8_t draws = DRAWS,
                 double score_mode = SCORE_MODE_DEFAULT) {
    Logged r;
    r.comp = comp;
    r.param[EP_SCORE_MODE] = score_mode;
    const DoraList dora{};
    const SuteTable sute{};
    r.summary = enumerate_targets(*r.log, h, dora, mei, sute, wall_for(draws), draws, r.param, r.comp);
    return r;
}

// The 14 target bytes of a key.
std::vector<int> key_bytes(const TargetLog& rec) {
    std::vector<int> b;
    for (int i = 0; i < 5; ++i) b.push_back((rec.key[0] >> (24 - 6 * i)) & 63);
    for (int i = 0; i < 5; ++i) b.push_back((rec.key[1] >> (24 - 6 * i)) & 63);
    for (int i = 0; i < 4; ++i) b.push_back((rec.key[2] >> (24 - 6 * i)) & 63);
    return b;
}

using Key = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>;

Key key_of(const Haipai& target) {
    std::uint32_t key[KEY_WORDS];
    make_target_key(target, key);
    return {key[0], key[1], key[2]};
}

Key key_of(const TargetLog& rec) { return {rec.key[0], rec.key[1], rec.key[2]}; }

const std::vector<int> ORPHANS = {11, 19, 21, 29, 31, 39, 41, 42, 43, 44, 45, 46, 47};

TEST(TargetLogOrder, ThirteenOrphansWithAPairComeFirst) {
    const Haipai h = make_hand({11, 19, 21, 29, 31, 39, 41, 42, 43, 44, 45, 46, 46, 15});
    const Logged r = enumerate(h, make_mei(h), CompRecord{});
    ASSERT_GE(r.log->count, 1);
    std::vector<int> target = ORPHANS;
    target.push_back(46);
    EXPECT_EQ(key_of(r.log->rec[0]), key_of(make_hand(target)));
    EXPECT_EQ(r.log->rec[0].syanten, 0);
    EXPECT_EQ(r.log->rec[0].hitu_sig, 0u);  // discovery mode: the reference shanten stands at 9
    EXPECT_LE(r.summary.min_syanten, 0);
}

TEST(TargetLogOrder, ThirteenOrphansWithoutAPairDoubleEachCodeInTurn) {
    const Haipai h = make_hand({11, 19, 21, 29, 31, 39, 41, 42, 43, 44, 45, 46, 15, 25});
    const Logged r = enumerate(h, make_mei(h), CompRecord{});
    ASSERT_GE(r.log->count, 13);
    for (int k = 0; k < 13; ++k) {
        std::vector<int> target = ORPHANS;
        target.push_back(ORPHANS[k]);
        EXPECT_EQ(key_of(r.log->rec[k]), key_of(make_hand(target))) << "pair " << ORPHANS[k];
        EXPECT_EQ(r.log->rec[k].syanten, 1);
    }
}

TEST(TargetLogOrder, SignaturesFollowTheReferenceShanten) {
    // Thirteen orphans take a signature only while ref_syanten is 1 or less.
    const Haipai orphans = make_hand({11, 19, 21, 29, 31, 39, 41, 42, 43, 44, 45, 46, 46, 15});
    const Logged near = enumerate(orphans, make_mei(orphans), CompRecord{{0.0, 1.0, 0.0, 5.0, 0.0}});
    ASSERT_GE(near.log->count, 1);
    EXPECT_EQ(near.log->rec[0].hitu_sig, 47u);  // needs only 47
    const Logged far = enumerate(orphans, make_mei(orphans), CompRecord{{0.0, 2.0, 0.0, 5.0, 0.0}});
    ASSERT_GE(far.log->count, 1);
    EXPECT_EQ(far.log->rec[0].hitu_sig, 0u);

    // Four sets take theirs while ref_syanten is 3 or less.
    const Haipai h = make_hand(HAND);
    auto signed_records = [&h](double ref_syanten) {
        const Logged r = enumerate(h, make_mei(h), CompRecord{{0.0, ref_syanten, 0.0, 5.0, 0.0}});
        int n = 0;
        for (int i = 0; i < r.log->count; ++i) n += r.log->rec[i].hitu_sig != 0;
        EXPECT_GT(r.log->count, 0);
        return n;
    };
    EXPECT_GT(signed_records(3.0), 0);
    EXPECT_EQ(signed_records(4.0), 0);
}

TEST(TargetLogOrder, ScoreModeSwitch) {
    // Three runs and four lone tiles: every target of this 13-tile hand needs three copies or more.
    const Haipai h = make_hand({12, 13, 14, 22, 23, 24, 32, 33, 34, 17, 41, 45, 47});
    const MeiTable mei = make_mei(h);
    const struct { double in, out; } cases[] = {{1.0, 2.0}, {2.0, 2.0}, {0.0, 0.0}, {3.0, 3.0}, {4.0, 4.0}};
    for (const auto& c : cases) {
        const Logged r = enumerate(h, mei, CompRecord{}, DRAWS, c.in);
        EXPECT_GT(r.log->count, 0);
        EXPECT_EQ(r.param[EP_SCORE_MODE], c.out) << "score_mode " << c.in;
    }
}

TEST(TargetLogOrder, DuplicateTargetScoredOnce) {
    // The run 11-12-13 is assembled from the anchors 11, 12 and 13 alike: logged once.
    const Haipai h = make_hand({11, 12, 13, 45, 45}, {{41, MELD_PON}, {42, MELD_PON}, {43, MELD_PON}});
    const Logged r = enumerate(h, make_mei(h), CompRecord{{0.0, 6.0, 0.0, -1.0, 0.0}});
    int same = 0;
    for (int i = 0; i < r.log->count; ++i) same += key_of(r.log->rec[i]) == key_of(h);
    EXPECT_EQ(same, 1);
}

TEST(TargetLogOrder, CapacityStopsAt8095) {
    // More than 8095 distinct four-sets targets within the limits, each with a value, against a
    // reference that every such target beats.
    const Haipai h = make_hand({12, 13, 15, 17, 18, 18, 19, 33, 34, 36, 37, 38, 42, 42});
    const Logged r = enumerate(h, make_mei(h), CompRecord{{0.0, 4.0, 0.0, -1.0, 0.0}});
    EXPECT_EQ(r.log->count, LOG_LAST);
    std::set<Key> keys;
    for (int i = 0; i < r.log->count; ++i) keys.insert(key_of(r.log->rec[i]));
    EXPECT_EQ(static_cast<int>(keys.size()), LOG_LAST);
}

TEST(TargetLogOrder, EmptyLogPassesOverTheShantenOrBonusTest) {
    // Against a reference that no target beats (probability 1.0) and whose bonus none reaches, a
    // target one shanten above the reference (let through by the slack) passes the shanten-or-bonus
    // test only where the empty log passes it over: seven pairs in either mode, four sets only in
    // discovery mode. The first such seven-pairs target is kept, and no later one.
    const CompRecord tight = {{0.0, 0.0, 1.0, 1.0e9, 0.0}};
    const struct {
        const char* name;
        Haipai hand;
        int count;
    } cases[] = {
        // Pair 11 and triplets of 41, 42, 43: every target needs two copies.
        {"four sets", make_hand({11, 11, 14, 17, 45}, {{41, MELD_PON}, {42, MELD_PON}, {43, MELD_PON}}), 0},
        // Five pairs and four singles: seven pairs need two copies, four sets four or more.
        {"seven pairs", make_hand({11, 11, 14, 14, 17, 17, 22, 22, 25, 25, 28, 31, 35, 39}), 1},
    };
    for (const auto& c : cases) {
        const auto log = std::make_unique<TargetLogTable>();
        CompRecord comp = tight;
        EngineParam param = ENGINE_PARAM_DEFAULT;
        param[EP_SYANTEN_SLACK] = 1.0;
        const DoraList dora{};
        const SuteTable sute{};
        enumerate_targets(*log, c.hand, dora, make_mei(c.hand), sute, WALL, DRAWS, param, comp);
        EXPECT_EQ(log->count, c.count) << c.name << ": " << show(c.hand);
        if (log->count == 1) {
            EXPECT_EQ(key_of(log->rec[0]), key_of(make_hand({11, 11, 14, 14, 17, 17, 22, 22, 25, 25, 28, 28, 31, 31})));
            EXPECT_EQ(log->rec[0].syanten, 1);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// eval_tehai on whole hands.
// ---------------------------------------------------------------------------------------------

SuteEval evaluate(const Haipai& h, const MeiTable& mei, CompRecord& comp, EngineParam& param) {
    SuteEval out{};
    const DoraList dora{};
    const SuteTable sute{};
    eval_tehai(out, h, dora, mei, sute, nullptr, WALL, DRAWS, param, comp);
    return out;
}

TEST(EvalTehai, ReadyThirteenTileHand) {
    const Haipai h = make_hand({12, 13, 14, 22, 23, 24, 32, 33, 34, 45, 45, 17, 18});
    ASSERT_EQ(h[14], 0);
    CompRecord comp{};
    EngineParam param = ENGINE_PARAM_DEFAULT;
    SuteEval out{};
    out[8] = 5.0;
    const DoraList dora{};
    const SuteTable sute{};
    eval_tehai(out, h, dora, make_mei(h), sute, nullptr, WALL, DRAWS, param, comp);
    EXPECT_EQ(out[SE_MIN_SYANTEN], 0.0);
    EXPECT_GT(out[SE_TOTAL_PROB], 0.0);
    EXPECT_GT(out[SE_TOTAL_VALUE], 0.0);
    EXPECT_EQ(out[SE_REF_COPY], 0.0);  // the discovered reference is a ready target
    EXPECT_GT(out[SE_REF_COPY + 1], 0.0);
    EXPECT_EQ(out[8], 5.0);
    for (int k = CR_REF_SYANTEN; k <= CR_REF_VALUE; ++k) EXPECT_EQ(comp[k], 0.0) << k;
}

TEST(EvalTehai, DiscardTheLoneHonour) {
    // Slot 12 holds the drawn 41; without it the hand waits on 16 and 19.
    const Haipai h = make_hand({12, 13, 14, 17, 18, 22, 23, 24, 32, 33, 34, 41, 45, 45});
    CompRecord comp{};
    EngineParam param = ENGINE_PARAM_DEFAULT;
    const SuteEval out = evaluate(h, make_mei(h), comp, param);
    EXPECT_EQ(out[SE_BEST_SLOT], 12.0);
    EXPECT_GT(out[SE_BEST_VALUE], 0.0);
    EXPECT_EQ(out[se_slot_syanten(12)], 0.0);
    for (int slot = 1; slot <= 13; ++slot) {
        if (slot == 12) continue;
        EXPECT_EQ(out[se_slot_syanten(slot)], 1.0) << slot;
        EXPECT_EQ(out[se_slot_value(slot)], 0.0) << slot;
    }
    EXPECT_EQ(out[se_slot_syanten(14)], 9.0);
    EXPECT_EQ(comp[CR_REF_SYANTEN], 0.0);  // a 14-tile call keeps the discovered reference
    EXPECT_GT(comp[CR_REF_PROB], 0.0);
}

TEST(EvalTehai, TwoDiscardsLeaveTheHandReady) {
    // Slots 4 (17) and 11 (41): either discard waits on the other tile.
    const Haipai h = make_hand({12, 13, 14, 17, 22, 23, 24, 32, 33, 34, 41, 45, 45, 45});
    CompRecord comp{};
    EngineParam param = ENGINE_PARAM_DEFAULT;
    const SuteEval out = evaluate(h, make_mei(h), comp, param);
    EXPECT_TRUE(out[SE_BEST_SLOT] == 4.0 || out[SE_BEST_SLOT] == 11.0) << out[SE_BEST_SLOT];
    for (int slot = 1; slot <= 12; ++slot) {
        const bool ready = slot == 4 || slot == 11;
        EXPECT_EQ(out[se_slot_syanten(slot)], ready ? 0.0 : 1.0) << slot;
        EXPECT_EQ(out[se_slot_value(slot)] > 0.0, ready) << slot;
    }
    EXPECT_EQ(out[se_slot_syanten(13)], 9.0);
    EXPECT_EQ(out[se_slot_syanten(14)], 9.0);
}

TEST(EvalTehai, DiscoveryModeInBothForms) {
    // Open hand with a dragon triplet: every target is four sets and a pair and has a value.
    const Haipai h13 = make_hand({12, 13, 22, 23, 24, 27, 28, 34, 35, 36}, {{45, MELD_PON}});
    const Haipai h14 = make_hand({12, 13, 22, 23, 24, 27, 28, 34, 35, 36, 41}, {{45, MELD_PON}});
    for (const Haipai* h : {&h13, &h14}) {
        const MeiTable mei = make_mei(*h);
        const Logged r = enumerate(*h, mei, CompRecord{});
        ASSERT_GT(r.log->count, 0) << show(*h);
        // The discovered reference is the logged target of the highest probability, then value,
        // the earlier one on a tie.
        int best = 0;
        for (int i = 1; i < r.log->count; ++i) {
            const TargetLog& a = r.log->rec[i];
            const TargetLog& b = r.log->rec[best];
            if (a.prob > b.prob || (a.prob == b.prob && a.value > b.value)) best = i;
        }
        const TargetLog& ref = r.log->rec[best];
        const double expect[4] = {static_cast<double>(ref.syanten), ref.prob, static_cast<double>(ref.bonus),
                                  ref.value};

        CompRecord comp{};
        EngineParam param = ENGINE_PARAM_DEFAULT;
        const SuteEval out = evaluate(*h, mei, comp, param);
        for (int k = 0; k < 4; ++k) {
            if (h == &h13) {
                EXPECT_EQ(out[SE_REF_COPY + k], expect[k]) << k;
                EXPECT_EQ(comp[CR_REF_SYANTEN + k], 0.0) << k;
            } else {
                EXPECT_EQ(comp[CR_REF_SYANTEN + k], expect[k]) << k;
            }
        }
    }
}

TEST(EvalTehai, DiscoveryFindingNothing) {
    const Haipai h = make_hand({12, 13, 22, 23, 24, 27, 28, 34, 35, 36}, {{45, MELD_PON}});
    CompRecord comp{};
    EngineParam param = ENGINE_PARAM_DEFAULT;
    SuteEval out{};
    const DoraList dora{};
    const SuteTable sute{};
    eval_tehai(out, h, dora, make_mei(h), sute, nullptr, WALL, 0, param, comp);
    EXPECT_EQ(out[SE_MIN_SYANTEN], 14.0);
    EXPECT_EQ(out[SE_TOTAL_PROB], 0.0);
    EXPECT_EQ(out[SE_REF_COPY], 9.0);
    for (int k = 1; k < 4; ++k) EXPECT_EQ(out[SE_REF_COPY + k], 0.0);
}

// Over random legal hands: every logged target is a complete hand with the hand's melds in place,
// its shanten plus one is the copies it lacks, keys are unique, and eval_tehai changes nothing of
// the tuning record but the score-mode switch.
TEST(EvalTehai, PropertyLoggedTargetsAndTuningRecord) {
    std::mt19937 rng(4242);
    int logged = 0;
    for (int round = 0; round < 12; ++round) {
        const fixture::RandomHand rh = fixture::random_hand(rng, 3, round % 2 == 0);
        const Haipai& h = rh.hand;
        const int m = h[HP_MELD_COUNT];
        const bool discovery = round % 3 != 0;
        const CompRecord start = discovery ? CompRecord{} : CompRecord{{0.0, 2.0, 0.0, 100.0, 0.0}};
        const double mode = round % 4 == 0 ? SCORE_MODE_SILENT : SCORE_MODE_DEFAULT;
        const Logged r = enumerate(h, rh.mei, start, 5, mode);
        const int concealed = 14 - 3 * m - (round % 2 == 0 ? 0 : 1);
        const std::vector<int> held = fixture::concealed_of(h, concealed);
        std::set<Key> keys;
        for (int i = 0; i < r.log->count; ++i) {
            const TargetLog& rec = r.log->rec[i];
            const std::vector<int> bytes = key_bytes(rec);
            const std::vector<int> target(bytes.begin(), bytes.begin() + 14 - 3 * m);
            for (int s = 15 - 3 * m; s <= 14; ++s) ASSERT_EQ(bytes[s - 1], h[s]) << show(h);
            const bool complete = fixture::is_four_sets(target, 4 - m) ||
                                  (m == 0 && (fixture::is_seven_pairs(target) || fixture::is_thirteen_orphans(target)));
            ASSERT_TRUE(complete) << show(h) << " record " << i;
            ASSERT_EQ(rec.syanten + 1, fixture::copies_lacking(target, held)) << show(h) << " record " << i;
            keys.insert(key_of(rec));
        }
        EXPECT_EQ(static_cast<int>(keys.size()), r.log->count) << show(h);
        logged += r.log->count;

        EngineParam param = ENGINE_PARAM_DEFAULT;
        param[EP_SCORE_MODE] = mode;
        CompRecord comp = start;
        SuteEval out{};
        const DoraList dora{};
        const SuteTable sute{};
        eval_tehai(out, h, dora, rh.mei, sute, nullptr, wall_for(5), 5, param, comp);
        for (int k = 0; k < PARAM_SIZE; ++k) {
            if (k == EP_SCORE_MODE && mode == SCORE_MODE_SILENT) {
                EXPECT_TRUE(param[k] == SCORE_MODE_SILENT || param[k] == SCORE_MODE_RIICHI) << param[k];
            } else {
                EXPECT_EQ(param[k], k == EP_SCORE_MODE ? mode : ENGINE_PARAM_DEFAULT[k]) << "slot " << k;
            }
        }
    }
    EXPECT_GT(logged, 100);
}

}  // namespace
