// Keys of the engine's memos: rows of 64-bit words, hashed and compared whole.
#pragma once

#include <cstdint>

// A 32-bit hash of the n words (a multiply-xorshift chain; its upper half is the better mixed).
inline std::uint32_t hash_key_words(const std::uint64_t* key, int n) {
    std::uint64_t h = 0;
    for (int i = 0; i < n; ++i) {
        h = (h ^ key[i]) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    return static_cast<std::uint32_t>(h >> 32);
}

inline bool same_key_words(const std::uint64_t* a, const std::uint64_t* b, int n) {
    for (int i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}
