// Lookup of a canonical draw-probability key in the generated table.
#include "probtable/lookup_prob.h"

#include <cstdint>

#include "common/types.h"
#include "probtable/prob_key.h"
#include "probtable/prob_table_data.h"

double lookup_prob(std::int32_t wall, std::int32_t draws, const std::int8_t* hitu2, const std::int8_t* h2) {
    const std::int8_t t = static_cast<std::int8_t>(draws & 0xFF);
    if (t < PROB_DRAWS_MIN || t > PROB_DRAWS_MAX || wall != PROB_WALL_BASE + PROB_WALL_STEP * t) return PROB_MISS;
    std::uint64_t key = prob_key_head(wall, t);
    // Entries up to the first zero need; a stored key has at most `t` entries with counts 1..4,
    // so anything else misses without reading further.
    int i = 1;
    for (; hitu2[i] != 0; ++i) {
        const std::int8_t need = hitu2[i];
        if (i > t || need < 1 || need > PROB_COUNT_MAX) return PROB_MISS;
        const std::int8_t unseen = h2[i];
        if (unseen < 1 || unseen > PROB_COUNT_MAX) return PROB_MISS;
        key |= prob_key_entry(i, need, unseen);
    }
    if (i == 1) return PROB_MISS;
    // The index always has free slots, so every probe run ends.
    for (unsigned slot = prob_key_slot(key); PROB_TABLE_INDEX[slot] != 0; slot = prob_next_slot(slot)) {
        const int at = PROB_TABLE_INDEX[slot] - 1;
        if (PROB_TABLE_KEYS[at] == key) return PROB_TABLE_VALUES[at];
    }
    return PROB_MISS;
}
