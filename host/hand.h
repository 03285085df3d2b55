// Hand operations of the stand-in host: listing, waits, tenpai and the tiles a seat holds.
#pragma once

#include "host/table.h"
#include "plugin/interface.h"

// The tile in the drawn tile's place (reply position 13): the drawn tile; on the turn after a
// call, with 14 - 3m concealed tiles and none drawn, the highest of them; else NO_TILE.
int unlisted_tile(const SeatHand& hand);
// Concealed tiles without the unlisted one: the 13 - 3m tiles the host lists to the seat.
void listed_counts(const SeatHand& hand, int out[TILE_KIND_COUNT]);
// Number of concealed tiles, the drawn tile included.
int concealed_total(const SeatHand& hand);
// Adds the tiles of one call to per-kind counts.
void add_meld_tiles(const Meld& meld, int counts[TILE_KIND_COUNT]);
// Copies of each kind the seat holds: concealed (drawn included) and called.
void own_copies(const SeatHand& hand, int out[TILE_KIND_COUNT]);
// Fills the host's hand record: listed tiles ascending, then the calls by kind in call order.
void fill_host_tehai(const SeatHand& hand, HostTehai& out);
// Waits of 13 - 3m concealed tiles: out[i] = 1 when tile i completes them and the seat does not
// hold all four copies itself. Answers the number of waits; 0 and all zero for any other size.
int waits_of(const int counts[TILE_KIND_COUNT], int melds, const int held[TILE_KIND_COUNT], int out[TILE_KIND_COUNT]);
// Waits of the seat's listed tiles.
int hand_waits(const SeatHand& hand, int out[TILE_KIND_COUNT]);
// Waits of a hand record handed in by a module; all zero when the record is not a sound
// 13-tile hand (counts, tile indices, meld counts and chi tiles checked).
int tehai_waits(const HostTehai& tehai, int out[TILE_KIND_COUNT]);
// Distinct terminal and honour kinds among the concealed tiles (drawn included).
int terminal_honour_kinds(const SeatHand& hand);
// Removes one concealed copy of tile; false when none is held.
bool take_tile(SeatHand& hand, int tile);
