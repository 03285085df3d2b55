// Draw-probability table: matching rules, the exact set of stored keys, and their values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/types.h"
#include "probtable/lookup_prob.h"
#include "probtable/prob_table_data.h"

namespace {

// One kind of tile the hand lacks: need copies must be drawn out of the unseen ones.
struct Entry {
    int need, unseen;
};

// Asks for the chance to complete the entries within the given draws from a wall of that many
// tiles. Entry 1 is special, since its last needed copy must be the draw that completes the set;
// swapping it with another entry makes a different key.
struct Key {
    int wall, draws;
    std::vector<Entry> entries;
};

std::string show(const Key& k) {
    std::string s = "(" + std::to_string(k.wall) + ", " + std::to_string(k.draws) + ";";
    for (std::size_t i = 0; i < k.entries.size(); ++i)
        s += (i ? ", " : " ") + std::to_string(k.entries[i].need) + "/" + std::to_string(k.entries[i].unseen);
    return s + ")";
}

// The lookup's arrays count entries from 1. Zero-filling them first matters: the 0 after the last
// need is what ends the key, as lookup_prob is given no length.
double lookup(const Key& k) {
    std::int8_t hitu2[HITU2_SIZE] = {};
    std::int8_t h2[H2_SIZE] = {};
    for (std::size_t i = 0; i < k.entries.size(); ++i) {
        hitu2[i + 1] = static_cast<std::int8_t>(k.entries[i].need);
        h2[i + 1] = static_cast<std::int8_t>(k.entries[i].unseen);
    }
    return lookup_prob(k.wall, k.draws, hitu2, h2);
}

// Distance in units in the last place between two positive doubles.
std::int64_t ulps(double a, double b) {
    // Read as integers, the bit patterns of positive doubles rise in the same order as the values,
    // so neighbouring doubles differ by exactly 1.
    std::int64_t ia = 0, ib = 0;
    std::memcpy(&ia, &a, sizeof a);
    std::memcpy(&ib, &b, sizeof b);
    return ia > ib ? ia - ib : ib - ia;
}

// Each division is exact because r * (n - i) is already a multiple of i + 1: for 5 over 2, r goes
// 1, 5, then 5 * 4 / 2 = 10. The result 0 for k > n drops draws that would need more tiles than
// exist.
std::uint64_t binomial(std::uint64_t n, std::uint64_t k) {
    if (k > n) return 0;
    std::uint64_t r = 1;
    for (std::uint64_t i = 0; i < k; ++i) r = r * (n - i) / (i + 1);
    return r;
}

std::uint64_t falling(std::uint64_t x, std::uint64_t k) {
    std::uint64_t r = 1;
    for (std::uint64_t i = 0; i < k; ++i) r *= x - i;
    return r;
}

// The rule counted over unordered draws: the first N - 1 draws are a set holding d_1 - 1
// copies of kind 1, at least d_i of every other kind and the rest of no needed kind; draw N
// is one of the other c_1 - d_1 + 1 copies of kind 1. Over the common denominator
// W(W-1)...(W-t+1), below 2^53, one division gives the correctly rounded probability.
double exact_by_sets(const Key& k) {
    const std::uint64_t W = static_cast<std::uint64_t>(k.wall);
    const int t = k.draws;
    const int n = static_cast<int>(k.entries.size());
    std::uint64_t C = 0;
    for (const Entry& e : k.entries) C += static_cast<std::uint64_t>(e.unseen);
    const Entry first = k.entries[0];
    std::uint64_t numerator = 0;
    // N is the draw that completes the set, so the counts for different N add up without overlap.
    // For (58, 2; 1/2, 1/3), N = 1 gives nothing; N = 2 gives 1 * 3 = 3 sets, times 2 copies of
    // kind 1, so 6 / (58 * 57).
    for (int N = 1; N <= t; ++N) {
        std::uint64_t sets = 0;
        // Picks how many copies of entry i lie in the first N - 1 draws, then goes on to the next
        // entry. fixed is the number of draws used so far and ways the product of the choices
        // made.
        std::function<void(int, int, std::uint64_t)> others = [&](int i, int fixed, std::uint64_t ways) {
            if (fixed > N - 1) return;
            if (i == n) {
                sets += ways * binomial(W - C, static_cast<std::uint64_t>(N - 1 - fixed));
                return;
            }
            // x may exceed the need: spare copies of the other kinds do not spoil the hand.
            for (int x = k.entries[i].need; x <= k.entries[i].unseen; ++x)
                others(i + 1, fixed + x,
                       ways * binomial(static_cast<std::uint64_t>(k.entries[i].unseen), static_cast<std::uint64_t>(x)));
        };
        // Kind 1 is held at exactly need - 1 copies; one more would mean its last needed copy had
        // come before draw N.
        others(1, first.need - 1,
               binomial(static_cast<std::uint64_t>(first.unseen), static_cast<std::uint64_t>(first.need - 1)));
        // Turns sets into ordered draws: (N - 1)! orders before draw N, the copies of kind 1 that
        // can be draw N, and any remaining tiles for the t - N draws after it.
        numerator += sets * static_cast<std::uint64_t>(first.unseen - first.need + 1) *
                     falling(static_cast<std::uint64_t>(N - 1), static_cast<std::uint64_t>(N - 1)) *
                     falling(W - static_cast<std::uint64_t>(N), static_cast<std::uint64_t>(t - N));
    }
    const std::uint64_t denominator = falling(W, static_cast<std::uint64_t>(t));
    EXPECT_LT(denominator, std::uint64_t{1} << 53);
    return static_cast<double>(static_cast<std::int64_t>(numerator)) /
           static_cast<double>(static_cast<std::int64_t>(denominator));
}

// Every canonical key of the seven groups: entry 1 free, entries 2..n non-decreasing in
// (need, unseen), 1 <= need <= unseen <= 4, total need within the draws.
std::vector<Key> domain() {
    // Ten pairs, from 1/1 to 4/4 in ascending order. Their positions in this vector serve as the
    // canonical order below.
    std::vector<Entry> pairs;
    for (int d = 1; d <= 4; ++d)
        for (int c = d; c <= 4; ++c) pairs.push_back({d, c});
    std::vector<Key> keys;
    for (int t = 1; t <= 7; ++t) {
        Key k{50 + 4 * t, t, {}};
        // Records the key built so far, then tries to lengthen it. Starting again at p, not p + 1,
        // allows equal entries and keeps entries 2..n from descending. For t = 2 this gives 7 keys
        // with one entry and 4 * 4 = 16 with two, 23 in all.
        std::function<void(std::size_t, int)> rest = [&](std::size_t from, int need) {
            keys.push_back(k);
            if (static_cast<int>(k.entries.size()) == t) return;
            for (std::size_t p = from; p < pairs.size(); ++p) {
                if (need + pairs[p].need > t) continue;
                k.entries.push_back(pairs[p]);
                rest(p, need + pairs[p].need);
                k.entries.pop_back();
            }
        };
        for (const Entry& e : pairs) {
            if (e.need > t) continue;
            k.entries = {e};
            // Begins at 0 whatever pair entry 1 is, as entry 1 stands outside the order.
            rest(0, e.need);
        }
    }
    return keys;
}

// Left out, first rule: an entry needing 4 of 4 beside another entry with 4 unseen copies.
bool full_need_beside_four(const Key& k) {
    // i and j both run over the whole key because either entry may come first; i != j spares a 4/4
    // that stands alone.
    for (std::size_t i = 0; i < k.entries.size(); ++i)
        for (std::size_t j = 0; j < k.entries.size(); ++j)
            if (i != j && k.entries[i].need == 4 && k.entries[i].unseen == 4 && k.entries[j].unseen == 4) return true;
    return false;
}

// Left out, second rule: the listed keys.
const std::vector<Key>& listed_keys() {
    // None of these meets the first rule, so the two groups of left-out keys do not overlap and
    // can be counted separately.
    static const std::vector<Key> keys = {
        {66, 4, {{4, 4}}},
        {70, 5, {{4, 4}}},
        {70, 5, {{1, 1}, {4, 4}}},
        {70, 5, {{4, 4}, {1, 1}}},
        {74, 6, {{1, 1}, {4, 4}}},
        {74, 6, {{3, 4}, {3, 4}}},
        {74, 6, {{4, 4}, {1, 1}}},
        {74, 6, {{1, 1}, {1, 1}, {4, 4}}},
        {74, 6, {{4, 4}, {1, 1}, {1, 1}}},
        {78, 7, {{3, 3}, {4, 4}}},
        {78, 7, {{4, 4}, {2, 3}}},
        {78, 7, {{4, 4}, {3, 3}}},
        {78, 7, {{1, 4}, {3, 4}, {3, 4}}},
        {78, 7, {{2, 4}, {2, 4}, {3, 4}}},
        {78, 7, {{3, 4}, {1, 4}, {3, 4}}},
        {78, 7, {{3, 4}, {2, 4}, {2, 4}}},
        {78, 7, {{1, 4}, {1, 4}, {1, 4}, {1, 4}, {3, 4}}},
        {78, 7, {{3, 4}, {1, 4}, {1, 4}, {1, 4}, {1, 4}}},
    };
    return keys;
}

bool same_key(const Key& a, const Key& b) {
    if (a.wall != b.wall || a.draws != b.draws || a.entries.size() != b.entries.size()) return false;
    for (std::size_t i = 0; i < a.entries.size(); ++i)
        if (a.entries[i].need != b.entries[i].need || a.entries[i].unseen != b.entries[i].unseen) return false;
    return true;
}

bool is_listed(const Key& k) {
    for (const Key& l : listed_keys())
        if (same_key(l, k)) return true;
    return false;
}

TEST(LookupProb, HoldsExactlyTheDomainWithoutTheLeftOutKeys) {
    // Index 0 is unused. The rows fit together: for 7 draws, 3786 in the domain less 67 by the
    // first rule and 9 listed leaves 3710.
    const int domain_expected[8] = {0, 4, 23, 89, 273, 725, 1726, 3786};
    const int entries_expected[8] = {0, 4, 23, 89, 272, 720, 1706, 3710};
    const int first_rule_expected[8] = {0, 0, 0, 0, 0, 2, 15, 67};
    int in_domain[8] = {}, present[8] = {}, first_rule[8] = {};
    int listed = 0, total = 0;
    for (const Key& k : domain()) {
        ++in_domain[k.draws];
        const bool left_out = full_need_beside_four(k) || is_listed(k);
        if (full_need_beside_four(k)) ++first_rule[k.draws];
        if (is_listed(k)) ++listed;
        const double v = lookup(k);
        if (left_out) {
            EXPECT_EQ(v, PROB_MISS) << show(k);
            continue;
        }
        ++present[k.draws];
        ++total;
        EXPECT_EQ(v, exact_by_sets(k)) << show(k);
    }
    for (int t = 1; t <= 7; ++t) {
        EXPECT_EQ(in_domain[t], domain_expected[t]) << "draws " << t;
        EXPECT_EQ(present[t], entries_expected[t]) << "draws " << t;
        EXPECT_EQ(first_rule[t], first_rule_expected[t]) << "draws " << t;
    }
    // A listed key written out of canonical order would not come up in domain() and would leave
    // this below 18.
    EXPECT_EQ(listed, 18);
    // Every stored key was found above, and there are no others.
    EXPECT_EQ(total, 6524);
    EXPECT_EQ(PROB_TABLE_SIZE, 6524);
}

TEST(LookupProb, IndexHoldsEveryKeyOnceWithinItsProbeRun) {
    std::vector<int> seen(PROB_TABLE_SIZE, 0);
    int free_slots = 0;
    for (int slot = 0; slot < PROB_INDEX_SIZE; ++slot) {
        // A slot stores the key's position plus 1, leaving 0 to mean a free slot.
        const int at = PROB_TABLE_INDEX[slot] - 1;
        if (at < 0) {
            ++free_slots;
            continue;
        }
        ASSERT_LT(at, PROB_TABLE_SIZE) << "slot " << slot;
        ++seen[at];
        // No free slot between the key's hash slot and its own: the lookup's probe run reaches it.
        for (unsigned s = prob_key_slot(PROB_TABLE_KEYS[at]); s != static_cast<unsigned>(slot); s = prob_next_slot(s))
            ASSERT_NE(PROB_TABLE_INDEX[s], 0) << "key " << at << " cut off at slot " << s;
    }
    for (int i = 0; i < PROB_TABLE_SIZE; ++i) EXPECT_EQ(seen[i], 1) << "key " << i;
    EXPECT_EQ(free_slots, PROB_INDEX_SIZE - PROB_TABLE_SIZE);
}

TEST(LookupProb, TellingRows) {
    // Stored values as printed (within a few ulps), and the exact value as one division of
    // integers below 2^53, which the table holds correctly rounded.
    const struct {
        // Entry order shows in the numerators: with 62 tiles and 3 draws, 1/3 before 1/1 gives 180
        // + 348 = 3 * 176 for N = 2 and 3, the swapped key 180 + 354 = 3 * 178. With seven single
        // tiles, kind 1 comes last and the other six in any order, hence 720 = 6!.
        Key key;
        double printed;
        double numerator, denominator;
    } rows[] = {
        {{54, 1, {{1, 1}}}, 0.018518518518518517, 1, 54},
        {{54, 1, {{1, 4}}}, 0.07407407407407407, 4, 54},
        {{58, 2, {{1, 2}, {1, 3}}}, 0.0018148820326678765, 2 * 3, 58 * 57},
        {{58, 2, {{2, 4}}}, 0.003629764065335753, 4 * 3, 58 * 57},
        {{62, 3, {{1, 3}, {1, 1}}}, 0.002326811210999471, 3 * 176, 62 * 61 * 60},
        {{62, 3, {{1, 1}, {1, 3}}}, 0.0023532522474881013, 3 * 178, 62 * 61 * 60},
        {{74, 6, {{4, 4}}}, 1.3036381934703369e-05, 15 * 24, 74.0 * 73 * 72 * 71},
        {{78, 7, {{1, 1}}}, 0.08974358974358973, 7, 78},
        {{78, 7, {{1, 4}}}, 0.3188320451478346, 78.0 * 77 * 76 * 75 - 71.0 * 70 * 69 * 68, 78.0 * 77 * 76 * 75},
        {{78, 7, {{4, 4}}}, 2.45368666421298e-05, 35 * 24, 78.0 * 77 * 76 * 75},
        {{78, 7, {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}},
         5.4073594088013705e-11,
         720,
         78.0 * 77 * 76 * 75 * 74 * 73 * 72},
    };
    for (const auto& r : rows) {
        const double v = lookup(r.key);
        EXPECT_LE(ulps(v, r.printed), 4) << show(r.key) << " " << v;
        EXPECT_EQ(v, r.numerator / r.denominator) << show(r.key);
    }
}

// Small changes decide whether a key is stored: at 74 tiles and 6 draws, 3/4 with 3/4 is absent
// but 3/4 with 3/3 is present.
TEST(LookupProb, LeftOutKeysAndTheirLookAlikes) {
    const struct {
        Key key;
        bool present;
    } cases[] = {
        {{66, 4, {{4, 4}}}, false},
        {{78, 7, {{1, 4}, {4, 4}}}, false},
        {{78, 7, {{4, 4}, {1, 4}}}, false},
        {{70, 5, {{4, 4}, {1, 4}}}, false},
        {{74, 6, {{1, 1}, {4, 4}, {1, 4}}}, false},
        {{74, 6, {{3, 4}, {3, 4}}}, false},
        {{78, 7, {{3, 4}, {1, 4}, {1, 4}, {1, 4}, {1, 4}}}, false},
        {{74, 6, {{4, 4}}}, true},
        {{78, 7, {{4, 4}}}, true},
        {{78, 7, {{4, 4}, {1, 1}}}, true},
        {{78, 7, {{4, 4}, {2, 2}}}, true},
        {{78, 7, {{4, 4}, {1, 3}}}, true},
        {{74, 6, {{3, 4}, {3, 3}}}, true},
        {{78, 7, {{3, 4}, {1, 3}, {1, 4}, {1, 4}, {1, 4}}}, true},
        {{70, 5, {{1, 1}, {4, 3}}}, false},  // need above the unseen copies: outside the domain
        {{54, 1, {{2, 4}}}, false},          // need above the draws: outside the domain
    };
    for (const auto& c : cases) {
        const double v = lookup(c.key);
        if (c.present)
            EXPECT_GT(v, 0.0) << show(c.key);
        else
            EXPECT_EQ(v, PROB_MISS) << show(c.key);
    }
}

// These rows fill the arrays directly, so they can hold what domain() does not make. They show
// that draws is matched by its low byte (7 - 256 = -249 still reads as 7), while wall is not, so
// 78 + 256 misses.
TEST(LookupProb, MatchingRules) {
    const double p78_14 = 0.3188320451478346;
    const double p54_14 = 0.07407407407407407;
    const struct {
        const char* name;
        std::int32_t wall, draws;
        // The two vectors may differ in length: with needs {1} and unseen {4, 3} the key ends
        // after one entry, and the 3 has no effect.
        std::vector<int> hitu2, h2;  // entries from 1 on; the arrays are zero after them
        double expected;
    } cases[] = {
        {"three kinds, canonical", 62, 3, {1, 1, 1}, {1, 1, 2}, 1.7627357659086903e-05},
        {"three kinds, entries 2..3 descending", 62, 3, {1, 1, 1}, {1, 2, 1}, PROB_MISS},
        {"draws 7 + 256", 78, 7 + 256, {1}, {4}, p78_14},
        {"draws 7 - 256", 78, 7 - 256, {1}, {4}, p78_14},
        {"draws with low byte -1", 78, 0x1FF, {1}, {4}, PROB_MISS},
        {"wall 78 with draws 6", 78, 6, {1}, {4}, PROB_MISS},
        {"wall 78 + 256", 78 + 256, 7, {1}, {4}, PROB_MISS},
        {"offline wall 107", 107, 7, {1}, {4}, PROB_MISS},
        {"offline wall 111", 111, 7, {1}, {4}, PROB_MISS},
        {"wall 0", 0, 7, {1}, {4}, PROB_MISS},
        {"wall -1", -1, 7, {1}, {4}, PROB_MISS},
        {"draws 0", 50, 0, {1}, {4}, PROB_MISS},
        {"unseen copies after the end are not examined", 54, 1, {1}, {4, 3}, p54_14},
        {"a need after the end makes a longer key", 58, 2, {1, 1}, {2, 3}, 0.0018148820326678765},
        {"no entry", 54, 1, {}, {4}, PROB_MISS},
        {"need 5", 78, 7, {5}, {5}, PROB_MISS},
        {"unseen 0", 78, 7, {1}, {0}, PROB_MISS},
        {"negative need", 78, 7, {-1}, {4}, PROB_MISS},
        {"eight kinds", 78, 7, {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1}, PROB_MISS},
    };
    for (const auto& c : cases) {
        std::int8_t hitu2[HITU2_SIZE] = {};
        std::int8_t h2[H2_SIZE] = {};
        for (std::size_t i = 0; i < c.hitu2.size(); ++i) hitu2[i + 1] = static_cast<std::int8_t>(c.hitu2[i]);
        for (std::size_t i = 0; i < c.h2.size(); ++i) h2[i + 1] = static_cast<std::int8_t>(c.h2[i]);
        const double v = lookup_prob(c.wall, c.draws, hitu2, h2);
        if (c.expected == PROB_MISS)
            EXPECT_EQ(v, PROB_MISS) << c.name;
        else
            EXPECT_LE(ulps(v, c.expected), 4) << c.name << " " << v;
    }
}

TEST(LookupProb, ReadsOnlyUpToTheEndMarker) {
    // Arrays exactly as long as the lookup may read: hitu2[1..n+1], h2[1..n].
    const std::int8_t hitu2[3] = {0, 1, 0};
    const std::int8_t h2[2] = {0, 4};
    EXPECT_EQ(lookup_prob(78, 7, hitu2, h2), lookup(Key{78, 7, {{1, 4}}}));
}

TEST(LookupProb, NonCanonicalOrdersMiss) {
    // Reversing entries 2..n of a stored key leaves the table unless they read the same.
    int checked = 0;
    for (const Key& k : domain()) {
        // With fewer than three entries the tail has at most one, so there is nothing to reverse;
        // a left-out key is missing to begin with and would prove nothing.
        if (k.entries.size() < 3 || full_need_beside_four(k) || is_listed(k)) continue;
        Key r = k;
        std::vector<Entry> tail(r.entries.begin() + 1, r.entries.end());
        std::vector<Entry> reversed(tail.rbegin(), tail.rend());
        bool same = true;
        // A non-decreasing tail reads the same backwards only when all its entries are equal.
        for (std::size_t i = 0; i < tail.size(); ++i)
            if (tail[i].need != reversed[i].need || tail[i].unseen != reversed[i].unseen) same = false;
        if (same) continue;
        std::copy(reversed.begin(), reversed.end(), r.entries.begin() + 1);
        EXPECT_EQ(lookup(r), PROB_MISS) << show(r);
        ++checked;
    }
    // Guards against a run in which the skips above leave almost nothing tested.
    EXPECT_GT(checked, 1000);
}

}  // namespace
