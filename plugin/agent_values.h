// Constants of the agent: player indices, the turn estimate and horizon, and the hand limits it checks.
#pragma once

#include <cstdint>

// Player indices, counted from the module's own seat.
constexpr int PLAYERS = 4;
constexpr std::int32_t PLAYER_SELF = 0;
constexpr std::int32_t PLAYER_PREV = 3;  // the player before self: the only one whose discard may be chi-ed
constexpr std::int8_t NO_WINNER = 4;     // last_winner of a round end where nobody gained
constexpr std::int8_t NO_LAST_WINNER = -1;
constexpr std::int32_t SEAT_DEALER = 0;
constexpr std::int32_t NO_PLANNED_SUTE = -1;

// Turn estimate from the tiles left: X = max(TURN_FLOOR, (YAMA_TURN_BASE - left) / 4), then the
// engine's horizon wall = AGENT_WALL_BASE - 4X and draws = AGENT_DRAW_BASE - X.
constexpr std::int32_t TURN_FLOOR = 11;
constexpr std::int32_t YAMA_TURN_BASE = 69;
constexpr std::int32_t AGENT_WALL_BASE = 122;
constexpr std::int32_t AGENT_DRAW_BASE = 18;
constexpr std::int32_t REACH_TURN_LIMIT = 17;  // riichi only while X is below this

// The nine-kinds abortive draw: at most this many terminal and honour kinds and tiles.
constexpr std::int32_t ABORT_NINE_MAX_KINDS = 9;
constexpr std::int32_t ABORT_NINE_MAX_TILES = 10;

// Limits of the host's answers that the agent holds them to.
constexpr std::int32_t CONCEALED_MAX = 13;  // concealed tiles listed beside the 14th tile
constexpr std::int32_t COPIES_MAX = 4;      // copies of one tile kind
constexpr std::int32_t TILE_INDEX_MAX = 33;
constexpr std::int32_t HONOUR_INDEX_FIRST = 27;  // tile indices below are suit tiles
constexpr std::int32_t SUIT_RANKS = 9;           // rank of a suit tile: index mod 9, 0..8

// Round end: an own gain of at least this much as dealer at repeat count 1 asks for the repeat line.
constexpr std::int32_t REPEAT_LINE_GAIN = 12000;
constexpr std::int32_t REPEAT_LINE_COUNT = 1;
