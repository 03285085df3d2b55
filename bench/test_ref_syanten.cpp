// Checks of the corpus classifier's shanten routine against hand-counted hands.
#include <gtest/gtest.h>

#include <string>

#include "bench/ref_syanten.h"

namespace {

// "123m55p1z": digits, then the suit they belong to (m, p, s; z = East, South, West, North,
// white, green, red), into counts by host tile index.
void parse_hand(const std::string& text, int counts[REF_KINDS]) {
    for (int i = 0; i < REF_KINDS; ++i) counts[i] = 0;
    std::string digits;
    for (char ch : text) {
        if (ch >= '1' && ch <= '9') {
            digits.push_back(ch);
            continue;
        }
        const int base = ch == 'm' ? 0 : ch == 'p' ? 9 : ch == 's' ? 18 : 27;
        for (char d : digits) ++counts[base + d - '1'];
        digits.clear();
    }
}

struct SyantenCase {
    const char* name;
    const char* hand;
    int melds;
    int sets, pairs, orphans, best;  // pairs and orphans only with no melds
};

// Counted by hand: sets = 8 - 2 x sets - partials - pair, partials capped at four places.
const SyantenCase CASES[] = {
    {"complete four sets", "123m456m789m123p55p", 0, -1, 5, 10, -1},
    {"ready after one discard", "123m456m789m12p55p9s", 0, 0, 5, 9, 0},
    {"seven pairs complete", "1133557799m2244p", 0, 3, -1, 10, -1},
    {"thirteen orphans complete", "119m19p19s1234567z", 0, 7, 5, -1, -1},
    {"thirteen orphans, no pair", "19m19p19s1234567z5m", 0, 8, 6, 0, 0},
    {"five pairs", "114477m2255p8p369s", 0, 3, 1, 10, 1},
    {"quad read as two runs", "11112233445566m", 0, -1, 1, 11, -1},
    {"nothing connects", "147m258p369s12345z", 0, 8, 6, 6, 6},
    {"one set three partials", "12346m1357p99s123z", 0, 2, 5, 6, 2},
    {"six partials capped at four", "124578m124578p11s", 0, 3, 5, 9, 3},
    {"three melds, ready", "55p78s1z", 3, 0, 0, 0, 0},
    {"four melds, pair", "11z", 4, -1, 0, 0, -1},
};

TEST(RefSyanten, HandCountedHands) {
    for (const SyantenCase& c : CASES) {
        int counts[REF_KINDS];
        parse_hand(c.hand, counts);
        EXPECT_EQ(ref_syanten_sets(counts, c.melds), c.sets) << c.name << ": " << c.hand;
        if (c.melds == 0) {
            EXPECT_EQ(ref_syanten_pairs(counts), c.pairs) << c.name << ": " << c.hand;
            EXPECT_EQ(ref_syanten_orphans(counts), c.orphans) << c.name << ": " << c.hand;
        }
        EXPECT_EQ(ref_syanten(counts, c.melds), c.best) << c.name << ": " << c.hand;
    }
}

}  // namespace
