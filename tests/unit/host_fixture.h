// Small fixtures for the stand-in host's rule tests: hands from compact text, a quiet table.
#pragma once

#include <cstring>
#include <string>

#include "host/log.h"
#include "host/table.h"

// Counts from "123m456p789s11z" (z: 1 East .. 4 North, 5..7 the dragons in index order).
inline void counts_from(const char* text, int counts[TILE_KIND_COUNT]) {
    for (int i = 0; i < TILE_KIND_COUNT; ++i) counts[i] = 0;
    std::string digits;
    for (const char* p = text; *p; ++p) {
        if (*p >= '0' && *p <= '9') {
            digits += *p;
            continue;
        }
        const int base = *p == 'm' ? 0 : *p == 'p' ? 9 : *p == 's' ? 18 : 27;
        for (const char d : digits) ++counts[base + (d - '1')];
        digits.clear();
    }
}

// Tile index from "5p", "3z".
inline int tile_of(const char* text) {
    int c[TILE_KIND_COUNT];
    counts_from(text, c);
    for (int i = 0; i < TILE_KIND_COUNT; ++i)
        if (c[i]) return i;
    return NO_TILE;
}

inline SeatHand hand_from(const char* text) {
    SeatHand h{};
    counts_from(text, h.count);
    h.drawn = NO_TILE;
    return h;
}

// A table of four bots in the first East round, no log, 70 live tiles, indicator 1m (dora 2m)
// and ura indicator 9p; every hand empty.
inline void quiet_table(Table& t) {
    std::memset(static_cast<void*>(&t), 0, sizeof t);
    for (int s = 0; s < SEATS; ++s) {
        t.kind[s] = SeatKind::Bot;
        t.score[s] = START_SCORE;
        t.r.hand[s].drawn = NO_TILE;
    }
    t.r.live_left = 70;
    t.r.dora_count = 1;
    t.r.wall.tile[DORA_INDICATOR_FIRST] = 0;
    t.r.wall.tile[URA_INDICATOR_FIRST] = 17;
    t.r.actor = NO_TILE;
    t.r.action_tile = NO_TILE;
}

// The seat draws tile during its own turn (the hand then holds it as the drawn tile).
inline void own_turn_with(Table& t, int seat, const char* hand, const char* drawn) {
    t.r.hand[seat] = hand_from(hand);
    const int d = tile_of(drawn);
    ++t.r.hand[seat].count[d];
    t.r.hand[seat].drawn = d;
    t.r.phase = Phase::OwnTurn;
    t.r.actor = seat;
}

// Seat `actor` has just discarded tile and the other seats may claim it.
inline void discard_offered(Table& t, int actor, const char* tile) {
    const int d = tile_of(tile);
    SeatHand& h = t.r.hand[actor];
    h.river[h.river_count] = d;
    h.river_called[h.river_count] = false;
    ++h.river_count;
    t.r.phase = Phase::Action;
    t.r.actor = actor;
    t.r.action_tile = d;
    t.r.claimable = true;
}
