// Decoding of the engine-entry fuzzer's input into a hand a real game can produce.
#include "tests/fuzz/engine_input.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/safety.h"
#include "engine/tile.h"

namespace {

constexpr int COPIES_MAX = 4;
constexpr int SUIT_TILES = 27;
constexpr int SUIT_SIZE = 9;
constexpr int MELD_KINDS = 4;
constexpr int KIND_CHI = 0;
constexpr int KIND_PON = 1;
constexpr int KIND_OPEN_KAN = 2;
constexpr int KIND_CLOSED_KAN = 3;
constexpr std::int8_t MELD_TYPE_OF_KIND[MELD_KINDS] = {MELD_CHI, MELD_PON, MELD_OPEN_KAN, MELD_CLOSED_KAN};
// Order of the meld triples in the hand record: pons, chis, open kans, closed kans.
constexpr int KIND_ORDER[MELD_KINDS] = {KIND_PON, KIND_CHI, KIND_OPEN_KAN, KIND_CLOSED_KAN};
constexpr int THREAT_PER_RIICHI = 400;
constexpr int THREAT_EXTRA = 200;

// Physical copies of each tile index used so far: hand, melds, discards, other visible tiles.
struct Copies {
    int n[TILE_KINDS];
};

std::int8_t code_of(int index) { return static_cast<std::int8_t>(hai_from_host(index)); }

// A tile index from the next byte that still has `need` copies left (the next such kind when
// it has not), or -1 when none has.
int take_tile(FuzzBytes& in, Copies& used, int need) {
    const int t = fuzz_byte(in) % TILE_KINDS;
    for (int k = 0; k < TILE_KINDS; ++k) {
        const int c = (t + k) % TILE_KINDS;
        if (used.n[c] + need <= COPIES_MAX) {
            used.n[c] += need;
            return c;
        }
    }
    return -1;
}

// The lowest tile of a chi: a suit tile of rank 1..7 whose run has a copy of each tile left.
int take_chi(FuzzBytes& in, Copies& used) {
    const int t = fuzz_byte(in) % TILE_KINDS;
    for (int k = 0; k < TILE_KINDS; ++k) {
        const int c = (t + k) % TILE_KINDS;
        if (c >= SUIT_TILES || c % SUIT_SIZE > SUIT_SIZE - 3) continue;
        if (used.n[c] < COPIES_MAX && used.n[c + 1] < COPIES_MAX && used.n[c + 2] < COPIES_MAX) {
            for (int d = 0; d < 3; ++d) ++used.n[c + d];
            return c;
        }
    }
    return -1;
}

// Hand and meld tiles always find a kind: at most 30 of the 136 tiles are taken before them.
int must(int t) {
    if (t < 0) {
        std::fprintf(stderr, "no tile kind left for the hand\n");
        std::abort();
    }
    return t;
}

struct MeldChoice {
    int kind;
    int tile;
};

// The riichi players of a computed safety valuation: events and the discards made since.
void decode_riichi(FuzzBytes& in, EngineCase& c, const int row_count[4], int own_wind) {
    std::uint8_t players = fuzz_byte(in) & 7;
    if (players == 0) players = 1;
    int e = 0;
    for (int p = 1; p <= 3; ++p) {
        if ((players & (1 << (p - 1))) == 0) continue;
        const int row = (own_wind - 1 + p) % 4;
        const std::uint8_t b = fuzz_byte(in);
        const int jun = (b / 2) % (row_count[row] + 1);
        // The declaration tile: the riichi player's discard right after `jun` earlier ones.
        const std::int8_t declared = jun < row_count[row] ? c.sute[row * SUTE_ROW_LEN + jun + 1] : code_of(0);
        c.events[e++] = EventEntry{static_cast<std::int8_t>(p), static_cast<std::int8_t>(jun),
                                   (b & 1) ? EV_REACH_FIRST : EV_REACH, declared};
        for (int r = 0; r < 4; ++r) {
            for (int k = jun + 1; k <= row_count[r]; ++k) {
                const int index = hai_to_host(c.sute[r * SUTE_ROW_LEN + k]);
                if (c.reach_sute[index][p] < 255) ++c.reach_sute[index][p];
            }
        }
    }
}

void decode_written_safety(FuzzBytes& in, EngineCase& c, int concealed) {
    for (int i = 1; i <= HP_TILE_SLOTS; ++i) {
        const std::int8_t b = static_cast<std::int8_t>(fuzz_byte(in));
        c.safety[i] = i <= concealed ? b * SAFETY_STEP : 0;
    }
    const std::uint8_t t = fuzz_byte(in);
    c.safety[SS_THREAT] = (1 + t % 3) * THREAT_PER_RIICHI + ((t & 4) ? THREAT_EXTRA : 0) + ((t & 8) ? THREAT_EXTRA : 0);
}

}  // namespace

