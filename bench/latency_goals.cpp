// Per-class latency statistics and the goal lines of orvek-latency.
#include "bench/latency_goals.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

// Turns one cost per position into a table by class and a list of goal verdicts. A single pass
// over the positions files each cost under its class name and also into the pools the goals are
// judged on, which overlap. The classes are then put in report order and printed, and each pool is
// reduced to one percentile or maximum and compared with its limit. Times are kept in full because
// percentiles need every sample, while counts and stack need only sums or maxima.
struct ClassStats {
    std::vector<double> ms;
    long calc_prob_sum = 0, calc_prob_max = 0;
    long targets_sum = 0, targets_max = 0;
    std::size_t stack_max = 0;
};

// Own draws at 0..2 shanten, of either corpus.
bool is_near_own(const BenchPosition& p) { return p.kind != CORPUS_KIND_CLAIM && p.syanten >= 0 && p.syanten <= 2; }
// Complete hands (-1) and hands at 4 or more shanten are in neither the near nor the far pool;
// they count only towards the worst-case goal.
bool is_far_own(const BenchPosition& p) { return p.kind != CORPUS_KIND_CLAIM && p.syanten == 3; }

// Report order: corpus (b) first, then the game positions by shanten, the claims last.
int class_rank(const std::string& name) {
    // The trailing space is part of the prefix, so only a corpus name followed by its shanten part
    // matches.
    if (name.compare(0, 2, "b ") == 0) return 0;
    if (name.compare(0, 4, "own ") == 0) return 1;
    return 2;
}

const char* verdict(bool met) { return met ? "met" : "MISSED"; }

void print_goal(const char* what, double limit, const std::vector<double>& ms, double q) {
    // Without this return max_element would be dereferenced on an empty range, and nearest_rank's
    // 0.0 would pass as a met goal.
    if (ms.empty()) {
        std::printf("  %-44s <= %6.1f ms: no positions\n", what, limit);
        return;
    }
    // A q of 100 or more asks for the worst case. The limit itself still counts as met.
    const double v = q >= 100.0 ? *std::max_element(ms.begin(), ms.end()) : nearest_rank(ms, q);
    std::printf("  %-44s <= %6.1f ms: %9.3f ms over %zu  %s\n", what, limit, v, ms.size(), verdict(v <= limit));
}

}  // namespace

std::string latency_class(const BenchPosition& p) {
    // Tested first, so claims share one class whatever their shanten.
    if (p.kind == CORPUS_KIND_CLAIM) return "claim";
    const std::string base = p.kind == CORPUS_KIND_RANDOM ? "b" : "own";
    if (p.syanten >= 4) return base + " s4+";
    return base + " s" + std::to_string(p.syanten);
}

// Takes a copy on purpose: sorting must not reorder the caller's samples.
double nearest_rank(std::vector<double> values, double q) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    // Ranks count from 1 and round up, so the result is a measured value, never an interpolated
    // one. For 7 values and q = 90, 6.3 becomes rank 7, the largest.
    std::size_t rank = static_cast<std::size_t>(std::ceil(q / 100.0 * static_cast<double>(values.size())));
    if (rank < 1) rank = 1;
    if (rank > values.size()) rank = values.size();
    return values[rank - 1];
}

// costs[i] must belong to positions[i], so costs needs at least as many entries.
void print_latency_report(const std::vector<BenchPosition>& positions, const std::vector<PositionCost>& costs,
                          bool with_stack, bool with_targets) {
    std::map<std::string, ClassStats> classes;
    std::vector<double> near_own, far_own, claims, all;
    std::size_t stack_max = 0;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const PositionCost& c = costs[i];
        // Indexing creates a class on its first position, so no class is empty and the mean and
        // maximum below are well defined.
        ClassStats& s = classes[latency_class(positions[i])];
        s.ms.push_back(c.ms);
        s.calc_prob_sum += c.calc_prob;
        s.calc_prob_max = std::max(s.calc_prob_max, c.calc_prob);
        s.targets_sum += c.targets;
        s.targets_max = std::max(s.targets_max, c.targets);
        s.stack_max = std::max(s.stack_max, c.stack_bytes);
        stack_max = std::max(stack_max, c.stack_bytes);
        all.push_back(c.ms);
        if (is_near_own(positions[i])) near_own.push_back(c.ms);
        if (is_far_own(positions[i])) far_own.push_back(c.ms);
        if (positions[i].kind == CORPUS_KIND_CLAIM) claims.push_back(c.ms);
    }
    std::vector<std::string> names;
    for (const auto& kv : classes) names.push_back(kv.first);
    // Stability keeps the map's alphabetical order within a rank, which puts "own s-1" before "own
    // s0" and "own s4+" last of its group.
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return class_rank(a) < class_rank(b); });

    std::printf("Time per choose_sute call, single thread, ms (nearest-rank percentiles)\n");
    std::printf("%-9s %5s %9s %9s %9s %9s  %8s %7s  %8s %7s  %8s\n", "class", "n", "median", "p90", "p99", "max",
                "calcprob", "max", "targets", "max", "stack KB");
    for (const std::string& name : names) {
        const ClassStats& s = classes[name];
        const double n = static_cast<double>(s.ms.size());
        char targets[32] = "-", targets_max[32] = "-", stack[32] = "-";
        if (with_targets) {
            std::snprintf(targets, sizeof targets, "%.0f", static_cast<double>(s.targets_sum) / n);
            std::snprintf(targets_max, sizeof targets_max, "%ld", s.targets_max);
        }
        // Rounds down for display, while the goal below rounds up: a peak of 491521 bytes shows as
        // 480 here but is judged as 481 KB and misses.
        if (with_stack) std::snprintf(stack, sizeof stack, "%zu", s.stack_max / 1024);
        std::printf("%-9s %5zu %9.3f %9.3f %9.3f %9.3f  %8.0f %7ld  %8s %7s  %8s\n", name.c_str(), s.ms.size(),
                    nearest_rank(s.ms, 50.0), nearest_rank(s.ms, 90.0), nearest_rank(s.ms, 99.0),
                    *std::max_element(s.ms.begin(), s.ms.end()), static_cast<double>(s.calc_prob_sum) / n,
                    s.calc_prob_max, targets, targets_max, stack);
    }
    std::printf(
        "calcprob and targets: mean and largest count per decision (targets: records counted into the "
        "target logs)\n");
    std::printf("\nGoals:\n");
    print_goal("own draw, 0-2 shanten, 90th percentile", GOAL_OWN_NEAR_P90_MS, near_own, 90.0);
    print_goal("own draw, 3 shanten, 90th percentile", GOAL_OWN_FAR_P90_MS, far_own, 90.0);
    print_goal("any decision, worst case", GOAL_WORST_MS, all, 100.0);
    print_goal("claim decision, 99th percentile", GOAL_CLAIM_P99_MS, claims, 99.0);
    if (with_stack) {
        const std::size_t peak_kb = (stack_max + 1023) / 1024;
        std::printf("  %-44s <= %6zu KB: %9zu KB over %zu  %s\n", "peak stack of one decision", GOAL_STACK_KB, peak_kb,
                    positions.size(), verdict(peak_kb <= GOAL_STACK_KB));
    }
}
