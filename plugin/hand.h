// The own hand as the host lists it: loading it into PlayerState and the Haipai, the waits, positions.
#pragma once

#include <cstdint>

#include "common/types.h"
#include "plugin/interface.h"
#include "plugin/player_state.h"

// Asks the host for the own hand (HOST_GET_TEHAI) into ps->host_tehai, holds the record to what it
// can describe (clamp_host_tehai) and rebuilds ps->tehai_count. With a Haipai, also writes the
// engine's hand record with t as the 14th tile (t outside 0..33: no 14th tile). The bytes of the
// Haipai that it does not write keep the caller's values.
void load_tehai(PlayerState* ps, Haipai* haipai, std::int8_t t);

// Asks the host for the waits of the own current hand (HOST_GET_MACHI) into ps->machi.
void update_machi(PlayerState* ps);

// The first position i with start <= i < count, bit i of mask clear and tiles[i] equal to t; -1 if none.
std::int32_t find_tehai_index(const PlayerState* ps, std::int32_t t, std::int32_t start, std::int32_t mask);

// The reply position of tile index x: its first listed copy, else REPLY_POS_DRAWN (also for no tile).
std::int32_t reply_position(const PlayerState* ps, std::int32_t x);

// Holds a hand record that the host filled to what the module's records can hold: every meld
// count into 0..4, at most four melds in all (kept in the order pon, chi, open kan, closed kan),
// and the concealed count into 0..13 - 3 x melds.
void clamp_host_tehai(HostTehai* tehai);

// Number of melds of a (clamped) hand record.
std::int32_t meld_total(const HostTehai& tehai);

// True when the loaded hand with t as its 14th tile is in the form the engine takes, so that it
// may be asked about it: 13 - 3m listed tiles, and t and every listed and meld tile a tile index.
bool hand_fits_engine(const PlayerState* ps, std::int32_t t);

// The nine-kinds test on the listed concealed tiles: at most ABORT_NINE_MAX_KINDS terminal and
// honour kinds and at most ABORT_NINE_MAX_TILES such tiles.
bool nine_kinds_hand(const HostTehai& tehai);
