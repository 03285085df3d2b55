// orvek-latency: time per choose_sute call by corpus class, with call counts and peak stack.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/call_counters.h"
#include "bench/latency_goals.h"
#include "bench/quiet_stdout.h"
#include "bench/run_position.h"
#include "bench/stack_probe.h"
#include "bench/work_dir.h"

namespace {

// Runs the chosen corpus positions through the engine and reports what each decision cost. Options
// are parsed first, then the positions are loaded, timed with stdout silenced, and optionally run
// again to measure stack use. Costs are stored at the same index as their position, which the
// report and the slowest list rely on. Stdout must be restored before either is printed.
struct Options {
    int repeat = 1;     // runs per position; the fastest counts
    bool stack = true;  // second pass on a painted stack
    int slowest = 0;    // list this many of the slowest positions
    std::vector<std::string> files;
};

void usage() {
    std::fprintf(stderr,
                 "usage: orvek-latency [--repeat N] [--no-stack] [--slowest K] [corpus file ...]\n"
                 "  Without files, every *.txt of %s.\n"
                 "  --repeat N   run every position N times and keep its fastest time (default 1)\n"
                 "  --no-stack   skip the peak-stack pass\n"
                 "  --slowest K  list the K slowest positions\n",
                 ORVEK_CORPUS_DIR);
}

bool parse_options(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // A flag given last without its value fails this test and is refused by the '-' branch
        // below.
        if (a == "--repeat" && i + 1 < argc) {
            // atoi gives 0 for text that is not a number, so the range check refuses that as well.
            o.repeat = std::atoi(argv[++i]);
            if (o.repeat < 1) return false;
        } else if (a == "--slowest" && i + 1 < argc) {
            o.slowest = std::atoi(argv[++i]);
        } else if (a == "--no-stack") {
            o.stack = false;
        } else if (!a.empty() && a[0] == '-') {
            return false;
        } else {
            o.files.push_back(absolute_path(a));
        }
    }
    return true;
}

// Adapts decide_position to the void* callback of measure_stack. The const cast away at the call
// is put back here, so the position is only read.
void decide_for_probe(void* arg) { decide_position(*static_cast<const BenchPosition*>(arg)); }

// Times every position once per repeat, keeping its fastest run and its call counts.
void measure_positions(const std::vector<BenchPosition>& positions, const Options& o,
                       std::vector<PositionCost>& costs) {
    // Zeroes every cost, so stack_bytes stays 0 when the stack pass is skipped.
    costs.assign(positions.size(), PositionCost{});
    // The repeat loop is outermost, so runs of one position are spread across the session and a
    // brief disturbance is less likely to slow all of them.
    for (int r = 0; r < o.repeat; ++r)
        for (std::size_t i = 0; i < positions.size(); ++i) {
            // Cleared before the clock starts, so the counts cover one decision and the reset is
            // not timed.
            g_call_counters = CallCounters{0, 0, 0};
            const auto t0 = std::chrono::steady_clock::now();
            decide_position(positions[i]);
            const auto t1 = std::chrono::steady_clock::now();
            const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
            PositionCost& c = costs[i];
            // The first run has to be stored unconditionally, as no time is below the initial 0.
            // Runs of 5.2, 4.8 and 5.0 ms leave 4.8.
            if (r == 0 || ms < c.ms) c.ms = ms;
            // Overwritten on each repeat, so the last run's counts remain.
            c.calc_prob = g_call_counters.calc_prob;
            c.targets = g_call_counters.targets_logged;
        }
    // A pass of its own after all timing, which keeps the cost of probing the stack out of the
    // times.
    if (o.stack)
        for (std::size_t i = 0; i < positions.size(); ++i)
            costs[i].stack_bytes = measure_stack(decide_for_probe, const_cast<BenchPosition*>(&positions[i]));
}

void print_slowest(const std::vector<BenchPosition>& positions, const std::vector<PositionCost>& costs, int k) {
    std::vector<std::size_t> order(positions.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorts indices rather than costs, so each time can still be matched to its position.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return costs[a].ms > costs[b].ms; });
    std::printf("\nSlowest positions:\n");
    // Stops at the corpus size when k is larger.
    for (int j = 0; j < k && j < static_cast<int>(order.size()); ++j) {
        const std::size_t i = order[j];
        std::printf("  %9.3f ms  %-24s %s s%d  calc_prob %ld\n", costs[i].ms, positions[i].origin.c_str(),
                    positions[i].kind.c_str(), positions[i].syanten, costs[i].calc_prob);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse_options(argc, argv, o)) {
        usage();
        return 2;
    }
    BenchRun run;
    if (!start_bench_run(o.files, run)) return 1;
    // Refers into run, which must therefore outlive the reports below.
    const std::vector<BenchPosition>& positions = run.positions;
    std::vector<PositionCost> costs;
    const int saved = silence_stdout();
    measure_positions(positions, o, costs);
    restore_stdout(saved);
    finish_bench_run(run);

    print_latency_report(positions, costs, o.stack, counts_targets());
    if (o.slowest > 0) print_slowest(positions, costs, o.slowest);
    return 0;
}
