// The host callback: answers every request of a module instance from the table's state.
#pragma once

#include "host/table.h"
#include "plugin/interface.h"

constexpr std::size_t SAY_MAX_BYTES = 512;  // longest talk line read

// The table the callback answers for (set before each module call).
void set_callback_table(Table* t);
MjWord ORVEK_STDCALL host_callback(MjWord instance, MjWord code, MjWord p1, MjWord p2);
// The answer to one request of the seat, as host_callback gives it.
MjWord answer_request(Table& t, int seat, MjWord code, MjWord p1, MjWord p2);
