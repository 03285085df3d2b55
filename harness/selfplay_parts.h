// Pieces of the self-play driver: wall, horizon, points and the text of its records.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/types.h"

constexpr int WALL_TILES = 136;
constexpr int DEAL_TILES = 13;
constexpr int SELFPLAY_DRAWS = 18;
constexpr int YAMA_URA_DORA = 135;  // wall entry of the ura-dora tile
constexpr int YAMA_DORA = 136;      // wall entry of the dora tile

// Tile code of a wall identifier 1..136 (four identifiers per tile code).
std::int8_t code_of_identifier(int identifier);

// Fills yama[1..136] with the identifiers in a fresh order from the standard generator.
void shuffle_identifiers(int yama[WALL_TILES + 1]);

// The horizon k of draw t: 11 below draw 11, t for draws 11..14, 15 from draw 15 on.
int horizon_of_draw(int draw);

// The points of a dealer's self-drawn win of basic points point_a (three rounded payments).
int selfplay_points(std::int32_t point_a);

// The hand line of "log.txt": digits per slot with the group letters, ending in a line end.
void format_hand_line(const Haipai& tehai, char* out, std::size_t size);

// The bracketed visible counts of the console: four groups of 9, 9, 9 and 7 counts.
void format_visible_counts(const MeiTable& mei, char* out, std::size_t size);

// The scored items of elements 8..19 as "res.txt" writes them (two digits each) and as
// "log.txt" writes them (no padding).
void format_res_items(const WinResult& point, char* out, std::size_t size);
void format_log_items(const WinResult& point, char* out, std::size_t size);

// Scores a win at draw t: the ura-dora tile into the dora list, a riichi of the previous draw
// negated (first go-around still open), the first-draw code on draw 1, and eval_win run with the
// actual scoring mode, which is put back to the default afterwards. `point` is cleared first.
void score_selfplay_win(WinResult& point, Haipai& tehai, DoraList& dora, int t, int ura, EngineParam& param);

// The records of a won hand, without the result time: the console line with its empty line,
// the "log.txt" line with its line end, and the "res.txt" text up to the comma before the time.
void format_win_records(int t, const WinResult& point, int ura, char* console, char* log, char* res,
                        std::size_t size);

// Milliseconds of the standard library's processor clock.
long long clock_ms();
