// Discard evaluation: every discard of a 14-tile hand, or the totals of a 13-tile hand.
#pragma once

#include <cstdint>

#include "common/types.h"

struct ProbMemo;

// `safety` may be null (reads as all zero). `param` score_mode may be rewritten;
// `comp` is the reference target (discovery mode when its ref_bonus is exactly 0.0). `memo` is the
// decision's memo of target valuations; without one, the call keeps a memo of its own.
SuteEval& eval_tehai(SuteEval& out, const Haipai& hand, const DoraList& dora, const MeiTable& mei,
                     const SuteTable& sute, const SafetyScore* safety, std::int32_t wall, std::int8_t draws,
                     EngineParam& param, CompRecord& comp, ProbMemo* memo = nullptr);
