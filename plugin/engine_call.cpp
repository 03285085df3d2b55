// The engine's decision entry as the handlers reach it.
#include "plugin/engine_call.h"

#include "engine/choose_sute.h"

ChooseSuteFn g_choose_sute = &choose_sute;
