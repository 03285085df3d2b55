// The module-wide tuning record.
#include "engine/engine_param.h"

EngineParam g_param = ENGINE_PARAM_DEFAULT;
