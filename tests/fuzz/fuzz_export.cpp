// Fuzz target of the export: message sequences of any code and parameters on one to four
// instances whose memory starts filled with a fuzzed pattern, with a host whose every answer
// comes from the input. Every call must return, with an answer of a documented form, and
// leave the tuning record as loaded.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/engine_param.h"
#include "plugin/interface.h"
#include "plugin/module_values.h"
#include "tests/fuzz/export_input.h"
#include "tests/fuzz/fuzz_bytes.h"
#include "tests/fuzz/fuzz_host.h"
#include "tests/fuzz/fuzz_workdir.h"

namespace {

MjWord word_of(const void* p) { return reinterpret_cast<MjWord>(p); }

bool own_turn_reply_ok(MjWord w) {
    if (w == REPLY_TUMO || w == REPLY_ABORT_NINE) return true;
    const MjWord bits = w & ~static_cast<MjWord>(0xFF);
    return (bits == REPLY_SUTE || bits == REPLY_REACH) && (w & 0xFF) <= REPLY_POS_DRAWN;
}

bool action_reply_ok(MjWord w) {
    return w == REPLY_PASS || w == REPLY_RON || w == REPLY_PON || w == REPLY_CHI_LOW || w == REPLY_CHI_HIGH ||
           w == REPLY_CHI_MID;
}

// The answer every message has without a handler of its own; -1 for an unknown code.
MjWord fixed_answer(MjWord message) {
    switch (message) {
        case MSG_SET_HOST:
        case MSG_RESERVED_8:
            return 0;
        case MSG_GET_NAME:
            return word_of(g_name);
        case MSG_GET_SIZE:
            return PLAYER_STATE_SIZE;
        case MSG_RESERVED_12:
            return 1;
        default:
            return -1;
    }
}

void check_answer(bool with_instance, MjWord message, MjWord answer) {
    if (!with_instance) {
        if (answer != fixed_answer(message)) fuzz_fail("answer without an instance", answer);
        return;
    }
    switch (message) {
        case MSG_OWN_TURN:
            if (!own_turn_reply_ok(answer)) fuzz_fail("reply word to MSG_OWN_TURN", answer);
            return;
        case MSG_ACTION:
            if (!action_reply_ok(answer)) fuzz_fail("reply word to MSG_ACTION", answer);
            return;
        case MSG_GAME_START:
        case MSG_ROUND_START:
        case MSG_ROUND_END:
        case MSG_GAME_END:
        case MSG_RESERVED_13:
            if (answer != 0) fuzz_fail("answer of a handler", answer);
            return;
        default:
            if (answer != fixed_answer(message)) fuzz_fail("answer with an instance", answer);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enter_fuzz_workdir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzBytes in{data, size, 0};
    // A module as loaded: no callback, the first round.
    g_host = nullptr;
    g_round = 0;
    g_round_wind = 0;

    const int count = 1 + fuzz_byte(in) % FUZZ_INSTANCES_MAX;
    std::uint8_t* instances[FUZZ_INSTANCES_MAX] = {};
    for (int i = 0; i < count; ++i) {
        // Exactly the size the module asks for, so that any access beyond it is caught.
        instances[i] = static_cast<std::uint8_t*>(std::malloc(PLAYER_STATE_SIZE));
        std::uint8_t pattern[FUZZ_PATTERN_LEN];
        for (auto& b : pattern) b = fuzz_byte(in);
        for (int k = 0; k < PLAYER_STATE_SIZE; ++k) instances[i][k] = pattern[k % FUZZ_PATTERN_LEN];
    }
    if (fuzz_byte(in) & FLAG_CALLBACK_FIRST) {
        MJPInterfaceFunc(0, MSG_SET_HOST, 0, word_of(reinterpret_cast<void*>(fuzz_host_callback)));
    }

    for (int m = 0; m < FUZZ_MESSAGES_MAX && !fuzz_exhausted(in); ++m) {
        const int sel = fuzz_byte(in) % (count + 1);
        const std::uint8_t code_byte = fuzz_byte(in);
        const MjWord message = code_byte >= FUZZ_CODE_RAW ? fuzz_int32(in) : code_byte % FUZZ_CODE_SPAN;
        const MjWord p1 = fuzz_int32(in);
        MjWord p2 = 0;
        std::int32_t* delta = nullptr;
        if (message == MSG_SET_HOST) {
            p2 = fuzz_byte(in) % 2 == 0 ? word_of(reinterpret_cast<void*>(fuzz_host_callback)) : 0;
        } else if (message == MSG_ROUND_END) {
            if (fuzz_byte(in) % 2 == 0) {
                delta = static_cast<std::int32_t*>(std::malloc(sizeof(std::int32_t) * FUZZ_DELTA_COUNT));
                for (int k = 0; k < FUZZ_DELTA_COUNT; ++k) delta[k] = fuzz_int32(in);
                p2 = word_of(delta);
            }
        } else {
            p2 = fuzz_int32(in);
        }
        const MjWord instance = sel == count ? 0 : word_of(instances[sel]);

        g_fuzz_host = FuzzHostState{&in, instance};
        const MjWord answer = MJPInterfaceFunc(instance, message, p1, p2);
        g_fuzz_host = FuzzHostState{nullptr, 0};

        check_answer(instance != 0, message, answer);
        if (std::memcmp(&g_param, &ENGINE_PARAM_DEFAULT, sizeof(EngineParam)) != 0) {
            fuzz_fail("tuning record changed by message", message);
        }
        std::free(delta);
    }

    for (int i = 0; i < count; ++i) std::free(instances[i]);
    return 0;
}
