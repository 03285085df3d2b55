// One built-in claim position put to the engine, with its advice and the time taken.
#pragma once

#include "common/types.h"

// The records of the built-in position, as the position test builds them.
struct PositionRecords {
    EngineParam param;
    CompRecord comp;
    Haipai haipai;
    DoraList dora;
    MeiTable mei;
    SuteTable sute;
};

void build_position(PositionRecords& records);

// Decides the built-in position, prints the advice and the timing line, and answers the
// engine's answer (0 on the branch of a 13-tile hand, where the engine gives no answer).
int run_position_test();
