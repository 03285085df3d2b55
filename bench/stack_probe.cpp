// Stack painting: fill a private stack with a pattern, run the call on it, find the deepest write.
#include "bench/stack_probe.h"

#include <ucontext.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr unsigned char STACK_PAINT = 0xA5;

struct ProbeCall {
    void (*work)(void*);
    void* arg;
};

ProbeCall g_probe_call;

void probe_entry() { g_probe_call.work(g_probe_call.arg); }

}  // namespace

std::size_t measure_stack(void (*work)(void*), void* arg) {
    static std::vector<unsigned char> stack(PROBE_STACK_BYTES);
    static std::size_t dirty_from = 0;  // the paint below this byte is still intact
    std::memset(stack.data() + dirty_from, STACK_PAINT, stack.size() - dirty_from);
    ucontext_t caller, callee;
    if (getcontext(&callee) != 0) return 0;
    callee.uc_stack.ss_sp = stack.data();
    callee.uc_stack.ss_size = stack.size();
    callee.uc_link = &caller;
    g_probe_call = ProbeCall{work, arg};
    makecontext(&callee, probe_entry, 0);
    if (swapcontext(&caller, &callee) != 0) return 0;
    // The stack grows down: the lowest byte that no longer holds the paint marks the peak.
    std::size_t low = 0;
    while (low < stack.size() && stack[low] == STACK_PAINT) ++low;
    dirty_from = low;
    return stack.size() - low;
}
