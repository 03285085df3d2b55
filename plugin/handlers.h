// Entry points of the message handlers; dispatch_message hands each one exactly its parameter bits.
#pragma once

#include <cstdint>

#include "plugin/player_state.h"

// MSG_OWN_TURN: `drawn` is the low 16 bits of p1, the drawn tile index (34 or more: no drawn
// tile, the turn after a granted call). Answers the reply word.
std::int32_t handle_own_turn(PlayerState* ps, std::int32_t drawn);
// MSG_ACTION: `actor` and `other` are the low and high 16 bits of p1 (player indices), `act`
// the action word p2. Answers the reply word.
std::int32_t handle_action(PlayerState* ps, std::int32_t actor, std::int32_t other, std::int32_t act);
// MSG_GAME_START.
void handle_game_start(PlayerState* ps);
// MSG_ROUND_START: `round` is the low 16 bits of p1, `seat` the low 16 bits of p2.
void handle_round_start(PlayerState* ps, std::int32_t round, std::int32_t seat);
// MSG_ROUND_END: `how` is p1 whole, `score_delta` the address p2 of four score changes by
// player index (not checked here).
void handle_round_end(PlayerState* ps, std::int32_t how, const std::int32_t* score_delta);
// MSG_GAME_END: `placing` is the low 16 bits of p1 (0 = first).
void handle_game_end(PlayerState* ps, std::int32_t placing);
// MSG_RESERVED_13: reads nothing.
void handle_reserved_13(PlayerState* ps);
