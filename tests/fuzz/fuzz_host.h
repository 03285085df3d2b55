// The fuzzed host: a callback whose answers and buffer contents come from the fuzz input and
// that checks every request the module makes against the callback's documented shape.
#pragma once

#include <cstdint>

#include "plugin/interface.h"
#include "tests/fuzz/fuzz_bytes.h"

// What the callback reads its answers from, and the instance whose message is being handled
// (the module must pass exactly that one); the fuzzer sets both around each message.
struct FuzzHostState {
    FuzzBytes* in;
    MjWord instance;
};
extern FuzzHostState g_fuzz_host;

MjWord ORVEK_STDCALL fuzz_host_callback(MjWord instance, MjWord code, MjWord p1, MjWord p2);

// Reports a broken expectation on stderr and aborts, so that the fuzzer keeps the input.
[[noreturn]] void fuzz_fail(const char* what, long long value);
