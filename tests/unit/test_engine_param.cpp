// Tuning record: the load-time values of the module-wide record, slot by slot.
#include <gtest/gtest.h>

#include "engine/engine_param.h"

namespace {

TEST(EngineParam, LoadTimeValues) {
    const struct {
        int slot;
        double value;
    } cases[] = {
        {0, 0.0},
        {EP_SYANTEN_SLACK, 0.0},
        {EP_KEEP_RATIO, 0.05},
        {EP_SQUARE_WEIGHT, 0.5},
        {EP_MIN_HAN, 1.0},
        {EP_MIN_POINT, 101.0},
        {EP_MAX_NEED, 6.0},
        {EP_SCORE_MODE, SCORE_MODE_DEFAULT},
        {8, 0.0},
        {9, 0.0},
        {10, 0.0},
    };
    for (const auto& c : cases) EXPECT_EQ(g_param[c.slot], c.value) << "slot " << c.slot;
}

}  // namespace
