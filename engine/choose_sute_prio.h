// Fallback discard picker: fixed shape priorities with flush and dora adjustments.
#pragma once

#include <cstdint>

#include "common/types.h"

// Discard priorities per concealed slot, 1-based like the Haipai (element 0 unused).
// Lower means discard sooner, 0 means keep. Held in 32 bits: several dora entries on one
// tile can push a sum above 127, which must stay a high priority instead of wrapping.
constexpr int SUTE_PRIO_SIZE = 15;
constexpr std::int32_t PRIO_KEEP = 0;
constexpr std::int32_t PRIO_LIMIT = 50;  // priorities from here on are never chosen

struct SutePrio {
    std::int32_t v[SUTE_PRIO_SIZE];
    std::int32_t& operator[](int i) { return v[i]; }
    const std::int32_t& operator[](int i) const { return v[i]; }
};

// Fills the priority of every concealed slot 1..14-3m, every other element 0.
void calc_sute_prio(SutePrio& prio, const Haipai& haipai, const DoraList& dora);

// The tile code of the chosen slot, or HAI_NONE when no slot has a priority 1..49.
std::int8_t choose_sute_prio(const Haipai& haipai, const DoraList& dora);
