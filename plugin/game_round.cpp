// The handlers of game start, round start, round end and game end.
#include "plugin/handlers.h"

void handle_game_start(PlayerState*) {}

void handle_round_start(PlayerState*, std::int32_t, std::int32_t) {}

void handle_round_end(PlayerState*, std::int32_t, const std::int32_t*) {}

void handle_game_end(PlayerState*, std::int32_t) {}
