// Layout of one input of the export fuzzer: the instances, then messages, with the host's
// answers read from the same bytes whenever the module asks.
#pragma once

#include <cstdint>

// Header: instance count byte (1 + b % FUZZ_INSTANCES_MAX), per instance the FUZZ_PATTERN_LEN
// bytes its memory is filled with (repeated), then a flags byte.
constexpr int FUZZ_INSTANCES_MAX = 4;
constexpr int FUZZ_PATTERN_LEN = 4;
constexpr std::uint8_t FLAG_CALLBACK_FIRST = 1;  // MSG_SET_HOST with the callback before any message

// Each message: a selector byte (instance sel % (count + 1); the value count is the null
// instance), a code byte (b % FUZZ_CODE_SPAN, or the whole int32 that follows from
// FUZZ_CODE_RAW on), p1 as int32, then p2: for MSG_SET_HOST one byte (even = the callback,
// odd = null), for MSG_ROUND_END one byte (even = four int32 score changes follow, odd = a
// null pointer), for every other code an int32.
constexpr int FUZZ_CODE_SPAN = 16;  // codes 0..15: every message and its neighbours
constexpr std::uint8_t FUZZ_CODE_RAW = 0xF0;
constexpr int FUZZ_MESSAGES_MAX = 64;
constexpr int FUZZ_DELTA_COUNT = 4;

// Each answer of the host starts with a mode byte, taken modulo ANSWER_MODES.
constexpr int ANSWER_MODES = 8;
constexpr int ANSWER_SOUND_LAST = 3;    // 0..3: inside the documented limits
constexpr int ANSWER_LIMITS_ONLY = 3;   // a hand inside the documented limits that no wall holds
constexpr int ANSWER_PATCHED_LAST = 5;  // 4..5: sound, then a few fields overwritten
constexpr int ANSWER_WILD = 6;          // every field a wild value
constexpr int ANSWER_UNWRITTEN = 7;     // the buffer untouched, the result 0

// A patched answer: a byte k (1 + k % PATCHES_MAX patches), then per patch a field byte and a wild
// value. Fields count the buffer's int32 entries; the entry after the last is the result.
constexpr int PATCHES_MAX = 4;

// Sizes of the buffers the module hands to the host, in int32 entries.
constexpr int TEHAI_INTS = 37;  // HostTehai, 148 bytes
constexpr int SUTE_INTS = 32;
constexpr int DORA_INTS = 11;
constexpr int MACHI_INTS = 34;

// A sound HOST_GET_TEHAI: a byte m (m % 5 melds), a byte e (the count is 13 - 3m + e % 2: the
// hand right after a call holds one tile more), per meld a kind byte (b % 4: chi, pon, open
// kan, closed kan) and a tile byte, then count tile bytes (each b % 34, sorted by the host, at
// most four copies of a kind counting the melds). Entries from the count on stay as they were.
// Under ANSWER_LIMITS_ONLY the same bytes give any tile index as a tile or a meld's tile, with
// any number of copies (a chi given by a tile other than the lowest of a run, a fifth copy).
constexpr int MELD_KINDS = 4;
constexpr int TEHAI_KIND_CHI = 0;
constexpr int TEHAI_KIND_PON = 1;
constexpr int TEHAI_KIND_OPEN_KAN = 2;
constexpr int TEHAI_KIND_CLOSED_KAN = 3;
// A sound HOST_GET_SUTE: a byte n (n % 30 discards), then n tile bytes.
constexpr int SOUND_SUTE_SPAN = 30;
// A sound HOST_GET_DORA: a byte n (1 + n % 5 dora), then n dora and n ura-dora tile bytes;
// the other entries are left as the module passed them.
// A sound HOST_GET_MACHI: a byte w (w % 14 waits), then w tile bytes; the other entries 0.
constexpr int SOUND_WAITS_SPAN = 14;
// A sound value answer: one byte b after the mode byte: HOST_GET_SCORE 25000 + (int8) b * 500,
// HOST_GET_YAMA_LEFT b % 71, HOST_GET_SEEN_COUNT b % 5, HOST_GET_REPEAT_COUNT and
// HOST_GET_DEPOSITS b % 8, HOST_CAN_WIN and HOST_CAN_ABORT_NINE b & 1, HOST_SAY 0.
constexpr std::int32_t SOUND_SCORE_BASE = 25000;
constexpr std::int32_t SOUND_SCORE_STEP = 500;
constexpr int SOUND_YAMA_SPAN = 71;  // tiles left 0..70
constexpr int SOUND_SEEN_SPAN = 5;   // copies seen 0..4
constexpr int SOUND_SMALL_SPAN = 8;  // repeat counter, deposits
