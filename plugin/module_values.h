// Values shared by every instance for the life of the module (the tuning record g_param
// lives with the engine, engine/engine_param.h).
#pragma once

#include <cstdint>

#include "plugin/interface.h"

// The host's callback, stored by MSG_SET_HOST; null until then.
extern HostCallback g_host;
// Round number of the last MSG_ROUND_START (0 = the first round) and g_round / 4.
extern std::int32_t g_round;
extern std::int32_t g_round_wind;

// The display name: four full-width characters in Shift-JIS and a NUL.
constexpr int DISPLAY_NAME_SIZE = 9;
extern const char g_name[DISPLAY_NAME_SIZE];
