// The game log of the stand-in host: plain text, deterministic for a seed (no times in it).
#pragma once

#include <cstdio>
#include <string>

#include "host/table.h"

struct HostLog {
    std::FILE* out;  // null: nothing is written
};

// One line; a newline is added.
#if defined(__GNUC__)
__attribute__((format(printf, 2, 3)))
#endif
void log_line(HostLog* log, const char* format, ...);

// "1m".."9m", "1p".."9p", "1s".."9s", "1z".."7z" (East, South, West, North, white, green, red).
std::string tile_name(int tile);
// Per-kind counts in compact form, one suit letter per group: "123m456p11z".
std::string counts_text(const int counts[TILE_KIND_COUNT]);
// The seat's listed tiles, then its calls in brackets: "23m456p [789s]".
std::string hand_text(const SeatHand& hand);
// Round name: "East 1", "South 4".
std::string round_name(int round);
// Name of a scored item (ITEM_ code) in the log.
const char* item_name(int item);
