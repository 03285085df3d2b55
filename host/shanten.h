// Shanten numbers and the complete-hand test of the stand-in host, over per-kind tile counts.
#pragma once

constexpr int TILE_KIND_COUNT = 34;  // tile indices 0..33
constexpr int SUIT_KINDS = 27;       // indices below this are suit tiles
constexpr int SHANTEN_COMPLETE = -1;

// Four sets and a pair, with `melds` sets already called (counts hold the concealed tiles).
int shanten_regular(const int counts[TILE_KIND_COUNT], int melds);
// Seven distinct pairs.
int shanten_seven_pairs(const int counts[TILE_KIND_COUNT]);
// Thirteen orphans.
int shanten_thirteen(const int counts[TILE_KIND_COUNT]);
// The smallest of the three; seven pairs and thirteen orphans only without melds.
int shanten_of(const int counts[TILE_KIND_COUNT], int melds);
// True when the 14 - 3 x melds concealed tiles form a complete hand.
bool is_complete_hand(const int counts[TILE_KIND_COUNT], int melds);
// True for the terminals and honours.
bool is_terminal_or_honour(int tile);
