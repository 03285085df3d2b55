// The engine's decision entry as the handlers reach it, replaceable so that tests can script its answers.
#pragma once

#include <cstdint>

#include "common/types.h"
#include "plugin/companion_tables.h"
#include "plugin/player_state.h"

using ChooseSuteFn = int (*)(Haipai& haipai, std::int8_t turn, const DoraList& i8dora, const MeiTable& mei,
                             SuteTable& i8sute, const SafetyScore* safety, std::int32_t wall, std::int8_t draws,
                             EngineParam& param);

// Points at the engine's choose_sute for the life of the module; only tests point it elsewhere.
extern ChooseSuteFn g_choose_sute;

// The safety of each slot against the riichi players, then the engine's answer for `haipai` on
// the horizon of the tiles left; the engine writes reach_turn and engine_byte back into `haipai`.
int ask_engine(PlayerState* ps, Haipai& haipai, EngineInputs& in, const Horizon& h);
