// Windows check of the module's stack: the peak stack of the export's calls in one seeded four-module game.
//
// A call must fit in the 512 KB of stack that a host thread may have, less a margin (480 KB). Under
// wine every thread gets at least 1 MB whatever it asks for, so a thread with a small stack proves
// nothing here. The check measures instead: a thread with a large reserve paints the stack below
// its frame, plays the game from that frame through the export, and finds the deepest byte that
// no longer holds the paint.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "host/log.h"
#include "host/module_seat.h"
#include "host/rules_game.h"
// After the project's headers: windows.h defines macros (EVENT_MAX) that are names there.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {

constexpr std::size_t STACK_LIMIT_BYTES = 480 * 1024;  // what one call of the export may use
// Far above the limit, so that a deeper call is measured rather than overflowing.
constexpr SIZE_T THREAD_RESERVE_BYTES = SIZE_T{4} << 20;
constexpr std::size_t PAINT_BYTES = std::size_t{3} << 20;  // painted below the frame that plays the game
constexpr unsigned char PAINT = 0x5A;
constexpr std::uint32_t GAME_SEED = 5;

// The export as the DLL has it; the host calls it through measured_entry.
ModuleEntry g_real_entry = nullptr;
// The highest frame from which the host entered the export: every call's own frames lie below it.
std::uintptr_t g_entry_top = 0;
long g_decisions = 0;

__attribute__((noinline)) MjWord ORVEK_STDCALL measured_entry(MjWord instance, MjWord message, MjWord p1, MjWord p2) {
    const std::uintptr_t frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    if (frame > g_entry_top) g_entry_top = frame;
    if (message == MSG_OWN_TURN || message == MSG_ACTION) ++g_decisions;
    return g_real_entry(instance, message, p1, p2);
}

struct GameRun {
    ModuleLib* lib;
    int rounds;
    std::uintptr_t paint_low;  // lowest painted byte
    std::uintptr_t paint_top;  // one past the highest painted byte: where the game's frames begin
    std::uintptr_t deepest;    // lowest byte that lost the paint
};

// Paints PAINT_BYTES just below the caller's frame and answers where they begin. The local array
// is the painted region: the compiler's stack probe touches its pages from the top down before
// the fill, so Windows commits them one guard page after another.
__attribute__((noinline)) void paint_below(GameRun& run) {
    unsigned char area[PAINT_BYTES];
    std::memset(area, PAINT, sizeof area);
    __asm__ volatile("" : : "r"(area) : "memory");  // the fill is kept though nothing reads it here
    run.paint_low = reinterpret_cast<std::uintptr_t>(area);
    run.paint_top = run.paint_low + sizeof area;
}

__attribute__((noinline)) void play_measured_game(GameRun& run) {
    HostLog log{nullptr};
    std::unique_ptr<Table> t(new Table{});
    t->log = &log;
    ModuleSeat seats[SEATS];
    seat_module_everywhere(*t, *run.lib, seats);
    GameOutcome out{};
    play_game(*t, GAME_SEED, 1, out);
    run.rounds = out.rounds;
}

// The painted region is no longer in use by anyone: read it as plain memory, from the bottom up.
std::uintptr_t deepest_write(std::uintptr_t low, std::uintptr_t top) {
    const volatile unsigned char* p = reinterpret_cast<const volatile unsigned char*>(low);
    const std::size_t n = top - low;
    std::size_t i = 0;
    while (i < n && p[i] == PAINT) ++i;
    return low + i;
}

DWORD WINAPI game_thread(void* arg) {
    GameRun& run = *static_cast<GameRun*>(arg);
    paint_below(run);
    play_measured_game(run);
    run.deepest = deepest_write(run.paint_low, run.paint_top);
    return 0;
}

double kb(std::size_t bytes) { return static_cast<double>(bytes) / 1024.0; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvek-win32-stack <Orvek.dll>\n");
        return 2;
    }
    ModuleLib lib{};
    std::string error;
    if (!load_module(argv[1], lib, error)) {
        std::printf("FAILED: %s\n", error.c_str());
        return 1;
    }
    g_real_entry = lib.entry;
    lib.entry = &measured_entry;

    GameRun run{&lib, 0, 0, 0, 0};
    // The engine's decision trace goes to the null device.
    std::fflush(stdout);
    const int saved = _dup(_fileno(stdout));
    const int null_fd = _open("NUL", _O_WRONLY);
    if (saved >= 0 && null_fd >= 0) _dup2(null_fd, _fileno(stdout));
    if (null_fd >= 0) _close(null_fd);
    HANDLE thread =
        CreateThread(nullptr, THREAD_RESERVE_BYTES, game_thread, &run, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (thread != nullptr) {
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
    }
    std::fflush(stdout);
    if (saved >= 0) {
        _dup2(saved, _fileno(stdout));
        _close(saved);
    }
    if (thread == nullptr) {
        std::printf("FAILED: no thread with a %lu-byte stack reserve, error %lu\n",
                    static_cast<unsigned long>(THREAD_RESERVE_BYTES), GetLastError());
        return 1;
    }
    if (run.rounds <= 0 || g_decisions == 0 || g_entry_top == 0) {
        std::printf("FAILED: the game made no decisions to measure (%d rounds, %ld decisions)\n", run.rounds,
                    g_decisions);
        return 1;
    }
    std::printf("seed %u, four module seats: %d rounds, %ld decisions through MJPInterfaceFunc\n",
                static_cast<unsigned>(GAME_SEED), run.rounds, g_decisions);
    if (run.deepest == run.paint_low) {
        std::printf("FAILED: the game's stack reached below the %.0f KB painted region\n", kb(PAINT_BYTES));
        return 1;
    }
    if (g_entry_top <= run.deepest || g_entry_top > run.paint_top) {
        std::printf("FAILED: the export was entered outside the painted region\n");
        return 1;
    }
    const std::size_t call_bytes = g_entry_top - run.deepest;
    const std::size_t game_bytes = run.paint_top - run.deepest;
    std::printf("peak stack of one call of the export: %.1f KB (%zu bytes), limit %.1f KB (%zu bytes)\n",
                kb(call_bytes), call_bytes, kb(STACK_LIMIT_BYTES), STACK_LIMIT_BYTES);
    std::printf("peak stack of the whole game, the host's frames included: %.1f KB\n", kb(game_bytes));
    if (call_bytes > STACK_LIMIT_BYTES) {
        std::printf("FAILED: a call of the export needs %.1f KB of stack, more than the %.1f KB limit\n",
                    kb(call_bytes), kb(STACK_LIMIT_BYTES));
        return 1;
    }
    return 0;
}
