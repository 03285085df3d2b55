// Quick shanten bound of a 14-tile hand, never above its engine_byte.
#pragma once

#include <cstdint>

#include "common/types.h"

std::int8_t estimate_syanten(const Haipai& hand, const DoraList& dora, const MeiTable& mei, const SuteTable& sute,
                             std::int32_t wall, std::int8_t draws, const EngineParam& param);
