// Fallback discard picker: fixed shape priorities with flush and dora adjustments.
#pragma once

#include <cstdint>

#include "common/types.h"

// The tile code of the chosen slot, or HAI_NONE when no slot has a priority 1..49.
std::int8_t choose_sute_prio(const Haipai& haipai, const DoraList& dora);
