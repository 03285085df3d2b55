// Endless solitaire self-play of the engine on random walls, recorded in "log.txt" and "res.txt".
#pragma once

#include "common/types.h"

// Plays hands without end with `param` as the tuning record; never returns.
[[noreturn]] void run_selfplay(EngineParam* param);
