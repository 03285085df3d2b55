// Benchmarks of eval_win on the hands with the most decompositions to try.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/alloc_counter.h"
#include "bench/bench_registry.h"
#include "bench/hand_text.h"
#include "engine/engine_param.h"
#include "engine/eval_win.h"

namespace {

struct WinCase {
    const char* name;
    const char* hand;
    std::int8_t drawn;
    std::int8_t own_wind;
};

const WinCase WIN_CASES[] = {
    // Seven pairs and three pair-and-four-sets readings (pairs 1-1, 4-4, 7-7).
    {"pairs_1_to_7", "11223344556677m", 17, 2},
    {"pairs_1_to_7_second_suit", "11223344556677p", 27, 2},
    // Triplets against runs: two readings after four attempts on the last pair.
    {"triplets_123_run_456_pair_9", "11122233345699m", 16, 2},
    // Four copies each of 1, 2 and 3: two readings of the same pair.
    {"quads_123_pair_9", "11112222333399m", 19, 2},
    // 111 222 333 444 55: triplets or runs on every set.
    {"triplets_1234_pair_5", "11122233344455m", 15, 1},
    // Not complete: every pair position is tried and given up.
    {"incomplete_near_miss", "11122233344457m", 17, 2},
};

void BM_eval_win(benchmark::State& state, const WinCase* c) {
    Haipai h;
    DoraList dora;
    make_own_draw(h, dora, c->hand, c->drawn, c->own_wind, 15);
    EngineParam param = ENGINE_PARAM_DEFAULT;
    WinResult point{};
    const long allocs = allocation_count();
    for (auto _ : state) {
        benchmark::DoNotOptimize(eval_win(point, h, dora, param));
        benchmark::ClobberMemory();
    }
    state.counters["allocs"] = static_cast<double>(allocation_count() - allocs);
    state.counters["point_a"] = point[WR_POINT_A];
}

}  // namespace

void register_eval_win_benchmarks() {
    for (const WinCase& c : WIN_CASES)
        benchmark::RegisterBenchmark((std::string("BM_eval_win/") + c.name).c_str(), BM_eval_win, &c);
}
