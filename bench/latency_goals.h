// Latency report: per-class statistics of the measured decisions and the check against the goals.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "bench/corpus_io.h"

// Goals per choose_sute call, single thread, in milliseconds.
constexpr double GOAL_OWN_NEAR_P90_MS = 3.0;  // own draw, 0 to 2 shanten, 90th percentile
constexpr double GOAL_OWN_FAR_P90_MS = 30.0;  // own draw, 3 shanten, 90th percentile
constexpr double GOAL_WORST_MS = 250.0;       // any decision of either corpus
constexpr double GOAL_CLAIM_P99_MS = 10.0;    // claim decision, 99th percentile
constexpr std::size_t GOAL_STACK_KB = 480;    // peak stack of any one decision (a host thread may give 512 KB)

// What one decision cost.
struct PositionCost {
    double ms;
    long calc_prob;
    long targets;
    std::size_t stack_bytes;
};

// The class of a position in the report: "b s0".."b s3", "own s-1".."own s3", "own s4+", "claim".
std::string latency_class(const BenchPosition& p);

// The nearest-rank percentile q (0 < q <= 100) of the values; 0.0 when there are none.
double nearest_rank(std::vector<double> values, double q);

// Prints the table by class and the goal lines.
void print_latency_report(const std::vector<BenchPosition>& positions, const std::vector<PositionCost>& costs,
                          bool with_stack, bool with_targets);
