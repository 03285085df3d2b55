// Shanten numbers as the fewest tiles to add (surplus tiles are free) minus one: a per-suit
// table of distances for every count of sets and pair, memoised, then combined over the groups.
#include "host/shanten.h"

#include <cstdint>
#include <unordered_map>

namespace {

constexpr int SETS = 4;
// Marks a state that cannot be reached. It must fit the 8-bit fields of GroupDist and exceed any
// real distance.
constexpr int FAR = 99;

// d[s][p]: tiles to add so that one group holds s sets and p pairs.
struct GroupDist {
    std::uint8_t d[SETS + 1][2];
};

int min_int(int a, int b) { return a < b ? a : b; }

// One suit of nine ranks; sequences allowed. DP over ranks with the sequences still open.
GroupDist suit_dist(const int* h) {
    // cur[s][p][a][b]: a sequences started at the rank before, b two ranks before.
    int cur[SETS + 1][2][SETS + 1][SETS + 1];
    int nxt[SETS + 1][2][SETS + 1][SETS + 1];
    for (auto& x : cur)
        for (auto& y : x)
            for (auto& z : y)
                for (int& w : z) w = FAR;
    // Before the first rank nothing is built and nothing is owed.
    cur[0][0][0][0] = 0;
    for (int r = 0; r < 9; ++r) {
        for (auto& x : nxt)
            for (auto& y : x)
                for (auto& z : y)
                    for (int& w : z) w = FAR;
        for (int s = 0; s <= SETS; ++s)
            for (int p = 0; p < 2; ++p)
                for (int a = 0; a <= SETS; ++a)
                    for (int b = 0; b <= SETS; ++b) {
                        const int c = cur[s][p][a][b];
                        if (c >= FAR) continue;
                        // A run must start at rank index 6 or lower to end by 8. It is counted in
                        // s as soon as it starts, so the limit of four sets also covers runs still
                        // open.
                        const int kmax = r <= 6 ? SETS - s : 0;
                        for (int k = 0; k <= kmax; ++k)
                            for (int t = 0; t <= 1 && s + k + t <= SETS; ++t)
                                for (int q = 0; q <= 1 - p; ++q) {
                                    // Tiles this rank must supply: one for each run passing
                                    // through or starting, three for a triplet, two for the pair.
                                    // More than four cannot exist. With two tiles held, a = 1, k =
                                    // 1 and the pair, demand is 4 and add is 2.
                                    const int demand = a + b + k + 3 * t + 2 * q;
                                    if (demand > 4) continue;
                                    const int add = demand > h[r] ? demand - h[r] : 0;
                                    // Moving on a rank, the new runs become a and the old a
                                    // becomes b; the old b has just received its third tile and
                                    // drops out.
                                    int& slot = nxt[s + k + t][p + q][k][a];
                                    slot = min_int(slot, c + add);
                                }
                    }
        for (int s = 0; s <= SETS; ++s)
            for (int p = 0; p < 2; ++p)
                for (int a = 0; a <= SETS; ++a)
                    for (int b = 0; b <= SETS; ++b) cur[s][p][a][b] = nxt[s][p][a][b];
    }
    GroupDist g;
    // No run can start at the last two ranks, so none is open here and [0][0] holds every finished
    // result.
    for (int s = 0; s <= SETS; ++s)
        for (int p = 0; p < 2; ++p) g.d[s][p] = static_cast<std::uint8_t>(min_int(cur[s][p][0][0], FAR));
    return g;
}

// Honours: triplets and a pair only, each kind on its own.
GroupDist honour_dist(const int* h) {
    int cur[SETS + 1][2];
    int nxt[SETS + 1][2];
    for (auto& x : cur)
        for (int& w : x) w = FAR;
    cur[0][0] = 0;
    for (int k = 0; k < 7; ++k) {
        for (auto& x : nxt)
            for (int& w : x) w = FAR;
        for (int s = 0; s <= SETS; ++s)
            for (int p = 0; p < 2; ++p) {
                const int c = cur[s][p];
                if (c >= FAR) continue;
                // Each kind is left unused, made a triplet or made the pair. Writing to nxt keeps
                // one kind from serving twice; a single tile costs 2 more as a triplet or 1 more
                // as the pair.
                nxt[s][p] = min_int(nxt[s][p], c);
                if (s < SETS) nxt[s + 1][p] = min_int(nxt[s + 1][p], c + (h[k] < 3 ? 3 - h[k] : 0));
                if (p == 0) nxt[s][1] = min_int(nxt[s][1], c + (h[k] < 2 ? 2 - h[k] : 0));
            }
        for (int s = 0; s <= SETS; ++s)
            for (int p = 0; p < 2; ++p) cur[s][p] = nxt[s][p];
    }
    GroupDist g;
    for (int s = 0; s <= SETS; ++s)
        for (int p = 0; p < 2; ++p) g.d[s][p] = static_cast<std::uint8_t>(cur[s][p]);
    return g;
}

GroupDist cached_suit_dist(const int* h) {
    // One map serves all calls and has no lock, so calls must not overlap across threads.
    static std::unordered_map<std::uint32_t, GroupDist> cache;
    std::uint32_t key = 0;
    // The nine counts are read as base-5 digits, so different suits with counts 0 to 4 never share
    // a key, and the largest stays below 5^9 = 1953125.
    for (int r = 0; r < 9; ++r) key = key * 5 + static_cast<std::uint32_t>(h[r] < 0 ? 0 : (h[r] > 4 ? 4 : h[r]));
    const auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    const GroupDist g = suit_dist(h);
    cache.emplace(key, g);
    return g;
}

}  // namespace