void decode_engine_case(FuzzBytes& in, EngineCase& c) {
    std::memset(&c, 0, sizeof c);
    Copies used = {};
    const std::uint8_t flags = fuzz_byte(in);
    const int safety_mode = (flags >> SAFETY_SHIFT) % SAFETY_MODES;
    const int m = fuzz_byte(in) % (MELD_MAX + 1);
    c.draws = static_cast<std::int8_t>(1 + fuzz_byte(in) % HORIZONS);
    c.wall = HORIZON_WALL_BASE + 4 * c.draws;
    c.turn = static_cast<std::int8_t>(1 + fuzz_byte(in) % TURN_MAX);
    const std::uint8_t winds = fuzz_byte(in);
    const int own_wind = 1 + winds % 4;
    const int round_wind = 1 + winds / 4 % 4;
    c.offered = (flags & ECF_OFFERED) != 0;
    const int from_wind = c.offered ? (own_wind - 1 + 1 + winds / 16 % 3) % 4 + 1 : own_wind;
    const std::int8_t engine_byte = static_cast<std::int8_t>(fuzz_byte(in) % ENGINE_BYTE_SPAN);
    const int dora_count = 1 + fuzz_byte(in) % DORA_MAX;
    const bool in_riichi = (flags & ECF_IN_RIICHI) != 0 && c.turn > 1;

    // Melds, then the concealed tiles with the 14th last.
    MeldChoice melds[MELD_MAX];
    int meld_count = 0;
    int meld_copies[TILE_KINDS] = {};
    for (int i = 0; i < m; ++i) {
        const int kind = in_riichi ? KIND_CLOSED_KAN : fuzz_byte(in) % MELD_KINDS;
        if (in_riichi) fuzz_byte(in);
        const int t = must(kind == KIND_CHI ? take_chi(in, used) : take_tile(in, used, kind == KIND_PON ? 3 : 4));
        melds[meld_count++] = MeldChoice{kind, t};
        if (kind == KIND_CHI) {
            for (int d = 0; d < 3; ++d) ++meld_copies[t + d];
        } else {
            meld_copies[t] += kind == KIND_PON ? 3 : 4;
        }
    }
    const int concealed = HP_TILE_SLOTS - 3 * m;
    std::int8_t hand[HP_TILE_SLOTS];
    for (int i = 0; i < concealed; ++i) hand[i] = code_of(must(take_tile(in, used, 1)));
    c.last_hai = hand[concealed - 1];
    std::sort(hand, hand + concealed);
    for (int i = 0; i < concealed; ++i) c.haipai[1 + i] = hand[i];
    int slot = concealed + 1;
    for (int kind : KIND_ORDER) {
        for (int i = 0; i < meld_count; ++i) {
            if (melds[i].kind != kind) continue;
            c.haipai[slot++] = code_of(melds[i].tile);
            c.haipai[slot++] = MELD_TYPE_OF_KIND[kind];
            c.haipai[slot++] = 0;
        }
    }
    c.haipai[HP_LAST_HAI] = c.last_hai;
    c.haipai[HP_FROM_WIND] = static_cast<std::int8_t>(from_wind);
    c.haipai[HP_OWN_WIND] = static_cast<std::int8_t>(own_wind);
    c.haipai[HP_ROUND_WIND] = static_cast<std::int8_t>(round_wind);
    c.haipai[HP_MELD_COUNT] = static_cast<std::int8_t>(m);
    c.haipai[HP_ENGINE_BYTE] = engine_byte;
    c.haipai[HP_DORA_EXTRA] = static_cast<std::int8_t>(dora_count - 1);

    // Dora and ura-dora tiles (any tile: the indicators are elsewhere), unused entries 0 or -1.
    const std::int8_t unused = (flags & ECF_UNUSED_INVALID) ? HAI_INVALID : HAI_NONE;
    for (int k = 1; k < DORA_LIST_SIZE; ++k) c.dora[k] = unused;
    for (int k = 0; k < dora_count; ++k) c.dora[DORA_FIRST + k] = code_of(fuzz_byte(in) % TILE_KINDS);
    for (int k = 0; k < dora_count; ++k) c.dora[URA_DORA_FIRST + k] = code_of(fuzz_byte(in) % TILE_KINDS);

    // Discard rows by seat wind, from the copies that are left.
    int row_count[4] = {};
    int discarded[TILE_KINDS] = {};
    for (int r = 0; r < 4; ++r) {
        const int n = fuzz_byte(in) % (SUTE_ROW_MAX + 1);
        for (int k = 0; k < n; ++k) {
            const int t = take_tile(in, used, 1);
            if (t < 0) break;
            ++discarded[t];
            c.sute[r * SUTE_ROW_LEN + 1 + row_count[r]++] = code_of(t);
        }
    }

    // Visible copies: own concealed and meld tiles, discards, and more from the input.
    int own[TILE_KINDS] = {};
    for (int i = 0; i < concealed; ++i) ++own[hai_to_host(hand[i])];
    for (int t = 0; t < TILE_KINDS; ++t) {
        const int left = COPIES_MAX - used.n[t];
        const int extra = fuzz_byte(in) % (left + 1);
        c.mei[code_of(t)] = static_cast<std::int8_t>(own[t] + meld_copies[t] + discarded[t] + extra);
    }

    if (in_riichi) c.haipai[HP_REACH_TURN] = static_cast<std::int8_t>(1 + fuzz_byte(in) % (c.turn - 1));

    c.with_safety = safety_mode == SAFETY_COMPUTED || safety_mode == SAFETY_WRITTEN;
    if (safety_mode == SAFETY_COMPUTED) {
        decode_riichi(in, c, row_count, own_wind);
        calc_safety(&c.safety, c.haipai, c.dora, c.mei, c.sute, c.reach_sute, c.events, c.wall, c.draws);
    } else if (safety_mode == SAFETY_WRITTEN) {
        decode_written_safety(in, c, concealed);
    }
}
