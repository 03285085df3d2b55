// Quick shanten bound: worked hands, the thirteen-orphans rule, the starting limit, and a lower-bound
// property against a plain shanten count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "engine/engine_param.h"
#include "engine/estimate_syanten.h"
#include "target_fixture.h"

namespace {

using fixture::Meld;

struct Case {
    const char* name;
    std::vector<int> tiles;
    std::vector<Meld> melds;
    // Handed to make_hand; in the table it acts as the starting limit. The same six pairs give 3
    // when it is 9 and 2 when it is 2.
    int engine_byte;
    // Bounds how far away a hand may be and still count: the straight gives 0 with 7 draws but
    // stays at 9 with none.
    int draws;
    std::vector<int> seen;  // copies visible elsewhere
    int expect;
};

Haipai hand_of(const Case& c) {
    Haipai h{};
    switch (c.melds.size()) {
        case 0:
            h = fixture::make_hand(c.tiles, {}, c.engine_byte);
            break;
        case 1:
            h = fixture::make_hand(c.tiles, {c.melds[0]}, c.engine_byte);
            break;
        default:
            // ADD_FAILURE does not stop the test, so an oversized case goes on with the zeroed
            // hand.
            ADD_FAILURE() << "one meld at most in this table";
    }
    return h;
}

TEST(EstimateSyanten, WorkedHands) {
    // Only 44 to 47 are absent, so four tiles complete the orphans: 4 draws reach them, 3 do not.
    const std::vector<int> orphans9 = {11, 19, 21, 29, 31, 39, 41, 42, 43, 43, 15, 15, 25, 35};
    // Toward four sets, one pair is the head and four others are partial sets: 2 x 4 - 4 - 1 = 3.
    const std::vector<int> honour_pairs = {41, 41, 42, 42, 43, 43, 44, 44, 45, 45, 46, 46, 47, 11};
    // Three runs, 24-25 and the pair of 35 leave one set open: 2 x 1 - 1 - 1 = 0. Only 23 and 26
    // finish it.
    const std::vector<int> straight = {11, 12, 13, 14, 15, 16, 17, 18, 19, 24, 25, 35, 35, 39};
    const Case cases[] = {
        {"honours and a run", {41, 41, 41, 42, 42, 43, 45, 45, 46, 47, 11, 12, 13, 35}, {}, 9, 7, {}, 2},
        {"one meld", {21, 22, 23, 24, 25, 26, 27, 31, 31, 45, 46}, {{19, MELD_PON}}, 9, 6, {}, 1},
        {"straight and an open wait", straight, {}, 9, 7, {}, 0},
        {"the waits all visible", straight, {}, 9, 7, {23, 23, 23, 23, 26, 26, 26, 26}, 1},
        {"fewer kinds than blocks", {11, 11, 11, 11, 12, 12, 12, 12, 14, 14, 14, 14, 15, 15}, {}, 9, 7, {}, 0},
        {"complete hand", {11, 12, 13, 14, 15, 16, 17, 18, 19, 22, 22, 33, 33, 33}, {}, 9, 7, {}, -1},
        // Six pairs: one tile from seven pairs, three from four sets and a pair.
        {"seven pairs do not lower the bound", honour_pairs, {}, 9, 7, {}, 3},
        {"starting limit caps the answer", honour_pairs, {}, 2, 7, {}, 2},
        {"no draw for a one-away hand", straight, {}, 9, 0, {}, 9},
        // Nine terminal and honour kinds, 43 twice: thirteen-orphans shanten 3; four sets need 7.
        {"thirteen orphans within the draws", orphans9, {}, 10, 4, {}, 9},
        {"thirteen orphans beyond the draws", orphans9, {}, 10, 3, {}, 10},
        {"melds never take the thirteen-orphans rule",
         {11, 19, 21, 29, 31, 39, 41, 42, 43, 43, 45},
         {{14, MELD_CHI}},
         10,
         2,
         {},
         10},
        // The first anchor misses one tile, so a limit of -2 prunes every combination at block 1,
        // where the anchors of this four-kind hand cannot advance: the search ends.
        {"prune at block 1 ends the search",
         {11, 11, 13, 13, 13, 13, 15, 15, 15, 15, 17, 17, 17, 17},
         {},
         -2,
         7,
         {},
         -2},
    };
    for (const Case& c : cases) {
        const Haipai h = hand_of(c);
        MeiTable mei = fixture::make_mei(h);
        // Added on top of the hand's own copies. Four 23s and four 26s exhaust the wait on 24-25,
        // which lifts the expected bound from 0 to 1.
        for (int s : c.seen) ++mei[s];
        const DoraList dora{};
        const SuteTable sute{};
        EXPECT_EQ(estimate_syanten(h, dora, mei, sute, 78, static_cast<std::int8_t>(c.draws), ENGINE_PARAM_DEFAULT),
                  c.expect)
            << c.name << ": " << fixture::show(h);
    }
}

// Plain shanten of the concealed tiles toward `sets` sets and a pair: sets, partial sets (pairs,
// neighbours, one-gap neighbours) and the pair, every tile also left out once.
void plain_shanten(int* n, int c, int sets, int partials, bool pair, int need_sets, int& best) {
    while (c < CODE_TABLE_SIZE && n[c] == 0) ++c;
    if (c == CODE_TABLE_SIZE) {
        // Never negative here: 14 - 3m concealed tiles hold at most 4 - m sets. Partial sets
        // beyond the open ones are capped because they have no set left to become.
        const int open = need_sets - sets;
        best = std::min(best, 2 * open - std::min(partials, open) - (pair ? 1 : 0));
        return;
    }
    const bool suit = c < 40;
    // Each branch takes its tiles, recurses from the same code, since copies may remain, and puts
    // them back so that the next branch sees the same counts.
    if (n[c] >= 3) {
        n[c] -= 3;
        plain_shanten(n, c, sets + 1, partials, pair, need_sets, best);
        n[c] += 3;
    }
    // The rank test keeps a run inside its suit: from 17 it reaches 19, from 18 it would step onto
    // 20. Honours, from 40 up, form no runs.
    if (suit && c % 10 <= 7 && n[c + 1] && n[c + 2]) {
        --n[c], --n[c + 1], --n[c + 2];
        plain_shanten(n, c, sets + 1, partials, pair, need_sets, best);
        ++n[c], ++n[c + 1], ++n[c + 2];
    }
    if (n[c] >= 2) {
        n[c] -= 2;
        // Two copies serve either as the hand's single pair or as a partial triplet; both are
        // tried because the better use depends on the remaining tiles.
        if (!pair) plain_shanten(n, c, sets, partials, true, need_sets, best);
        plain_shanten(n, c, sets, partials + 1, pair, need_sets, best);
        n[c] += 2;
    }
    for (int gap = 1; gap <= 2; ++gap) {
        if (suit && c % 10 + gap <= 9 && n[c + gap]) {
            --n[c], --n[c + gap];
            plain_shanten(n, c, sets, partials + 1, pair, need_sets, best);
            ++n[c], ++n[c + gap];
        }
    }
    // Passing over one copy is also what lets the search get beyond a lone tile; without it such a
    // hand would never reach the end and be scored.
    --n[c];
    plain_shanten(n, c, sets, partials, pair, need_sets, best);
    ++n[c];
}

TEST(EstimateSyanten, NeverBelowThePlainShantenAndLeavesItsInputs) {
    std::mt19937 rng(7013);
    for (int round = 0; round < 150; ++round) {
        const fixture::RandomHand rh = fixture::random_hand(rng, 3, true);
        const Haipai h = rh.hand;
        const int m = h[HP_MELD_COUNT];
        int n[CODE_TABLE_SIZE] = {};
        // Concealed tiles fill slots 1 to 14 - 3m, so two melds leave slots 1 to 8; the slots
        // after them belong to the melds.
        for (int i = 1; i <= 14 - 3 * m; ++i) ++n[h[i]];
        // The worst score possible, four open sets with no partial set or pair, so the seed cannot
        // hide a result.
        int plain = 8;
        plain_shanten(n, 0, 0, 0, false, 4 - m, plain);

        const Haipai hand_before = h;
        const MeiTable mei_before = rh.mei;
        DoraList dora{};
        // Non-zero entries here and in sute let the byte comparisons below notice a table that was
        // cleared.
        dora[1] = 15;
        SuteTable sute{};
        sute[1] = 41;
        const DoraList dora_before = dora;
        const SuteTable sute_before = sute;
        const EngineParam param = ENGINE_PARAM_DEFAULT;
        const std::int8_t bound = estimate_syanten(h, dora, rh.mei, sute, 78, 7, param);
        // The plain count ignores draws and visible tiles, so the estimate may exceed it but must
        // not fall below.
        EXPECT_GE(bound, plain) << fixture::show(h);
        EXPECT_LE(bound, 9) << fixture::show(h);
        EXPECT_EQ(std::memcmp(&h, &hand_before, sizeof h), 0);
        EXPECT_EQ(std::memcmp(&rh.mei, &mei_before, sizeof mei_before), 0);
        EXPECT_EQ(std::memcmp(&dora, &dora_before, sizeof dora), 0);
        EXPECT_EQ(std::memcmp(&sute, &sute_before, sizeof sute), 0);
        EXPECT_EQ(std::memcmp(&param, &ENGINE_PARAM_DEFAULT, sizeof param), 0);
    }
}

}  // namespace
