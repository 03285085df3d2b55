// A call run on a thread of its own whose stack is small and has a guard region below it.
#pragma once

#include <cstddef>

// The guard region below the small stack. A frame as large as the engine's target log can step
// over a single guard page into whatever is mapped below it; none of the engine's frames is
// larger than this, so an overflow always faults here.
constexpr std::size_t SMALL_STACK_GUARD_BYTES = std::size_t{1} << 20;

// Text named in the report of a fault on the small stack (what the thread is doing); copied,
// cut to a fixed length.
void set_small_stack_note(const char* note);

// Runs `work(arg)` on a new thread with a stack of `stack_bytes` and waits for it. A fault on
// that thread (an overflow runs into the guard region) reports itself with the note on stderr
// and ends the process with SIGSEGV. Answers false when the thread could not be started.
bool run_on_small_stack(std::size_t stack_bytes, void (*work)(void*), void* arg);
