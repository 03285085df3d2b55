// Values shared by every instance for the life of the module.
#include "plugin/module_values.h"

HostCallback g_host = nullptr;
std::int32_t g_round = 0;
std::int32_t g_round_wind = 0;
