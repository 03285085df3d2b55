// Module seats: loading a module by path, sizing and filling its instances, timed calls.
#pragma once

#include <string>
#include <vector>

#include "host/table.h"
#include "plugin/interface.h"

using ModuleEntry = MjWord(ORVEK_STDCALL*)(MjWord instance, MjWord message, MjWord p1, MjWord p2);

constexpr MjWord INSTANCE_SIZE_MAX = 1 << 20;  // refused above this
constexpr unsigned char INSTANCE_FILL = 0xA5;  // non-zero pattern of fresh instances
constexpr std::size_t NAME_MAX_BYTES = 64;

struct ModuleLib {
    void* handle;
    ModuleEntry entry;
    MjWord size;       // MSG_GET_SIZE
    std::string name;  // MSG_GET_NAME, in UTF-8
};

// Durations of module calls in microseconds.
struct CallTimes {
    std::vector<double> all;
    std::vector<double> own_turn;
    std::vector<double> action;
};

struct ModuleSeat {
    ModuleLib* lib;
    std::vector<unsigned long long> memory;  // the instance, 8-byte aligned
    MjWord instance;
    CallTimes* times;
};

// Loads the library and resolves MJPInterfaceFunc by name; asks size and name.
bool load_module(const std::string& path, ModuleLib& lib, std::string& error);
// Allocates the instance (lib.size bytes of INSTANCE_FILL) and sends MSG_SET_HOST.
void open_module_seat(ModuleLib& lib, ModuleSeat& seat, CallTimes* times);
// Every seat of the table a module seat of `lib`, each with an instance of its own (untimed).
void seat_module_everywhere(Table& t, ModuleLib& lib, ModuleSeat (&seats)[SEATS]);
// One timed call of the export for the seat, with the table as the callback's context.
MjWord call_module(Table& t, int seat, MjWord message, MjWord p1, MjWord p2);
