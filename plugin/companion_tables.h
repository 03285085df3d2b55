// The engine's companion tables built from the host's answers: dora, visible copies, discards, horizon.
#pragma once

#include <cstdint>

#include "common/types.h"
#include "plugin/interface.h"
#include "plugin/player_state.h"

// The turn estimate X and the engine's horizon that follows from it.
struct Horizon {
    std::int32_t turn;  // X = max(TURN_FLOOR, (YAMA_TURN_BASE - left) / 4)
    std::int32_t wall;  // AGENT_WALL_BASE - 4X
    std::int8_t draws;  // AGENT_DRAW_BASE - X
};

// The horizon for `left` tiles left in the wall (left is at least 0, see ask_yama_left).
Horizon turn_horizon(std::int32_t left);

// HOST_GET_DORA into `dora` (filled beforehand with a value that is no tile index, so that entries
// the host leaves unwritten convert to HAI_INVALID); answers the dora count held to 0..DORA_MAX.
std::int32_t ask_dora(PlayerState* ps, std::int32_t (&dora)[HOST_DORA_BUFFER]);

// i8dora entries 1..10 from the host's dora entries 0..9; entry 0 is not written.
void build_dora_list(const std::int32_t (&dora)[HOST_DORA_BUFFER], DoraList* i8dora);

// HOST_GET_YAMA_LEFT; an answer below 0 counts as 0.
std::int32_t ask_yama_left(PlayerState* ps);

// HOST_GET_SUTE for `player` into `sute`; answers the discard count held to 0..SUTE_ROW_MAX.
std::int32_t ask_sute(PlayerState* ps, std::int32_t player, std::int32_t (&sute)[HOST_SUTE_BUFFER]);

// Clears `mei` and fills it per tile code with HOST_GET_SEEN_COUNT plus the own copies in
// ps->tehai_count, held to 0..4 copies.
void build_mei(PlayerState* ps, MeiTable* mei);

// Clears `i8sute` and fills the row of each player's seat wind from HOST_GET_SUTE, players 0..3.
void build_sute_table(PlayerState* ps, SuteTable* i8sute);

// The engine's companion tables of one decision, with the tiles left they were built with.
struct EngineInputs {
    MeiTable mei;
    DoraList i8dora;
    std::int32_t left;
    SuteTable i8sute;
};

// Builds them in the order of the host requests: visible copies, the dora list from `dora`,
// HOST_GET_YAMA_LEFT, then each player's discards.
void build_engine_inputs(PlayerState* ps, const std::int32_t (&dora)[HOST_DORA_BUFFER], EngineInputs* in);
