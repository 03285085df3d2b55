// Scoring of a win for the stand-in host: one call that values a complete hand as it stands.
#pragma once

#include "host/table.h"

constexpr int WIN_ITEM_MAX = 48;

// A win as it stands: the 14 - 3m concealed tiles with the winning tile, calls and situation.
struct WinInput {
    int concealed[TILE_KIND_COUNT];
    Meld meld[HAND_MELD_MAX];
    int meld_count;
    int win_tile;
    bool tsumo;
    int own_wind;             // 1..4, 1 = dealer
    int round_wind;           // 1..4
    int from_wind;            // seat wind of the discarder; own_wind on a self-draw
    int riichi_code;          // 0 none, RIICHI_CODE_DOUBLE or RIICHI_CODE_PLAIN, negated with ippatsu
    int special;              // 0, SPECIAL_LAST_DRAW, SPECIAL_LAST_DISCARD or SPECIAL_FIRST_TURN
    int dora[INDICATOR_MAX];  // dora tiles (not indicators), dora_count of them
    int ura[INDICATOR_MAX];   // ura-dora tiles
    int dora_count;
};

struct WinScore {
    bool complete;
    int value;  // basic points, already 3/2 for the dealer; 0 without a scoring item
    int han;
    int items[WIN_ITEM_MAX];  // scored item numbers (the ITEM_ codes), ascending
    int item_count;
};

void score_win(const WinInput& in, WinScore& out);
