// Layout of one input of the engine-entry fuzzer and its decoding into well-formed arguments of
// choose_sute: a hand a real game can produce, with its companion tables and horizon.
#pragma once

#include <cstdint>

#include "common/types.h"
#include "tests/fuzz/fuzz_bytes.h"

// Bytes in order (each taken modulo its span):
//   flags: ECF_* bits; safety mode in bits 1..2 (SAFETY_*)
//   melds m (% 5); horizon d (1 + b % 7: wall 50 + 4d, draws d); turn (1 + b % 18);
//   winds (own 1 + b % 4, round 1 + b / 4 % 4, discarder own + 1 + b / 16 % 3 for an offered
//   tile); engine byte (% 11); dora count (1 + b % 5)
//   per meld a kind byte (% 4: chi, pon, open kan, closed kan; closed kans only in riichi) and a
//   tile byte; then 14 - 3m tile bytes, the last one the 14th tile (drawn or offered)
//   the dora tiles, then as many ura-dora tiles
//   four discard rows by seat wind: a count byte (% 30), then the tiles
//   34 bytes of further visible copies per tile index (what the table shows beyond the above)
//   in riichi (turn above 1): the riichi turn (1 + b % (turn - 1))
//   SAFETY_COMPUTED: a byte of riichi players (bits 0..2 for players 1..3, none = player 1),
//   per riichi player a byte (bit 0: first go-around still open; jun = b / 2 % (discards + 1))
//   SAFETY_WRITTEN: 14 slot bytes (value (int8) b * 25), a threat byte (1 + b % 3 riichi
//   players, bit 2: one is the dealer, bit 3: one is in its first go-around)
// Every tile byte names a tile index (b % 34); a kind that already has four copies is replaced
// by the next one that has fewer.
constexpr std::uint8_t ECF_OFFERED = 1;         // the 14th tile is another player's discard
constexpr std::uint8_t ECF_UNUSED_INVALID = 8;  // unused dora entries hold HAI_INVALID, not 0
constexpr std::uint8_t ECF_IN_RIICHI = 16;      // the hand is in riichi (only closed kans as melds)
constexpr int SAFETY_SHIFT = 1;
constexpr int SAFETY_NONE = 0;
constexpr int SAFETY_COMPUTED = 1;  // calc_safety on the decoded riichi players
constexpr int SAFETY_WRITTEN = 2;   // values read from the input
constexpr int SAFETY_MODES = 4;     // mode 3 is SAFETY_NONE too

constexpr int HORIZONS = 7;
constexpr int HORIZON_WALL_BASE = 50;  // wall = 50 + 4 x draws
constexpr int TURN_MAX = 18;
constexpr int ENGINE_BYTE_SPAN = 11;  // 0..10
constexpr int SAFETY_STEP = 25;

struct EngineCase {
    Haipai haipai;
    std::int8_t turn;
    DoraList dora;
    MeiTable mei;
    SuteTable sute;
    bool with_safety;
    SafetyScore safety;
    std::int32_t wall;
    std::int8_t draws;
    bool offered;          // another player's discard
    std::int8_t last_hai;  // the 14th tile
    ReachSute reach_sute;
    EventEntry events[EVENT_MAX];
};

// Decodes one input; every input gives a well-formed case.
void decode_engine_case(FuzzBytes& in, EngineCase& c);
