// The module's boundary with the host: the export, the callback, message, request,
// reply and action codes, and the host's hand record. This header is all a host needs.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
#define ORVEK_STDCALL __stdcall
#elif defined(_WIN64)
#error "The module is a 32-bit Windows DLL; a 64-bit Windows build is not supported."
#else
#define ORVEK_STDCALL
#endif

// One word of the export and the callback: 32 bits on the host's platform,
// pointer-wide elsewhere so that addresses travel intact.
using MjWord = std::intptr_t;

using HostCallback = MjWord(ORVEK_STDCALL*)(MjWord instance, MjWord code, MjWord p1, MjWord p2);
// The export's own shape, for a host that finds it by name.
using ModuleEntry = MjWord(ORVEK_STDCALL*)(MjWord instance, MjWord message, MjWord p1, MjWord p2);

// Messages of the export.
constexpr MjWord MSG_SET_HOST = 1;
constexpr MjWord MSG_OWN_TURN = 2;
constexpr MjWord MSG_ACTION = 3;
constexpr MjWord MSG_GAME_START = 4;
constexpr MjWord MSG_ROUND_START = 5;
constexpr MjWord MSG_ROUND_END = 6;
constexpr MjWord MSG_GAME_END = 7;
constexpr MjWord MSG_RESERVED_8 = 8;
constexpr MjWord MSG_GET_NAME = 9;
constexpr MjWord MSG_GET_SIZE = 10;
constexpr MjWord MSG_RESERVED_11 = 11;
constexpr MjWord MSG_RESERVED_12 = 12;
constexpr MjWord MSG_RESERVED_13 = 13;

constexpr MjWord PLAYER_STATE_SIZE = 708;

// Requests of the host callback.
constexpr MjWord HOST_GET_TEHAI = 1;
constexpr MjWord HOST_GET_SUTE = 2;
constexpr MjWord HOST_GET_DORA = 3;
constexpr MjWord HOST_GET_SCORE = 4;
constexpr MjWord HOST_GET_REPEAT_COUNT = 5;
constexpr MjWord HOST_GET_DEPOSITS = 6;
constexpr MjWord HOST_GET_MACHI = 9;
constexpr MjWord HOST_CAN_WIN = 10;
constexpr MjWord HOST_GET_YAMA_LEFT = 11;
constexpr MjWord HOST_GET_SEEN_COUNT = 12;
constexpr MjWord HOST_SAY = 13;
constexpr MjWord HOST_CAN_ABORT_NINE = 14;
constexpr MjWord HOST_SUTE_FLAG = 0x200000;  // added to the player index of HOST_GET_SUTE
constexpr int HOST_SUTE_BUFFER = 32;         // int32 entries of the HOST_GET_SUTE buffer
constexpr int HOST_DORA_BUFFER = 11;         // int32 entries of the HOST_GET_DORA buffer

// Reply words to MSG_OWN_TURN (a position 0..13 or-ed with SUTE or REACH).
constexpr std::int32_t REPLY_POS_DRAWN = 13;
constexpr std::int32_t REPLY_SUTE = 0x100;
constexpr std::int32_t REPLY_REACH = 0x200;
constexpr std::int32_t REPLY_TUMO = 0x800;
constexpr std::int32_t REPLY_ABORT_NINE = 0x1000;
// Reply words to MSG_ACTION.
constexpr std::int32_t REPLY_PASS = 0;
constexpr std::int32_t REPLY_KAN = 0x400;
constexpr std::int32_t REPLY_PON = 0x2000;
constexpr std::int32_t REPLY_CHI_LOW = 0x4000;
constexpr std::int32_t REPLY_CHI_HIGH = 0x8000;
constexpr std::int32_t REPLY_CHI_MID = 0x10000;
constexpr std::int32_t REPLY_RON = 0x80000;

// Action word (p2 of MSG_ACTION).
constexpr std::int32_t ACT_HAI_MASK = 0x3F;
constexpr std::int32_t ACT_SUTE = 0x100;
constexpr std::int32_t ACT_REACH = 0x200;
constexpr std::int32_t ACT_PON = 0x2000;
constexpr std::int32_t ACT_CHI_LOW = 0x4000;
constexpr std::int32_t ACT_CHI_HIGH = 0x8000;
constexpr std::int32_t ACT_CHI_MID = 0x10000;
constexpr std::int32_t ACT_CHI_ANY = ACT_CHI_LOW | ACT_CHI_HIGH | ACT_CHI_MID;
constexpr std::int32_t ACT_OPEN_KAN = 0x20000;
constexpr std::int32_t ACT_CLOSED_KAN = 0x40000;
constexpr std::int32_t ACT_RON = 0x80000;

// How a round ended (p1 of MSG_ROUND_END).
constexpr MjWord ROUND_END_WIN = 1;
constexpr MjWord ROUND_END_EXHAUSTED = 2;
constexpr MjWord ROUND_END_ABORTED = 3;

// The host's hand record, filled on HOST_GET_TEHAI (little-endian int32 fields).
struct HostMeldGroup {
    std::int32_t tiles[4];  // one tile index per meld; a chi's lowest tile
    std::int32_t count;     // melds of this kind, 0..4
};

struct HostTehai {
    std::int32_t tiles[14];  // concealed tile indices, ascending, without the drawn tile
    std::int32_t count;      // 13 - 3 x melds
    HostMeldGroup chi;
    HostMeldGroup pon;
    HostMeldGroup open_kan;
    HostMeldGroup closed_kan;
    std::int32_t reserved[2];
};

static_assert(sizeof(HostMeldGroup) == 20, "HostMeldGroup is 20 bytes");
static_assert(sizeof(HostTehai) == 148, "HostTehai is 148 bytes");
static_assert(offsetof(HostTehai, count) == 56, "HostTehai layout");
static_assert(offsetof(HostTehai, chi) == 60, "HostTehai layout");
static_assert(offsetof(HostTehai, pon) == 80, "HostTehai layout");
static_assert(offsetof(HostTehai, open_kan) == 100, "HostTehai layout");
static_assert(offsetof(HostTehai, closed_kan) == 120, "HostTehai layout");
static_assert(offsetof(HostTehai, reserved) == 140, "HostTehai layout");

extern "C" {
#if defined(_WIN32)
__declspec(dllexport)
#else
__attribute__((visibility("default")))
#endif
    MjWord ORVEK_STDCALL MJPInterfaceFunc(MjWord instance, MjWord message, MjWord p1, MjWord p2);
}
