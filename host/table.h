// Records of the stand-in host: each seat's hand, the round and the whole table.
#pragma once

#include <cstdint>
#include <random>

#include "common/types.h"
#include "host/shanten.h"
#include "host/wall.h"
#include "plugin/interface.h"

constexpr int SEATS = 4;
constexpr int NO_TILE = -1;
constexpr int NO_DRAWN_TILE = 34;  // MSG_OWN_TURN p1 on the turn after a granted call
constexpr int NO_DORA_ENTRY = 34;  // HOST_GET_DORA entries beyond the count (above 33)
constexpr int RIVER_MAX = 32;
constexpr int HAND_MELD_MAX = 4;
constexpr int START_SCORE = 25000;
constexpr int RIICHI_DEPOSIT = 1000;
constexpr int RIICHI_MIN_LIVE = 4;  // live tiles needed to declare riichi
constexpr int REPEAT_RON_BONUS = 300;
constexpr int REPEAT_TUMO_BONUS = 100;
constexpr int TENPAI_POOL = 3000;
constexpr int ROUNDS_PER_WIND = 4;
constexpr int LAST_ROUND = 7;          // the fourth South round
constexpr int RIICHI_CODE_DOUBLE = 1;  // riichi codes of the scorer: 1 double, 2 plain
constexpr int RIICHI_CODE_PLAIN = 2;
constexpr int SPECIAL_LAST_DRAW = 1;     // self-draw on the last live tile
constexpr int SPECIAL_LAST_DISCARD = 2;  // win on the discard after the last live tile

enum class SeatKind { Bot, Module };

// One call: MELD_CHI (tile = lowest of the run) or MELD_PON.
struct Meld {
    int type;
    int tile;
    int called;  // the claimed tile
    int from;    // seat that discarded it
};

struct SeatHand {
    int count[TILE_KIND_COUNT];  // concealed tiles, the drawn tile included
    int drawn;                   // the drawn tile still held during an own turn, or NO_TILE
    Meld meld[HAND_MELD_MAX];
    int meld_count;
    int river[RIVER_MAX];  // every discard in order, called ones included
    bool river_called[RIVER_MAX];
    int river_count;
    bool riichi;          // riichi stands (declared and not won on at once)
    int riichi_code;      // RIICHI_CODE_DOUBLE or RIICHI_CODE_PLAIN
    bool ippatsu;         // the first go-around after the declaration is still open
    bool temp_furiten;    // passed a winning tile since the own last discard
    bool riichi_furiten;  // passed a winning tile while in riichi
};

// What the table is doing while a seat is asked: the callback answers by it.
enum class Phase { Idle, RoundStart, OwnTurn, Action, RoundEnd, GameEnd };

struct RoundState {
    Wall wall;
    int next_live;   // wall position of the next live draw
    int live_left;   // live tiles still to draw
    int dora_count;  // indicators turned (1: no kan is made here)
    SeatHand hand[SEATS];
    bool call_made;  // a chi or pon has been made in this round
    Phase phase;
    int actor;          // seat whose turn or action it is
    int action_tile;    // tile of the action (discard, call, win), NO_TILE for none
    bool claimable;     // the action is a discard that other seats may claim
    bool last_discard;  // that discard follows the last live draw
    // Round end: how, who and what, as MSG_ROUND_END and the requests made in it see it.
    MjWord result;
    int winner;  // seat, or NO_TILE
    int win_tile;
    bool tsumo;
    int dealt_in;      // seat, or NO_TILE
    int end_deposits;  // deposits and repeat counter of the round just played
    int end_repeat;
    bool dealer_tenpai;  // the dealer was in tenpai at an exhaustive draw
};

struct SeatStats {
    int games;
    long long placement_sum;  // 1..4
    long long final_score_sum;
    int rounds_won;
    int dealt_in;
    int riichi;
    int calls;
    int invalid_replies;
    int ignored_replies;  // claims sent for an action that offered none
    int refused_riichi;   // riichi declared when the rules did not allow it; played as a discard
};

struct ModuleSeat;
struct HostLog;

struct Table {
    SeatKind kind[SEATS];
    ModuleSeat* module[SEATS];  // the module instance of a module seat, else null
    int score[SEATS];
    int round_start_score[SEATS];
    int round;     // 0 = first East round; the same number again after a dealer repeat
    int dealer;    // seat of the dealer
    int repeat;    // repeat counter
    int deposits;  // riichi deposits on the table
    RoundState r;
    std::mt19937 gen;  // the game's wall generator
    SeatStats stats[SEATS];
    HostLog* log;
};

// Player index of seat `seat` as seen from seat `viewer` (0 self, 1 next, 2 opposite, 3 previous).
inline int player_index(int viewer, int seat) { return (seat - viewer + SEATS) % SEATS; }
inline int seat_of_player(int viewer, int player) { return (viewer + player) % SEATS; }
// Seat wind 1..4 (1 = East, the dealer) and round wind 1..4.
inline int seat_wind(const Table& t, int seat) { return (seat - t.dealer + SEATS) % SEATS + 1; }
inline int round_wind(const Table& t) { return t.round / ROUNDS_PER_WIND + 1; }
