// Engine-internal: the call decision on another player's discard (chi, pon or pass, and the discard after it).
#pragma once

#include <cstdint>

#include "common/types.h"
#include "engine/choose_sute_calls.h"

// Runs after the engine entry's opening steps when from_wind differs from own_wind; the 14th tile
// (last_hai) is the offered tile x. Answers call kind * CALL_BASE + the discard after the call, or x
// for no call. Writes only engine_byte (SYANTEN_RETRY when the reference search is retried). `memo` is
// the decision's memo of target valuations.
int choose_call(const EngineCalls& calls, Haipai& haipai, const DoraList& i8dora, const MeiTable& mei,
                const SuteTable& i8sute, const SafetyScore* safety, std::int32_t wall, std::int8_t draws,
                EngineParam& param, ProbMemo* memo);
