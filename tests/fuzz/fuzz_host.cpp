// The fuzzed host's callback: sound, patched, wild or missing answers to every request.
#include "tests/fuzz/fuzz_host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/types.h"
#include "tests/fuzz/export_input.h"

FuzzHostState g_fuzz_host = {nullptr, 0};

void fuzz_fail(const char* what, long long value) {
    std::fprintf(stderr, "fuzz check failed: %s (%lld)\n", what, value);
    std::abort();
}

namespace {

constexpr int SUIT_SIZE = 9;
constexpr int SUIT_TILES = 27;
constexpr int COPIES_MAX = 4;

// Entries of the HostTehai record seen as 37 int32 values.
constexpr int TE_COUNT = 14;
constexpr int TE_GROUP_FIRST = 15;  // chi, pon, open kan, closed kan: 5 entries each
constexpr int TE_GROUP_LEN = 5;
constexpr int TE_GROUP_COUNT = 4;  // entry of the count within a group

// A buffer the module passed, copied in and out whole: a short buffer shows as an
// out-of-bounds access of the module's own memory.
struct Entries {
    std::int32_t v[TEHAI_INTS + 1];
};

void read_buffer(Entries& e, MjWord address, int n) {
    if (address == 0) fuzz_fail("null buffer handed to the host", n);
    std::memcpy(e.v, reinterpret_cast<const void*>(address), sizeof(std::int32_t) * n);
}

void write_buffer(const Entries& e, MjWord address, int n) {
    std::memcpy(reinterpret_cast<void*>(address), e.v, sizeof(std::int32_t) * n);
}

int tile_of(FuzzBytes& in) { return fuzz_byte(in) % TILE_KINDS; }

// The first kind from `t` on (cyclically) that passes `fits`.
template <typename Fits>
int first_fitting(int t, Fits fits) {
    for (int k = 0; k < TILE_KINDS; ++k) {
        const int c = (t + k) % TILE_KINDS;
        if (fits(c)) return c;
    }
    fuzz_fail("no kind left for a sound hand", t);
}

// The lowest tile of a chi: a suit tile of rank 1..7.
bool chi_low_tile(int t) { return t < SUIT_TILES && t % SUIT_SIZE <= SUIT_SIZE - 3; }

// A hand of 13 - 3m (or one more) tiles and m melds. `physical`: at most four copies of a kind
// counting the melds, chis by their lowest tile; otherwise only the documented limits hold
// (any tile index for a tile or a meld, any number of copies).
void sound_tehai(FuzzBytes& in, Entries& e, bool physical) {
    int copies[TILE_KINDS] = {};
    const int melds = fuzz_byte(in) % (MELD_MAX + 1);
    const int count = 13 - 3 * melds + fuzz_byte(in) % 2;
    for (int g = 0; g < TE_GROUP_COUNT; ++g) e.v[TE_GROUP_FIRST + g * TE_GROUP_LEN + TE_GROUP_COUNT] = 0;
    for (int i = 0; i < melds; ++i) {
        const int kind = fuzz_byte(in) % MELD_KINDS;
        int t = tile_of(in);
        if (!physical) {
            // any tile index will do
        } else if (kind == TEHAI_KIND_CHI) {
            t = first_fitting(t, [&](int c) {
                return chi_low_tile(c) && copies[c] < COPIES_MAX && copies[c + 1] < COPIES_MAX &&
                       copies[c + 2] < COPIES_MAX;
            });
            for (int d = 0; d < 3; ++d) ++copies[t + d];
        } else {
            const int need = kind == TEHAI_KIND_PON ? 3 : 4;
            t = first_fitting(t, [&](int c) { return copies[c] + need <= COPIES_MAX; });
            copies[t] += need;
        }
        std::int32_t* group = &e.v[TE_GROUP_FIRST + kind * TE_GROUP_LEN];
        group[group[TE_GROUP_COUNT]++] = t;
    }
    for (int i = 0; i < count; ++i) {
        int t = tile_of(in);
        if (physical) t = first_fitting(t, [&](int c) { return copies[c] < COPIES_MAX; });
        ++copies[t];
        e.v[i] = t;
    }
    std::sort(e.v, e.v + count);
    e.v[TE_COUNT] = count;
}

void sound_sute(FuzzBytes& in, Entries& e, std::int32_t& result, int) {
    const int n = fuzz_byte(in) % SOUND_SUTE_SPAN;
    for (int i = 0; i < n; ++i) e.v[i] = tile_of(in);
    result = n;
}

void sound_dora(FuzzBytes& in, Entries& e, std::int32_t& result, int) {
    const int n = 1 + fuzz_byte(in) % DORA_MAX;
    for (int i = 0; i < n; ++i) e.v[i] = tile_of(in);
    for (int i = 0; i < n; ++i) e.v[DORA_MAX + i] = tile_of(in);
    result = n;
}

void sound_machi(FuzzBytes& in, Entries& e) {
    for (int i = 0; i < MACHI_INTS; ++i) e.v[i] = 0;
    const int w = fuzz_byte(in) % SOUND_WAITS_SPAN;
    for (int i = 0; i < w; ++i) e.v[tile_of(in)] = 1;
}

// Overwrites 1..PATCHES_MAX fields; field n is the result.
void patch(FuzzBytes& in, Entries& e, int n, std::int32_t& result) {
    const int k = 1 + fuzz_byte(in) % PATCHES_MAX;
    for (int i = 0; i < k; ++i) {
        const int field = fuzz_byte(in) % (n + 1);
        const std::int32_t v = fuzz_wild(in);
        if (field == n) {
            result = v;
        } else {
            e.v[field] = v;
        }
    }
}

// Writes the first 0..n entries with wild values (the rest stay as the module left them).
void wild(FuzzBytes& in, Entries& e, int n, std::int32_t& result) {
    const int k = fuzz_byte(in) % (n + 1);
    for (int i = 0; i < k; ++i) e.v[i] = fuzz_wild(in);
    result = fuzz_wild(in);
}

// A sound answer; `mode` is the answer's mode (ANSWER_LIMITS_ONLY loosens a hand).
using SoundFill = void (*)(FuzzBytes& in, Entries& e, std::int32_t& result, int mode);

// A request that fills a buffer of n int32 entries at `address`.
std::int32_t answer_buffer(FuzzBytes& in, MjWord address, int n, SoundFill sound) {
    Entries e;
    read_buffer(e, address, n);
    std::int32_t result = 0;
    const int mode = fuzz_byte(in) % ANSWER_MODES;
    if (mode == ANSWER_UNWRITTEN) return 0;
    if (mode == ANSWER_WILD) {
        wild(in, e, n, result);
    } else {
        sound(in, e, result, mode);
        if (mode > ANSWER_SOUND_LAST) patch(in, e, n, result);
    }
    write_buffer(e, address, n);
    return result;
}

// A request answered by a value alone; `sound` maps one byte to an answer inside the limits.
std::int32_t answer_value(FuzzBytes& in, std::int32_t (*sound)(std::uint8_t b)) {
    const int mode = fuzz_byte(in) % ANSWER_MODES;
    if (mode == ANSWER_UNWRITTEN) return 0;
    if (mode == ANSWER_WILD) return fuzz_wild(in);
    return sound(fuzz_byte(in));
}

void check_range(const char* what, MjWord v, MjWord lo, MjWord hi) {
    if (v < lo || v > hi) fuzz_fail(what, static_cast<long long>(v));
}

void check_line(MjWord address) {
    if (address == 0) fuzz_fail("HOST_SAY without a line", 0);
    // strlen reads up to the NUL: a line without one shows as an out-of-bounds read.
    (void)std::strlen(reinterpret_cast<const char*>(address));
}

}  // namespace

