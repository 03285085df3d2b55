// Peak stack of one engine call, measured on a painted stack of the tool's own.
#pragma once

#include <cstddef>

constexpr std::size_t PROBE_STACK_BYTES = std::size_t{8} << 20;  // far above what a decision needs

// Runs `work(arg)` on a freshly painted private stack (a ucontext of this thread) and answers
// the bytes of that stack that the call touched; 0 when the stack could not be set up.
std::size_t measure_stack(void (*work)(void*), void* arg);
