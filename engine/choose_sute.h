// Engine entry: own-draw decision with riichi, and the call decision on another player's tile.
#pragma once

#include <cstdint>

#include "common/types.h"

// Answers SUTE_WIN, a tile code, SUTE_NONE, or call kind * CALL_BASE + the discard after the call.
// Writes back reach_turn and engine_byte of `haipai`; `safety` may be null.
int choose_sute(Haipai& haipai, std::int8_t turn, const DoraList& i8dora, const MeiTable& mei, SuteTable& i8sute,
                const SafetyScore* safety, std::int32_t wall, std::int8_t draws, EngineParam& param);
