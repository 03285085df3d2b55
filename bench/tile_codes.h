// Host tile index <-> tile code for the bench tools, kept apart from the engine's tile layer.
#pragma once

#include <cstdint>

// Tile code of a host tile index 0..33 (the dragons 31, 32, 33 are codes 47, 45, 46).
std::int8_t code_of_index(int index);
// Host tile index of a tile code, -1 for a byte that is no tile code.
int index_of_code(int code);
// The dora that an indicator (host tile index) shows: the next kind within its suit, its
// four winds or its three dragons, cyclically.
int indicated_dora(int indicator);
