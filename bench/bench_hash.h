// Fixed 64-bit hash of the bench signature: FNV-1a over bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

constexpr std::uint64_t FNV_OFFSET_BASIS = 14695981039346656037ull;
constexpr std::uint64_t FNV_PRIME = 1099511628211ull;

struct BenchHash {
    std::uint64_t h;
};

inline void hash_bytes(BenchHash& s, const void* data, std::size_t n) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
        s.h ^= p[i];
        s.h *= FNV_PRIME;
    }
}

// A 32-bit integer as its four bytes, least significant first.
inline void hash_int32(BenchHash& s, std::int32_t v) {
    const std::uint32_t u = static_cast<std::uint32_t>(v);
    const unsigned char b[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                                static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
    hash_bytes(s, b, 4);
}

inline void hash_int8(BenchHash& s, std::int8_t v) {
    const unsigned char b = static_cast<unsigned char>(v);
    hash_bytes(s, &b, 1);
}

// A double as the eight bytes of its IEEE bit pattern, least significant first.
inline void hash_double(BenchHash& s, double v) {
    std::uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    unsigned char b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(u >> (8 * i));
    hash_bytes(s, b, 8);
}
