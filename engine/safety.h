// Safety valuation of each concealed tile against the players in riichi, and the threat.
#pragma once

#include <cstdint>

#include "common/types.h"

// `out` may be null (nothing is done). `reach_sute` and `events` are the instance's
// tables; wall and draws are accepted and not read.
void calc_safety(SafetyScore* out, const Haipai& haipai, const DoraList& dora, const MeiTable& mei,
                 const SuteTable& sute, const std::uint8_t (*reach_sute)[4], const EventEntry* events,
                 std::int32_t wall, std::int8_t draws);
