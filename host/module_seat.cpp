// Module loading (dlopen / LoadLibrary), instance memory and timed calls of the export.
#include "host/module_seat.h"

#include <chrono>
#include <cstring>

#include "host/callback.h"
#include "host/text_cp932.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

// Resolves one exported function from a shared library and drives it as table seats. load_module
// must succeed first, since it fills the entry and size from which open_module_seat builds an
// instance and registers host_callback. call_module then passes that instance along with each
// message, and names the table for the callback just before. Seats may share one ModuleLib, but
// each has its own instance memory.
bool load_module(const std::string& path, ModuleLib& lib, std::string& error) {
    lib.handle = nullptr;
    lib.entry = nullptr;
    lib.size = 0;
#if defined(_WIN32)
    HMODULE h = LoadLibraryA(path.c_str());
    if (h == nullptr) {
        error = "cannot load " + path;
        return false;
    }
    FARPROC f = GetProcAddress(h, "MJPInterfaceFunc");
    lib.handle = reinterpret_cast<void*>(h);
    std::memcpy(&lib.entry, &f, sizeof f);
#else
    void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (h == nullptr) {
        const char* why = dlerror();
        error = "cannot load " + path + (why ? std::string(": ") + why : std::string());
        return false;
    }
    void* f = dlsym(h, "MJPInterfaceFunc");
    lib.handle = h;
    // Copying the pointer's bits avoids a cast from object to function pointer, which C++ supports
    // only conditionally. A missing symbol leaves entry null, caught below.
    std::memcpy(&lib.entry, &f, sizeof f);
#endif
    if (lib.entry == nullptr) {
        error = path + " exports no MJPInterfaceFunc";
        return false;
    }
    lib.size = lib.entry(0, MSG_GET_SIZE, 0, 0);
    if (lib.size <= 0 || lib.size > INSTANCE_SIZE_MAX) {
        error = path + " answers an instance size of " + std::to_string(static_cast<long long>(lib.size));
        return false;
    }
    const MjWord name = lib.entry(0, MSG_GET_NAME, 0, 0);
    lib.name =
        name != 0 && name != -1 ? cp932_to_utf8(reinterpret_cast<const char*>(name), NAME_MAX_BYTES) : std::string();
    return true;
}

void open_module_seat(ModuleLib& lib, ModuleSeat& seat, CallTimes* times) {
    seat.lib = &lib;
    seat.times = times;
    const std::size_t bytes = static_cast<std::size_t>(lib.size);
    // Rounds up to whole 8-byte words: 13 bytes give (13 + 7) / 8 = 2 words, so the fill covers 16
    // bytes.
    seat.memory.assign((bytes + 7) / 8, 0);
    std::memset(seat.memory.data(), INSTANCE_FILL, seat.memory.size() * 8);
    // The instance is the buffer's own address, so memory must not be resized after this.
    seat.instance = reinterpret_cast<MjWord>(seat.memory.data());
    lib.entry(seat.instance, MSG_SET_HOST, 0, reinterpret_cast<MjWord>(&host_callback));
}

void seat_module_everywhere(Table& t, ModuleLib& lib, ModuleSeat (&seats)[SEATS]) {
    for (int s = 0; s < SEATS; ++s) {
        t.kind[s] = SeatKind::Module;
        open_module_seat(lib, seats[s], nullptr);
        // The table keeps a bare pointer, so seats and lib must outlive its use of them.
        t.module[s] = &seats[s];
    }
}

MjWord call_module(Table& t, int seat, MjWord message, MjWord p1, MjWord p2) {
    ModuleSeat* m = t.module[seat];
    if (m == nullptr) return 0;
    set_callback_table(&t);
    const auto start = std::chrono::steady_clock::now();
    const MjWord answer = m->lib->entry(m->instance, message, p1, p2);
    const auto stop = std::chrono::steady_clock::now();
    const double us = std::chrono::duration<double, std::micro>(stop - start).count();
    if (m->times != nullptr) {
        // Own-turn and action calls land here too, so the lists overlap.
        m->times->all.push_back(us);
        if (message == MSG_OWN_TURN) m->times->own_turn.push_back(us);
        if (message == MSG_ACTION) m->times->action.push_back(us);
    }
    return answer;
}
