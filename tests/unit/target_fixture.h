// Test fixtures of the target search: hands written as tile codes, random legal hands, and small
// independent checks (complete hands, shanten) to hold the enumeration against.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "common/types.h"
#include "engine/engine_param.h"

namespace fixture {

struct Meld {
    int code;  // lowest tile of a chi, the tile of a pon or kan
    int type;  // MELD_CHI .. MELD_CLOSED_KAN
};

// A hand record: concealed codes (sorted here), then the meld triples; 14-tile form when the
// concealed list holds 14 - 3m tiles, 13-tile form when it holds 13 - 3m.
inline Haipai make_hand(std::vector<int> tiles, std::initializer_list<Meld> melds = {}, int engine_byte = 9) {
    std::sort(tiles.begin(), tiles.end());
    Haipai h{};
    int slot = 1;
    for (int c : tiles) h[slot++] = static_cast<std::int8_t>(c);
    const int m = static_cast<int>(melds.size());
    slot = 15 - 3 * m;
    for (const Meld& md : melds) {
        h[slot++] = static_cast<std::int8_t>(md.code);
        h[slot++] = static_cast<std::int8_t>(md.type);
        h[slot++] = 0;
    }
    h[HP_LAST_HAI] = tiles.empty() ? 0 : static_cast<std::int8_t>(tiles.back());
    h[HP_FROM_WIND] = 1;
    h[HP_OWN_WIND] = 1;
    h[HP_ROUND_WIND] = 1;
    h[HP_MELD_COUNT] = static_cast<std::int8_t>(m);
    h[HP_ENGINE_BYTE] = static_cast<std::int8_t>(engine_byte);
    h[HP_DORA_EXTRA] = 0;
    return h;
}

inline int meld_count(const Haipai& h) { return h[HP_MELD_COUNT]; }

// Tiles of a meld triple at slot `at`.
inline std::vector<int> meld_tiles(const Haipai& h, int at) {
    const int code = h[at], type = h[at + 1];
    if (type == MELD_CHI) return {code, code + 1, code + 2};
    if (type == MELD_PON) return {code, code, code};
    return {code, code, code, code};
}

// Visible copies: the concealed tiles and the meld tiles, plus `extra` codes seen elsewhere.
inline MeiTable make_mei(const Haipai& h, std::initializer_list<int> extra = {}) {
    MeiTable mei{};
    const int m = meld_count(h);
    for (int i = 1; i <= 14 - 3 * m; ++i)
        if (h[i] > 0) ++mei[h[i]];
    for (int k = 0; k < m; ++k)
        for (int c : meld_tiles(h, 15 - 3 * m + 3 * k)) ++mei[c];
    for (int c : extra) ++mei[c];
    return mei;
}

// Compact notation of the concealed part and the melds, for failure messages.
inline std::string show(const Haipai& h) {
    std::string s;
    const int m = meld_count(h);
    for (int i = 1; i <= 14 - 3 * m; ++i) s += std::to_string(h[i]) + " ";
    for (int k = 0; k < m; ++k) {
        const int at = 15 - 3 * m + 3 * k;
        s += "[" + std::to_string(h[at]) + "/" + std::to_string(h[at + 1]) + "]";
    }
    return s + " m=" + std::to_string(m);
}

constexpr int KIND_CODES[34] = {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25, 26, 27, 28,
                                29, 31, 32, 33, 34, 35, 36, 37, 38, 39, 41, 42, 43, 44, 45, 46, 47};

inline bool is_tile_code(int c) {
    return std::find(std::begin(KIND_CODES), std::end(KIND_CODES), c) != std::end(KIND_CODES);
}

// A random legal hand: up to `max_melds` melds, then the concealed tiles from what is left of the
// 136 tiles, in the 14-tile form (or the 13-tile form), and a MeiTable with some tiles seen elsewhere.
struct RandomHand {
    Haipai hand;
    MeiTable mei;
};

inline RandomHand random_hand(std::mt19937& rng, int max_melds, bool fourteen) {
    int left[CODE_TABLE_SIZE] = {};
    for (int c : KIND_CODES) left[c] = 4;
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<Meld> melds;
    const int m = pick(0, max_melds);
    while (static_cast<int>(melds.size()) < m) {
        const int c = KIND_CODES[pick(0, 33)];
        const int type = pick(MELD_CHI, MELD_CLOSED_KAN);
        if (type == MELD_CHI) {
            if (c > 40 || c % 10 > 7 || !left[c] || !left[c + 1] || !left[c + 2]) continue;
            --left[c], --left[c + 1], --left[c + 2];
        } else {
            const int copies = type == MELD_PON ? 3 : 4;
            if (left[c] < copies) continue;
            left[c] -= copies;
        }
        melds.push_back({c, type});
    }
    std::vector<int> tiles;
    const int concealed = (fourteen ? 14 : 13) - 3 * m;
    while (static_cast<int>(tiles.size()) < concealed) {
        const int c = KIND_CODES[pick(0, 33)];
        if (!left[c]) continue;
        --left[c];
        tiles.push_back(c);
    }
    RandomHand r{};
    std::sort(tiles.begin(), tiles.end());
    r.hand = Haipai{};
    int slot = 1;
    for (int c : tiles) r.hand[slot++] = static_cast<std::int8_t>(c);
    slot = 15 - 3 * m;
    for (const Meld& md : melds) {
        r.hand[slot++] = static_cast<std::int8_t>(md.code);
        r.hand[slot++] = static_cast<std::int8_t>(md.type);
        r.hand[slot++] = 0;
    }
    r.hand[HP_LAST_HAI] = static_cast<std::int8_t>(tiles.back());
    r.hand[HP_FROM_WIND] = r.hand[HP_OWN_WIND] = 1;
    r.hand[HP_ROUND_WIND] = 1;
    r.hand[HP_MELD_COUNT] = static_cast<std::int8_t>(m);
    r.hand[HP_ENGINE_BYTE] = SYANTEN_UNKNOWN;
    r.mei = make_mei(r.hand);
    const int seen = pick(0, 12);
    for (int k = 0; k < seen; ++k) {
        const int c = KIND_CODES[pick(0, 33)];
        if (left[c]) --left[c], ++r.mei[c];
    }
    return r;
}

// Counts per tile code of a list of codes.
inline std::vector<int> counts_of(const std::vector<int>& tiles) {
    std::vector<int> n(CODE_TABLE_SIZE, 0);
    for (int c : tiles)
        if (c >= 0 && c < CODE_TABLE_SIZE) ++n[c];
    return n;
}

// True when the counts split into `sets` sets (triplets or runs inside a suit) and one pair.
inline bool splits_into_sets(std::vector<int>& n, int sets, bool pair_left) {
    int c = 0;
    while (c < CODE_TABLE_SIZE && n[c] == 0) ++c;
    if (c == CODE_TABLE_SIZE) return sets == 0 && !pair_left;
    if (!is_tile_code(c)) return false;
    if (pair_left && n[c] >= 2) {
        n[c] -= 2;
        const bool ok = splits_into_sets(n, sets, false);
        n[c] += 2;
        if (ok) return true;
    }
    if (sets > 0 && n[c] >= 3) {
        n[c] -= 3;
        const bool ok = splits_into_sets(n, sets - 1, pair_left);
        n[c] += 3;
        if (ok) return true;
    }
    if (sets > 0 && c < 40 && c % 10 <= 7 && n[c + 1] > 0 && n[c + 2] > 0) {
        --n[c], --n[c + 1], --n[c + 2];
        const bool ok = splits_into_sets(n, sets - 1, pair_left);
        ++n[c], ++n[c + 1], ++n[c + 2];
        if (ok) return true;
    }
    return false;
}

inline bool is_four_sets(const std::vector<int>& tiles, int sets) {
    std::vector<int> n = counts_of(tiles);
    return static_cast<int>(tiles.size()) == 3 * sets + 2 && splits_into_sets(n, sets, true);
}

inline bool is_seven_pairs(const std::vector<int>& tiles) {
    const std::vector<int> n = counts_of(tiles);
    int pairs = 0;
    for (int c : KIND_CODES) pairs += n[c] == 2;
    return tiles.size() == 14 && pairs == 7;
}

inline bool is_thirteen_orphans(const std::vector<int>& tiles) {
    static constexpr int ORPHANS[13] = {11, 19, 21, 29, 31, 39, 41, 42, 43, 44, 45, 46, 47};
    const std::vector<int> n = counts_of(tiles);
    int pairs = 0;
    for (int c : ORPHANS) {
        if (n[c] < 1) return false;
        pairs += n[c] == 2;
    }
    return tiles.size() == 14 && pairs == 1;
}

// Copies of the target's tiles that the hand's tiles do not cover.
inline int copies_lacking(const std::vector<int>& target, const std::vector<int>& hand) {
    const std::vector<int> t = counts_of(target), h = counts_of(hand);
    int lack = 0;
    for (int c = 0; c < CODE_TABLE_SIZE; ++c) lack += std::max(0, t[c] - h[c]);
    return lack;
}

inline std::vector<int> concealed_of(const Haipai& h, int slots) {
    std::vector<int> v;
    for (int i = 1; i <= slots; ++i)
        if (h[i] != 0) v.push_back(h[i]);
    return v;
}

}  // namespace fixture
