// Benchmarks of eval_tehai and choose_sute over each class of the corpora.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "bench/alloc_counter.h"
#include "bench/bench_registry.h"
#include "bench/latency_goals.h"
#include "bench/run_position.h"

namespace {

// The positions of one class, in corpus order.
using ClassPositions = std::vector<const BenchPosition*>;

// The table is static because the registered benchmarks hold pointers to its values and run after
// register_decision_benchmarks has returned. A std::map also keeps a value at its address while
// other classes are inserted.
std::map<std::string, ClassPositions>& class_table() {
    static std::map<std::string, ClassPositions> table;
    return table;
}

// One iteration runs every position of the class once; "per_position" is the mean time of one call.
void set_class_counters(benchmark::State& state, const ClassPositions& positions, long allocs) {
    state.counters["allocs"] = static_cast<double>(allocation_count() - allocs);
    state.counters["positions"] = static_cast<double>(positions.size());
    // The library divides positions times iterations by the elapsed time and then inverts it: 300
    // positions in one pass of 0.6 s give 0.002 s per position.
    state.counters["per_position"] =
        benchmark::Counter(static_cast<double>(positions.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_choose_sute(benchmark::State& state, const ClassPositions* positions) {
    const long allocs = allocation_count();
    for (auto _ : state)
        for (const BenchPosition* p : *positions) benchmark::DoNotOptimize(decide_position(*p));
    set_class_counters(state, *positions, allocs);
}

void BM_eval_tehai(benchmark::State& state, const ClassPositions* positions) {
    // One result object serves every call, and it is built before the allocation baseline is read,
    // so its construction is not counted.
    SuteEval out;
    const long allocs = allocation_count();
    for (auto _ : state)
        for (const BenchPosition* p : *positions) {
            evaluate_position(out, *p);
            benchmark::DoNotOptimize(out);
        }
    set_class_counters(state, *positions, allocs);
}

}  // namespace

void register_decision_benchmarks(const std::vector<BenchPosition>& positions) {
    std::map<std::string, ClassPositions>& table = class_table();
    // The table stores addresses of the caller's elements, so the vector must neither grow nor die
    // before the benchmarks have run.
    for (const BenchPosition& p : positions) table[latency_class(p)].push_back(&p);
    for (const auto& kv : table) {
        // A class other than "claim" has its first space turned into an underscore, so "b 2" would
        // become "b_2". "claim" has no space, and the split would give "claim_claim".
        const std::string name = kv.first == "claim" ? kv.first
                                                     : kv.first.substr(0, kv.first.find(' ')) + "_" +
                                                           kv.first.substr(kv.first.find(' ') + 1);
        benchmark::RegisterBenchmark(("BM_eval_tehai/" + name).c_str(), BM_eval_tehai, &kv.second)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark(("BM_choose_sute/" + name).c_str(), BM_choose_sute, &kv.second)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
}
