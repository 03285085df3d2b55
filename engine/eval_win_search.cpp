// Decomposition search: seven pairs, thirteen orphans and the pair-and-four-sets readings.
#include "engine/eval_win_internal.h"

#include <cstdint>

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

// The concealed slots still free in one attempt, bit s for Haipai slot s. Slots are taken in
// slot order, so the lowest free bit is the lowest remaining tile of the run as it stands.
using FreeSlots = std::uint32_t;

int lowest_slot(FreeSlots free) { return __builtin_ctz(free); }

FreeSlots without_lowest(FreeSlots free) { return free & (free - 1); }

// The first free slot holding t, 0 when none does.
int find_tile(const Haipai& h, FreeSlots free, int t) {
    for (; free != 0; free = without_lowest(free)) {
        const int s = lowest_slot(free);
        if (h[s] == t) return s;
    }
    return 0;
}

// One attempt with the pair at h[pairpos], h[pairpos + 1]. The sets are taken from the lowest
// remaining tile of the concealed run, the later tiles keeping their order, and set j is written
// to slots 13 - 3j .. 15 - 3j: the melds end in front, the concealed sets follow in non-increasing
// order of first tile and the pair stays last. Writes d and info only for a complete reading;
// `kind1` and `kind2` are the kinds of the first two sets taken (0 for a set not reached).
bool extract_sets(const Haipai& h, int pairpos, int m, std::int8_t retry, Decomposition& d, DecompositionInfo& info,
                  std::int32_t& kind1, std::int32_t& kind2) {
    const int concealed = TILES - 3 * m;
    const FreeSlots run = ((FreeSlots{1} << (concealed + 1)) - 1) & ~FreeSlots{1};  // slots 1..concealed
    FreeSlots free = run & ~(FreeSlots{3} << pairpos);
    std::int8_t set_bytes[MELD_MAX][3];
    kind1 = 0;
    kind2 = 0;

    for (int j = 1; j <= MELD_MAX - m; ++j) {
        // At least three tiles remain: 3 (MELD_MAX - m - j) + 3.
        const int s1 = lowest_slot(free);
        free = without_lowest(free);
        const std::int8_t first = h[s1];
        const bool triplet_allowed = retry != j && retry != RETRY_NO_TRIPLETS;
        const int next = lowest_slot(free);
        const int after_next = lowest_slot(without_lowest(free));
        std::int8_t kind;
        int p2;
        int p3;
        if (triplet_allowed && first == h[next] && h[next] == h[after_next]) {
            kind = KIND_TRIPLET;
            p2 = next;
            p3 = after_next;
        } else if (may_start_sequence(first)) {
            p2 = find_tile(h, free, first + 1);
            p3 = p2 == 0 ? 0 : find_tile(h, free & ~((FreeSlots{2} << p2) - 1), first + 2);
            if (p3 == 0) return false;
            kind = KIND_SEQUENCE;
        } else {
            return false;
        }
        free &= ~(FreeSlots{1} << p2) & ~(FreeSlots{1} << p3);
        set_bytes[j - 1][0] = first;
        set_bytes[j - 1][1] = h[p2];
        set_bytes[j - 1][2] = h[p3];
        if (j == 1) kind1 = kind;
        if (j == 2) kind2 = kind;
    }

    d[0] = 0;
    for (int s = 1; s <= 3 * m; ++s) d[s] = h[concealed + s];
    for (int j = 1; j <= MELD_MAX - m; ++j)
        for (int k = 0; k < 3; ++k) d[13 - 3 * j + k] = set_bytes[j - 1][k];
    d[DC_PAIR] = h[pairpos];
    d[DC_PAIR + 1] = h[pairpos + 1];
    info = DecompositionInfo{};
    info[DI_PAIRPOS] = pairpos;
    info[DI_KIND1] = kind1;
    info[DI_KIND2] = kind2;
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
            std::int32_t k1;
            std::int32_t k2;
            const bool ok = extract_sets(h, i, m, retry, d, info, k1, k2);
            if (ok) {
                ++list.count;  // the next record starts with the same pair
                retry = retry_after_success(k1, k2);
                if (retry == RETRY_NONE) break;
            } else {
                retry = retry_after_failure(k1, k2);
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
