// Tables indexed by tile code read eight codes at a time: codes 11..47 as five words of byte fields.
#pragma once

#include <cstdint>
#include <cstring>

#include "common/types.h"

constexpr int CODE_RUN_LEN = 8;  // codes in one word
constexpr int CODE_RUNS = 5;     // 11..18, 19..26, 27..34, 35..42, 43..47
constexpr int LAST_CODE_RUN_LEN = HAI_CODE_MAX - HAI_CODE_MIN + 1 - (CODE_RUNS - 1) * CODE_RUN_LEN;

// The bytes of codes 11..47 of `table`, each in a field of its own (the last word's three spare
// fields 0); nothing past code 47 is read.
inline void load_code_runs(const std::int8_t* table, std::uint64_t (&runs)[CODE_RUNS]) {
    const std::int8_t* p = table + HAI_CODE_MIN;
    for (int r = 0; r < CODE_RUNS - 1; ++r) std::memcpy(&runs[r], p + CODE_RUN_LEN * r, CODE_RUN_LEN);
    runs[CODE_RUNS - 1] = 0;
    std::memcpy(&runs[CODE_RUNS - 1], p + CODE_RUN_LEN * (CODE_RUNS - 1), LAST_CODE_RUN_LEN);
}
