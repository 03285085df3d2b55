// Win test: every decomposition of a 14-tile hand, scored under the current scoring mode.
#pragma once

#include "common/types.h"

// Fills `point` as the WinResult record and answers it. Reads min_han and score_mode of `param`.
WinResult& eval_win(WinResult& point, const Haipai& haipai, const DoraList& dora, const EngineParam& param);
