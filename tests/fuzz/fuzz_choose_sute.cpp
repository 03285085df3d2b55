// Fuzz target of the engine entry: choose_sute on well-formed hands (sorted concealed tiles,
// legal melds, counts a real game can produce, any turn and horizon, with and without a
// safety valuation, own draws and offered tiles). Every call must return one of the
// documented answers, change nothing but reach_turn and engine_byte, and leave the tuning
// record as loaded.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/choose_sute.h"
#include "engine/engine_param.h"
#include "tests/fuzz/engine_input.h"
#include "tests/fuzz/fuzz_workdir.h"

namespace {

[[noreturn]] void fail(const char* what, int value) {
    std::fprintf(stderr, "choose_sute check failed: %s (%d)\n", what, value);
    std::abort();
}

bool is_tile_code(int v) { return v >= HAI_CODE_MIN && v <= HAI_CODE_MAX && v % 10 != 0; }

bool in_concealed(const Haipai& h, int code) {
    const int n = HP_TILE_SLOTS - 3 * h[HP_MELD_COUNT];
    for (int i = 1; i <= n; ++i)
        if (h[i] == code) return true;
    return false;
}

// The documented forms: on an own draw SUTE_WIN, SUTE_NONE or a concealed tile; on an offered
// tile SUTE_WIN, the offered tile (no call) or a call kind 1..4 times CALL_BASE plus a concealed
// tile other than the offered one.
void check_answer(const EngineCase& c, int v) {
    if (v == SUTE_WIN) return;
    if (!c.offered) {
        if (v == SUTE_NONE) return;
        if (!is_tile_code(v) || !in_concealed(c.haipai, v)) fail("own-draw answer", v);
        return;
    }
    if (v == c.last_hai) return;
    const int kind = v / CALL_BASE;
    const int code = v % CALL_BASE;
    if (kind < CALLTYPE_CHI_LOW || kind > CALLTYPE_PON || !is_tile_code(code) || code == c.last_hai ||
        !in_concealed(c.haipai, code)) {
        fail("call answer", v);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enter_fuzz_workdir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzBytes in{data, size, 0};
    static EngineCase c;
    static EngineCase before;
    decode_engine_case(in, c);
    before = c;

    const int v = choose_sute(c.haipai, c.turn, c.dora, c.mei, c.sute, c.with_safety ? &c.safety : nullptr, c.wall,
                              c.draws, g_param);

    if (std::memcmp(&g_param, &ENGINE_PARAM_DEFAULT, sizeof(EngineParam)) != 0) fail("tuning record changed", v);
    check_answer(before, v);
    for (int i = 0; i < HAIPAI_SIZE; ++i) {
        if (i == HP_REACH_TURN || i == HP_ENGINE_BYTE) continue;
        if (c.haipai[i] != before.haipai[i]) fail("hand record byte changed", i);
    }
    const int reach = c.haipai[HP_REACH_TURN];
    if (reach != before.haipai[HP_REACH_TURN] && reach != c.turn) fail("reach_turn", reach);
    if (c.haipai[HP_ENGINE_BYTE] < 0 || c.haipai[HP_ENGINE_BYTE] > SYANTEN_RETRY) {
        fail("engine_byte", c.haipai[HP_ENGINE_BYTE]);
    }
    if (std::memcmp(&c.sute, &before.sute, sizeof c.sute) != 0) fail("discard table changed", v);
    if (std::memcmp(&c.dora, &before.dora, sizeof c.dora) != 0 || std::memcmp(&c.mei, &before.mei, sizeof c.mei) != 0 ||
        std::memcmp(&c.safety, &before.safety, sizeof c.safety) != 0) {
        fail("read-only table changed", v);
    }
    return 0;
}