MjWord ORVEK_STDCALL fuzz_host_callback(MjWord instance, MjWord code, MjWord p1, MjWord p2) {
    if (g_fuzz_host.in == nullptr) fuzz_fail("callback outside a message", code);
    if (instance != g_fuzz_host.instance) fuzz_fail("callback with another instance", code);
    FuzzBytes& in = *g_fuzz_host.in;
    switch (code) {
        case HOST_GET_TEHAI:
            check_range("HOST_GET_TEHAI player", p1, 0, 3);
            return answer_buffer(in, p2, TEHAI_INTS, [](FuzzBytes& b, Entries& e, std::int32_t&, int mode) {
                sound_tehai(b, e, mode != ANSWER_LIMITS_ONLY);
            });
        case HOST_GET_SUTE:
            check_range("HOST_GET_SUTE player", p1 - HOST_SUTE_FLAG, 0, 3);
            return answer_buffer(in, p2, SUTE_INTS, sound_sute);
        case HOST_GET_DORA:
            return answer_buffer(in, p1, DORA_INTS, sound_dora);
        case HOST_GET_MACHI:
            if (p1 != 0) {
                Entries hand;
                read_buffer(hand, p1, TEHAI_INTS);
            }
            return answer_buffer(in, p2, MACHI_INTS,
                                 [](FuzzBytes& b, Entries& e, std::int32_t&, int) { sound_machi(b, e); });
        case HOST_GET_SCORE:
            check_range("HOST_GET_SCORE player", p1, 0, 3);
            return answer_value(
                in, [](std::uint8_t b) { return SOUND_SCORE_BASE + static_cast<std::int8_t>(b) * SOUND_SCORE_STEP; });
        case HOST_GET_REPEAT_COUNT:
        case HOST_GET_DEPOSITS:
            return answer_value(in, [](std::uint8_t b) { return static_cast<std::int32_t>(b % SOUND_SMALL_SPAN); });
        case HOST_CAN_WIN:
            check_range("HOST_CAN_WIN tile", p2, 0, TILE_KINDS - 1);
            return answer_value(in, [](std::uint8_t b) { return static_cast<std::int32_t>(b & 1); });
        case HOST_CAN_ABORT_NINE:
            return answer_value(in, [](std::uint8_t b) { return static_cast<std::int32_t>(b & 1); });
        case HOST_GET_YAMA_LEFT:
            return answer_value(in, [](std::uint8_t b) { return static_cast<std::int32_t>(b % SOUND_YAMA_SPAN); });
        case HOST_GET_SEEN_COUNT:
            check_range("HOST_GET_SEEN_COUNT tile", p1, 0, TILE_KINDS - 1);
            return answer_value(in, [](std::uint8_t b) { return static_cast<std::int32_t>(b % SOUND_SEEN_SPAN); });
        case HOST_SAY:
            check_line(p1);
            return answer_value(in, [](std::uint8_t) { return 0; });
        default:
            fuzz_fail("request code the module never sends", code);
    }
}