bool is_terminal_or_honour(int tile) { return tile >= SUIT_KINDS || tile % 9 == 0 || tile % 9 == 8; }

int shanten_regular(const int counts[TILE_KIND_COUNT], int melds) {
    if (melds < 0 || melds > SETS) return FAR;
    const int need = SETS - melds;
    const GroupDist g[4] = {cached_suit_dist(counts), cached_suit_dist(counts + 9), cached_suit_dist(counts + 18),
                            honour_dist(counts + 27)};
    int best = FAR;
    // Tries each group as the home of the pair and each split of the needed sets, with honours
    // taking what the three suits leave. Groups share no tiles, so their distances simply add up.
    for (int pg = 0; pg < 4; ++pg)
        for (int s0 = 0; s0 <= need; ++s0)
            for (int s1 = 0; s0 + s1 <= need; ++s1)
                for (int s2 = 0; s0 + s1 + s2 <= need; ++s2) {
                    const int s[4] = {s0, s1, s2, need - s0 - s1 - s2};
                    int sum = 0;
                    for (int k = 0; k < 4; ++k) sum += g[k].d[s[k]][k == pg ? 1 : 0];
                    best = min_int(best, sum);
                }
    // A sum of 0 means nothing is missing, which gives SHANTEN_COMPLETE; one missing tile gives 0.
    return best - 1;
}

int shanten_seven_pairs(const int counts[TILE_KIND_COUNT]) {
    int pairs = 0, kinds = 0;
    for (int i = 0; i < TILE_KIND_COUNT; ++i) {
        if (counts[i] >= 1) ++kinds;
        if (counts[i] >= 2) ++pairs;
    }
    // Four of a kind count as one pair, so too few kinds cost extra. Counts 4, 2, 2, 2, 2, 1 have
    // 5 pairs in 6 kinds: 6 - 5 + 1 = 2.
    return 6 - pairs + (kinds < 7 ? 7 - kinds : 0);
}

int shanten_thirteen(const int counts[TILE_KIND_COUNT]) {
    int kinds = 0;
    bool pair = false;
    for (int i = 0; i < TILE_KIND_COUNT; ++i) {
        if (!is_terminal_or_honour(i) || counts[i] == 0) continue;
        ++kinds;
        if (counts[i] >= 2) pair = true;
    }
    // All thirteen kinds without a pair give 0, and with one of them doubled -1.
    return 13 - kinds - (pair ? 1 : 0);
}

int shanten_of(const int counts[TILE_KIND_COUNT], int melds) {
    int s = shanten_regular(counts, melds);
    if (melds == 0) {
        s = min_int(s, shanten_seven_pairs(counts));
        s = min_int(s, shanten_thirteen(counts));
    }
    return s;
}

bool is_complete_hand(const int counts[TILE_KIND_COUNT], int melds) {
    int n = 0;
    for (int i = 0; i < TILE_KIND_COUNT; ++i) {
        if (counts[i] < 0 || counts[i] > 4) return false;
        n += counts[i];
    }
    // The distances ignore surplus tiles, so a hand with too many would also reach -1; the exact
    // count has to be checked here. Two melds leave 8 concealed tiles.
    if (n != 14 - 3 * melds) return false;
    return shanten_of(counts, melds) == SHANTEN_COMPLETE;
}
