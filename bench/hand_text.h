// Hands written as text ("123m456p55z") for the benchmarks' fixed positions.
#pragma once

#include <cstdint>

#include "common/types.h"

// Writes the tiles of `text` sorted into slots 1, 2, ... of `h` (digits, then m, p, s or z for
// East, South, West, North, white, green, red) and answers how many were written.
int put_hand_text(Haipai& h, const char* text);

// A concealed hand of `text` (14 tiles) as an own draw of `own_wind` in the East round, one
// dora `dora_code`, engine_byte 9; `last_hai` is `drawn`.
void make_own_draw(Haipai& h, DoraList& dora, const char* text, std::int8_t drawn, std::int8_t own_wind,
                   std::int8_t dora_code);
