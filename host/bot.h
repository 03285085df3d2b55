// The built-in baseline player: lowers its shanten, declares riichi and wins when it can, never calls.
#pragma once

#include "host/table.h"
#include "plugin/interface.h"

// Reply word to the own turn, in the form a module answers it.
MjWord bot_turn(const Table& t, int seat);
// Reply word to another seat's discard now offered.
MjWord bot_claim(const Table& t, int seat, int tile);
// The discard the bot picks from its concealed tiles: lowest shanten, then most improving
// tiles still unseen, then the more outlying tile (honours, terminals), then the lowest index.
int bot_pick_discard(const Table& t, int seat);
