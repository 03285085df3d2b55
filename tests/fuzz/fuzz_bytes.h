// Reading a fuzz input front to back, and writing one the same way (for the seed corpus).
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

// The bytes of one input; reads past the end give 0, so every input decodes to something.
struct FuzzBytes {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos;
};

inline bool fuzz_exhausted(const FuzzBytes& in) { return in.pos >= in.size; }

inline std::uint8_t fuzz_byte(FuzzBytes& in) { return in.pos < in.size ? in.data[in.pos++] : 0; }

// Four bytes, little-endian, as a signed 32-bit value.
inline std::int32_t fuzz_int32(FuzzBytes& in) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(fuzz_byte(in)) << (8 * i);
    return static_cast<std::int32_t>(v);
}

// One byte as a host value a careless host might answer: bytes below FUZZ_WILD_FIRST give
// -64..159 (every tile index, count and limit and their neighbours); the rest give extremes.
constexpr std::uint8_t FUZZ_WILD_FIRST = 0xE0;
constexpr std::int32_t FUZZ_WILD_OFFSET = 64;
constexpr std::int32_t FUZZ_EXTREMES[32] = {
    INT_MIN,  INT_MAX, INT_MIN + 1, INT_MAX - 1, -1000, 1000, -65536, 65536,     65535,      65534,      0x200000,
    0x200003, -129,    -128,        127,         128,   255,  256,    1 << 24,   -(1 << 24), 0x7F7F7F7F, -0x01010102,
    12000,    -12000,  100000,      -100000,     0x3F,  0x40, 0xFF00, 0x1000000, 0x80000,    -2,
};

inline std::int32_t fuzz_wild(FuzzBytes& in) {
    const std::uint8_t b = fuzz_byte(in);
    if (b < FUZZ_WILD_FIRST) return static_cast<std::int32_t>(b) - FUZZ_WILD_OFFSET;
    return FUZZ_EXTREMES[b - FUZZ_WILD_FIRST];
}

// Writing inputs: the inverse of the readers above.
using FuzzSeed = std::vector<std::uint8_t>;

inline void seed_byte(FuzzSeed& s, int b) { s.push_back(static_cast<std::uint8_t>(b)); }

inline void seed_int32(FuzzSeed& s, std::int32_t v) {
    const std::uint32_t u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) seed_byte(s, static_cast<int>((u >> (8 * i)) & 0xFFu));
}

// The byte that fuzz_wild reads as v, for v in -64..159.
inline void seed_wild(FuzzSeed& s, std::int32_t v) { seed_byte(s, v + FUZZ_WILD_OFFSET); }
