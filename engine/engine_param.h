// The engine's module-wide tuning record.
#pragma once

#include "common/types.h"

// Load-time values of the tuning record; also the agent's record.
constexpr EngineParam ENGINE_PARAM_DEFAULT = {{0.0, 0.0, 0.05, 0.5, 1.0, 101.0, 6.0, 0.0, 0.0, 0.0, 0.0}};

// Shared by every instance for the life of the module; choose_sute changes
// syanten_slack and score_mode during a call and puts both back.
extern EngineParam g_param;
