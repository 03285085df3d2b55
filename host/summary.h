// The JSON summary of a run: per seat kind, results, reply checks and module call times.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "host/module_seat.h"
#include "host/table.h"

struct TimeFigures {
    std::size_t count;
    double median;  // microseconds
    double p99;     // nearest rank
    double max;
};

// Count, median, 99th percentile (nearest rank) and maximum of the durations.
TimeFigures time_figures(std::vector<double> us);

struct RunSummary {
    int games;
    std::uint32_t seed;
    long long rounds;
    SeatKind kind[SEATS];
    SeatStats stats[SEATS];
    std::string module_path;
    std::string module_name;
    const CallTimes* times;  // null without a module seat
};

void write_summary(std::FILE* out, const RunSummary& s);
