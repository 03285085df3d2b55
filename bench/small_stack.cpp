// Small-stack thread: pthread attributes, a guard region and a fault report on an alternate signal stack.
#include "bench/small_stack.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace {

constexpr std::size_t NOTE_BYTES = 256;

char g_note[NOTE_BYTES];
std::size_t g_stack_kb = 0;

struct SmallStackCall {
    void (*work)(void*);
    void* arg;
};

void write_text(const char* s) {
    std::size_t n = std::strlen(s);
    while (n > 0) {
        const ssize_t w = write(STDERR_FILENO, s, n);
        if (w <= 0) return;
        s += w;
        n -= static_cast<std::size_t>(w);
    }
}

// Runs on the thread's alternate signal stack, since its own stack is the one that overflowed.
// Only async-signal-safe calls: it reports, then lets SIGSEGV end the process as it would have.
void on_fault(int sig) {
    char kb[24];
    int i = static_cast<int>(sizeof kb) - 1;
    kb[i] = '\0';
    std::size_t v = g_stack_kb;
    do {
        kb[--i] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0 && i > 0);
    write_text("fault (SIGSEGV: the stack overflowed?) on the thread with a ");
    write_text(kb + i);
    write_text(" KB stack, while: ");
    write_text(g_note);
    write_text("\n");
    signal(sig, SIG_DFL);
    raise(sig);
}

void* small_stack_entry(void* p) {
    const SmallStackCall* call = static_cast<const SmallStackCall*>(p);
    // The fault handler needs a stack of its own.
    std::vector<char> alt(static_cast<std::size_t>(SIGSTKSZ) * 4);
    stack_t ss{};
    ss.ss_sp = alt.data();
    ss.ss_size = alt.size();
    stack_t previous{};
    const bool have_alt = sigaltstack(&ss, &previous) == 0;
    call->work(call->arg);
    if (have_alt) sigaltstack(&previous, nullptr);
    return nullptr;
}

}  // namespace

void set_small_stack_note(const char* note) {
    std::strncpy(g_note, note, NOTE_BYTES - 1);
    g_note[NOTE_BYTES - 1] = '\0';
}

bool run_on_small_stack(std::size_t stack_bytes, void (*work)(void*), void* arg) {
    g_stack_kb = stack_bytes / 1024;
    struct sigaction sa {};
    sa.sa_handler = on_fault;
    sa.sa_flags = SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    struct sigaction old_segv {};
    if (sigaction(SIGSEGV, &sa, &old_segv) != 0) return false;

    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) return false;
    bool ok = pthread_attr_setstacksize(&attr, stack_bytes) == 0 &&
              pthread_attr_setguardsize(&attr, SMALL_STACK_GUARD_BYTES) == 0;
    SmallStackCall call{work, arg};
    pthread_t thread;
    ok = ok && pthread_create(&thread, &attr, small_stack_entry, &call) == 0;
    pthread_attr_destroy(&attr);
    if (ok) ok = pthread_join(thread, nullptr) == 0;
    sigaction(SIGSEGV, &old_segv, nullptr);
    return ok;
}
