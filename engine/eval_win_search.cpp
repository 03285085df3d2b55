// Decomposition search: seven pairs, thirteen orphans and the pair-and-four-sets readings.
#include "engine/eval_win_internal.h"
#include "engine/tile.h"

namespace {

constexpr std::int8_t RETRY_GIVE_UP = -1;  // no further attempt with this pair
constexpr int TILES = HP_TILE_SLOTS;       // 14 tiles of a complete hand

DecompositionInfo& new_record(DecompositionList& list, const Haipai& h, int pairpos, std::int8_t kind1) {
    Decomposition& d = list.ha2[list.count];
    DecompositionInfo& info = list.type[list.count];
    d = Decomposition{};
    for (int i = 1; i <= TILES; ++i) d[i] = h[i];
    info = DecompositionInfo{};
    info[DI_PAIRPOS] = pairpos;
    info[DI_KIND1] = kind1;
    ++list.count;
    return info;
}

void find_seven_pairs(const Haipai& h, DecompositionList& list) {
    for (int i = 1; i < TILES; i += 2) {
        if (h[i] != h[i + 1]) return;
        if (i > 1 && h[i] == h[i - 1]) return;  // no kind twice
    }
    new_record(list, h, 0, KIND_SEVEN_PAIRS);
}

void find_thirteen_orphans(const Haipai& h, DecompositionList& list) {
    int pair = 0;
    for (int i = 1; i <= TILES; ++i) {
        if (classify_hai(h[i]) == HAI_CLASS_SIMPLE) return;
        if (i < TILES && h[i] == h[i + 1]) {
            if (pair != 0) return;  // a second pair or a triplet
            pair = i;
        }
    }
    if (pair == 0) return;
    // The pair's tile as winning tile: the 13 tiles before held one of each kind.
    new_record(list, h, 0, h[pair] == h[HP_LAST_HAI] ? KIND_THIRTEEN_WAIT13 : KIND_THIRTEEN);
}

// Moves slots 1, p2 and p3 of d[1..region] to its end, the rest moving forward in order.
void move_set(Decomposition& d, int region, int p2, int p3) {
    const std::int8_t a = d[1];
    const std::int8_t b = d[p2];
    const std::int8_t c = d[p3];
    int w = 1;
    for (int s = 2; s <= region; ++s)
        if (s != p2 && s != p3) d[w++] = d[s];
    d[region - 2] = a;
    d[region - 1] = b;
    d[region] = c;
}

int find_tile(const Decomposition& d, int from, int to, int t) {
    for (int s = from; s <= to; ++s)
        if (d[s] == t) return s;
    return 0;
}

// One attempt with the pair at h[pairpos], h[pairpos + 1]. The sets are taken from the lowest
// remaining tile and each is moved just ahead of those taken before it, so the melds end in
// front, the concealed sets follow in non-increasing order of first tile and the pair stays last.
bool extract_sets(const Haipai& h, int pairpos, int m, std::int8_t retry, Decomposition& d, DecompositionInfo& info) {
    d = Decomposition{};
    int w = 1;
    for (int s = 1; s <= TILES; ++s)
        if (s != pairpos && s != pairpos + 1) d[w++] = h[s];
    d[DC_PAIR] = h[pairpos];
    d[DC_PAIR + 1] = h[pairpos + 1];
    info = DecompositionInfo{};
    info[DI_PAIRPOS] = pairpos;

    for (int j = 1; j <= MELD_MAX - m; ++j) {
        const int region = 3 * (MELD_MAX - j) + 3;         // remaining concealed tiles, then the melds
        const int concealed = 3 * (MELD_MAX - m - j) + 3;  // remaining concealed tiles
        const bool triplet_allowed = retry != j && retry != RETRY_NO_TRIPLETS;
        std::int8_t kind;
        int p2;
        int p3;
        if (triplet_allowed && d[1] == d[2] && d[2] == d[3]) {
            kind = KIND_TRIPLET;
            p2 = 2;
            p3 = 3;
        } else if (d[1] < WIND_CODE_BASE && d[1] % 10 < 8) {
            p2 = find_tile(d, 2, concealed, d[1] + 1);
            p3 = p2 == 0 ? 0 : find_tile(d, p2 + 1, concealed, d[1] + 2);
            if (p3 == 0) return false;
            kind = KIND_SEQUENCE;
        } else {
            return false;
        }
        move_set(d, region, p2, p3);
        if (j == 1) info[DI_KIND1] = kind;
        if (j == 2) info[DI_KIND2] = kind;
    }
    return true;
}

std::int8_t retry_after_success(std::int32_t k1, std::int32_t k2) {
    if (k1 == KIND_TRIPLET && k2 == KIND_TRIPLET) return RETRY_NO_SECOND_TRIPLET;
    if ((k1 == KIND_TRIPLET && k2 == KIND_SEQUENCE) || (k1 == KIND_SEQUENCE && k2 == KIND_TRIPLET))
        return RETRY_NO_TRIPLETS;
    return RETRY_NONE;
}

std::int8_t retry_after_failure(std::int32_t k1, std::int32_t k2) {
    if (k1 == KIND_TRIPLET && k2 == 0) return RETRY_NO_FIRST_TRIPLET;
    if (k1 == KIND_TRIPLET && k2 == KIND_TRIPLET) return RETRY_NO_SECOND_TRIPLET;
    if ((k1 == KIND_TRIPLET && k2 == KIND_SEQUENCE) || (k1 == KIND_SEQUENCE && k2 == KIND_TRIPLET))
        return RETRY_NO_TRIPLETS;
    return RETRY_GIVE_UP;
}

void find_four_sets(const Haipai& h, int m, DecompositionList& list) {
    const int concealed = TILES - 3 * m;
    int i = 1;
    while (i < concealed) {
        if (h[i] != h[i + 1]) {
            ++i;
            continue;
        }
        // The codes only move forward (0 -> 1, 2 or 10; 2 -> 1 or 10; 1 -> 10), so a pair takes at
        // most four attempts; the bound states it.
        std::int8_t retry = RETRY_NONE;
        for (int attempt = 0; attempt < ATTEMPTS_PER_PAIR; ++attempt) {
            Decomposition& d = list.ha2[list.count];
            DecompositionInfo& info = list.type[list.count];
            const bool ok = extract_sets(h, i, m, retry, d, info);
            const std::int32_t k1 = info[DI_KIND1];
            const std::int32_t k2 = info[DI_KIND2];
            if (ok) {
                ++list.count;  // the next record starts with the same pair
                retry = retry_after_success(k1, k2);
                if (retry == RETRY_NONE) break;
            } else {
                retry = retry_after_failure(k1, k2);  // the record is overwritten by the next attempt
                if (retry == RETRY_GIVE_UP) break;
            }
        }
        i += 2;
    }
}

}  // namespace

void find_decompositions(const Haipai& haipai, DecompositionList& list) {
    list.count = 0;
    const int m = haipai[HP_MELD_COUNT];
    if (m < 0 || m > MELD_MAX) return;
    if (m == 0) {
        find_seven_pairs(haipai, list);
        find_thirteen_orphans(haipai, list);
    }
    find_four_sets(haipai, m, list);
}
