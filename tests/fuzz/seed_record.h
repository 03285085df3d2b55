// The seed recorder: a scripted table that plays the module through the export and writes
// every message and every answer of the host in the export fuzzer's input format.
#pragma once

#include <cstdint>
#include <random>

#include "common/types.h"
#include "plugin/interface.h"
#include "tests/fuzz/export_input.h"
#include "tests/fuzz/fuzz_bytes.h"

constexpr int SUIT_TILES = 27;  // tile indices 0..26 are the three suits
constexpr int SUIT_SIZE = 9;
constexpr int WALL_TILES = 136;
constexpr int LIVE_WALL = 122;  // the last 14 tiles are the dead wall
constexpr int DEAL_TILES = 52;  // 13 to each seat
constexpr int DORA_SLOT = 130;
constexpr int URA_SLOT = 131;
constexpr int NO_DRAWN = 34;     // MSG_OWN_TURN p1 of the turn after a granted call
constexpr int SCRIPTED = -1;     // a seat that no module instance plays
constexpr int END_RESERVE = 20;  // messages kept for the last claims, round end and game end

struct Meld {
    int kind;  // TEHAI_KIND_*
    int tile;  // lowest tile for a chi
};

struct Seat {
    int hand[TILE_KINDS];  // concealed copies per tile index (a drawn tile is held apart)
    Meld melds[MELD_MAX];
    int meld_count;
    int sute[HOST_SUTE_BUFFER];
    int sute_count;
    bool reach;
    int instance;  // the module instance at this seat, or SCRIPTED
};

// An answer written by hand, used for the next request of its code.
struct Forced {
    MjWord code;  // 0 = unused
    FuzzSeed bytes;
};
constexpr int FORCED_MAX = 8;

struct Table {
    FuzzSeed* seed;
    std::mt19937 rng;
    int wild_percent;  // share of answers that are patched, wild or unwritten
    int budget;        // messages of this seed
    int messages;
    int instances;
    std::uint8_t* mem[FUZZ_INSTANCES_MAX];
    int seat_of[FUZZ_INSTANCES_MAX];  // seat index of each instance in the current round
    Seat seats[4];
    int wall[WALL_TILES];
    int wall_pos;
    int score[4];
    bool first_go_around;
    int kans;  // replacement tiles taken in this round
    Forced forced[FORCED_MAX];
};

extern Table g_t;

int rnd(int n);
int relative(int inst, int seat);  // player index of `seat` as instance `inst` sees it
int tiles_in(const Seat& s);

// Starts a seed: the header with `instances` instances filled with their patterns, a module as
// loaded (no callback, round 0), and the callback set first when `callback_first`.
void start_seed(FuzzSeed& seed, std::uint32_t rng_seed, int instances, const std::uint8_t patterns[][FUZZ_PATTERN_LEN],
                bool callback_first, int wild_percent, int budget);
// Frees the instances; false when the seed holds more messages than the fuzzer reads.
bool end_seed();
// Shuffles the wall and deals 13 tiles to each seat; the seats keep their instances.
void seed_deal();
// The next request with this code is answered with exactly these bytes.
void force_answer(MjWord code, const FuzzSeed& bytes);

// One message to instance `sel` (the value g_t.instances is the null instance); for
// MSG_SET_HOST a non-zero p2 stands for the callback; MSG_ROUND_END goes with a null pointer.
MjWord send(int sel, int code, std::int32_t p1, std::int32_t p2 = 0);
MjWord send_round_end(int sel, std::int32_t how, const std::int32_t delta[4]);
