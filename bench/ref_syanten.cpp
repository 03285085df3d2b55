// Standard shanten number by exhaustive block search over the tile counts.
#include "bench/ref_syanten.h"

namespace {

// Computes the shanten number as the smallest value over the hand forms. For sets and a pair,
// search takes the lowest kind that still has tiles, tries the blocks that can start there and
// restores the counts after each try, while score_split keeps the best value in the shared
// SetSearch. The other two forms are direct counts.
constexpr int SUIT_KINDS = 27;  // indices 0..26 are the three suits, 9 each
constexpr int SETS_PER_HAND = 4;

struct SetSearch {
    int c[REF_KINDS];
    int melds;
    int best;
};

// Keeps a run inside its suit: with span 2, index 6 reaches 8 and passes, while index 7 would
// reach 9, the next suit.
bool in_suit_run(int i, int span) { return i < SUIT_KINDS && i % 9 + span <= 8; }

// Shanten of a finished split: every set counts two, a partial set or a spare pair one, the
// pair one; sets and partials together fill at most four places.
void score_split(SetSearch& s, int sets, int partials, int pair) {
    const int total = s.melds + sets;
    int used = partials;
    // Three sets, three partials and a pair with no melds leave room for one partial: 8 - 6 - 1 -
    // 1 = 0.
    if (total + used > SETS_PER_HAND) used = SETS_PER_HAND - total;
    const int v = 8 - 2 * total - used - pair;
    if (v < s.best) s.best = v;
}

void search(SetSearch& s, int i, int sets, int partials, int pair) {
    while (i < REF_KINDS && s.c[i] == 0) ++i;
    if (i == REF_KINDS) {
        score_split(s, sets, partials, pair);
        return;
    }
    int* c = s.c;
    if (c[i] >= 3) {
        c[i] -= 3;
        search(s, i, sets + 1, partials, pair);
        c[i] += 3;
    }
    if (in_suit_run(i, 2) && c[i + 1] > 0 && c[i + 2] > 0) {
        --c[i], --c[i + 1], --c[i + 2];
        search(s, i, sets + 1, partials, pair);
        ++c[i], ++c[i + 1], ++c[i + 2];
    }
    if (c[i] >= 2) {
        c[i] -= 2;
        // Two equal tiles are tried both as the hand's one pair and as a partial set.
        if (pair == 0) search(s, i, sets, partials, 1);
        search(s, i, sets, partials + 1, pair);
        c[i] += 2;
    }
    if (in_suit_run(i, 1) && c[i + 1] > 0) {
        --c[i], --c[i + 1];
        search(s, i, sets, partials + 1, pair);
        ++c[i], ++c[i + 1];
    }
    if (in_suit_run(i, 2) && c[i + 2] > 0) {
        --c[i], --c[i + 2];
        search(s, i, sets, partials + 1, pair);
        ++c[i], ++c[i + 2];
    }
    // The tile stays alone.
    --c[i];
    // The index stays the same, as copies may remain; each call has one tile fewer, so the
    // recursion ends.
    search(s, i, sets, partials, pair);
    ++c[i];
}

bool is_terminal_or_honour(int i) { return i >= SUIT_KINDS || i % 9 == 0 || i % 9 == 8; }

}  // namespace

int ref_syanten_sets(const int counts[REF_KINDS], int melds) {
    SetSearch s;
    for (int i = 0; i < REF_KINDS; ++i) s.c[i] = counts[i];
    s.melds = melds;
    // The value of a hand with no blocks at all.
    s.best = 8;
    search(s, 0, 0, 0, 0);
    return s.best;
}

int ref_syanten_pairs(const int counts[REF_KINDS]) {
    int pairs = 0, kinds = 0;
    for (int i = 0; i < REF_KINDS; ++i) {
        if (counts[i] >= 1) ++kinds;
        if (counts[i] >= 2) ++pairs;
    }
    // Five pairs among only six kinds give 6 - 5 + 1 = 2. Four equal tiles count as one pair.
    return 6 - pairs + (kinds < 7 ? 7 - kinds : 0);
}

int ref_syanten_orphans(const int counts[REF_KINDS]) {
    int kinds = 0;
    bool pair = false;
    for (int i = 0; i < REF_KINDS; ++i)
        if (is_terminal_or_honour(i) && counts[i] >= 1) {
            ++kinds;
            if (counts[i] >= 2) pair = true;
        }
    return 13 - kinds - (pair ? 1 : 0);
}

int ref_syanten(const int counts[REF_KINDS], int melds) {
    int best = ref_syanten_sets(counts, melds);
    if (melds == 0) {
        const int p = ref_syanten_pairs(counts);
        const int o = ref_syanten_orphans(counts);
        if (p < best) best = p;
        if (o < best) best = o;
    }
    return best;
}
