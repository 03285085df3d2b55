// Best-target pass: the reference target of a hand, left in `comp`. Always answers 0. `memo` is the
// decision's memo of target valuations; without one, the call keeps a memo of its own.
#pragma once

#include <cstdint>

#include "common/types.h"

struct ProbMemo;

std::int8_t find_best_target(const Haipai& hand, const DoraList& dora, const MeiTable& mei, const SuteTable& sute,
                             std::int32_t wall, std::int8_t draws, const EngineParam& param, CompRecord& comp,
                             ProbMemo* memo = nullptr);
