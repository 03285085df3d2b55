// Packing of a draw-probability key into one 64-bit word, shared by the table's generator and its lookup.
#pragma once

#include <cstdint>

// The table's groups: draws 1..7, each with the one wall PROB_WALL_BASE + PROB_WALL_STEP * draws.
constexpr int PROB_DRAWS_MIN = 1;
constexpr int PROB_DRAWS_MAX = 7;
constexpr int PROB_WALL_BASE = 50;
constexpr int PROB_WALL_STEP = 4;
constexpr int PROB_COUNT_MAX = 4;  // needed and unseen copies of a kind in a stored key

// Layout: wall in bits 56..63, draws in 48..55, entry i (1..7) in the six bits below
// 48 - 6(i - 1): need in the upper three, unseen copies in the lower three. Entries after
// the last are 0, so a shorter key never equals a longer one.
constexpr int PROB_KEY_ENTRY_BITS = 6;
constexpr int PROB_KEY_ENTRIES_TOP = 48;

constexpr std::uint64_t prob_key_head(int wall, int draws) {
    return (static_cast<std::uint64_t>(wall) << 56) | (static_cast<std::uint64_t>(draws) << PROB_KEY_ENTRIES_TOP);
}

constexpr std::uint64_t prob_key_entry(int i, int need, int unseen) {
    return static_cast<std::uint64_t>((need << 3) | unseen) << (PROB_KEY_ENTRIES_TOP - PROB_KEY_ENTRY_BITS * i);
}

// The key index: open addressing over a power-of-two number of slots, a bit over twice the keys,
// each slot holding a key's position in the table plus 1 (0 = free), probed upward from the slot
// of the key's hash.
constexpr int PROB_INDEX_BITS = 14;
constexpr int PROB_INDEX_SIZE = 1 << PROB_INDEX_BITS;

constexpr unsigned prob_key_slot(std::uint64_t key) {
    return static_cast<unsigned>((key * 0x9E3779B97F4A7C15ull) >> (64 - PROB_INDEX_BITS));
}

constexpr unsigned prob_next_slot(unsigned slot) { return (slot + 1) & (PROB_INDEX_SIZE - 1); }
