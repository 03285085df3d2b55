// Hand tests of the seed recorder's table.
#include "tests/fuzz/seed_hand.h"

namespace {

// Decides by exhaustive search whether tile counts form a complete hand. The wait test adds one
// tile of each kind in turn and asks the win test, which tries each possible pair and splits the
// rest into sets.
constexpr int KINDS = 34;
constexpr int SUIT_TILES = 27;
constexpr int SUIT_SIZE = 9;
constexpr int ORPHANS[13] = {0, 8, 9, 17, 18, 26, 27, 28, 29, 30, 31, 32, 33};

// Whether the tiles in c split into sets only, taking the lowest tile first.
bool all_sets(int c[KINDS]) {
    int t = 0;
    while (t < KINDS && c[t] == 0) ++t;
    if (t == KINDS) return true;
    // The lowest tile must be in a triplet or begin a run, so trying both covers every split. The
    // counts are restored after each try.
    if (c[t] >= 3) {
        c[t] -= 3;
        const bool ok = all_sets(c);
        c[t] += 3;
        if (ok) return true;
    }
    if (t < SUIT_TILES && t % SUIT_SIZE <= SUIT_SIZE - 3 && c[t + 1] > 0 && c[t + 2] > 0) {
        --c[t], --c[t + 1], --c[t + 2];
        const bool ok = all_sets(c);
        ++c[t], ++c[t + 1], ++c[t + 2];
        if (ok) return true;
    }
    return false;
}

}  // namespace

bool seed_hand_wins(const int counts[34], int melds) {
    int c[KINDS];
    int total = 0;
    for (int t = 0; t < KINDS; ++t) total += c[t] = counts[t];
    if (total != 14 - 3 * melds) return false;
    for (int t = 0; t < KINDS; ++t) {
        if (c[t] < 2) continue;
        c[t] -= 2;
        const bool ok = all_sets(c);
        c[t] += 2;
        if (ok) return true;
    }
    if (melds != 0) return false;
    int pairs = 0;
    // Exactly two copies are required, so four of a kind does not count as two pairs.
    for (int t = 0; t < KINDS; ++t) pairs += c[t] == 2;
    if (pairs == 7) return true;
    int kinds = 0;
    int orphans = 0;
    for (int t : ORPHANS) kinds += c[t] > 0, orphans += c[t];
    // All 14 tiles are orphans of 13 kinds, so exactly one is doubled.
    return kinds == 13 && orphans == 14;
}

int seed_hand_waits(const int counts[34], int melds, int waits[34]) {
    int c[KINDS];
    for (int t = 0; t < KINDS; ++t) c[t] = counts[t];
    int n = 0;
    for (int t = 0; t < KINDS; ++t) {
        waits[t] = 0;
        // A kind held four times has no fifth copy to wait for.
        if (c[t] >= 4) continue;
        ++c[t];
        if (seed_hand_wins(c, melds)) waits[t] = 1, ++n;
        --c[t];
    }
    return n;
}
