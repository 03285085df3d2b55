// Tile layer: tile code <-> host tile index, tile tests and the three hand sorts.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "common/types.h"

// Tile code of a host tile index; HAI_INVALID for every index outside 0..33.
std::int32_t hai_from_host(std::int32_t index);
// Host tile index of a tile code; HAI_INVALID for every value that is no tile code.
std::int32_t hai_to_host(std::int32_t code);
// Class of every byte, indexed by the byte's unsigned value: 1 terminal, 2 wind, 3 dragon, else 0.
struct HaiClassTable {
    std::int8_t v[256];
    constexpr HaiClassTable() : v() {
        for (int c : {11, 19, 21, 29, 31, 39}) v[c] = HAI_CLASS_TERMINAL;
        for (int c : {41, 42, 43, 44}) v[c] = HAI_CLASS_WIND;
        for (int c : {45, 46, 47}) v[c] = HAI_CLASS_DRAGON;
    }
};
inline constexpr HaiClassTable HAI_CLASS_OF_BYTE{};

// 1 terminal, 2 wind, 3 dragon, 0 for every other byte. Inline: the scorer asks it per tile.
inline std::int8_t classify_hai(std::int8_t code) { return HAI_CLASS_OF_BYTE.v[static_cast<std::uint8_t>(code)]; }
// True for every byte below 10 and for 32, 33, 34, 36, 38 and 45.
bool is_green_hai(std::int8_t b);
// The k-th (1..13) terminal or honour code; HAI_NONE outside 1..13.
std::int8_t get_terminal_honour_hai(std::int8_t k);
// Both answer their argument unchanged.
inline std::int8_t pass_dora_hai(std::int8_t code) { return code; }
inline std::int8_t pass_mei_hai(std::int8_t code) { return code; }

// Exchanges the bytes of slots a and b.
void swap_slots(Haipai& h, int a, int b);

// Sorts of the concealed run (slots 1..13-3m, plus slot 14-3m when it is not 0).
Haipai& sort_tehai(Haipai& haipai);         // full ascending sort
Haipai& bubble_tehai_fwd(Haipai& haipai);   // one ascending pass from the front
Haipai& bubble_tehai_back(Haipai& haipai);  // one pass from the back
