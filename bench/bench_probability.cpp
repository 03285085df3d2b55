// Benchmarks of the draw-probability table and of calc_prob on a table hit and an exact miss.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "bench/alloc_counter.h"
#include "bench/bench_registry.h"
#include "bench/hand_text.h"
#include "engine/calc_prob.h"
#include "engine/engine_param.h"
#include "probtable/lookup_prob.h"

namespace {

// A probability key as (wall, draws; need/unseen, ...).
struct BenchKey {
    const char* name;
    std::int32_t wall;
    std::int32_t draws;
    std::int8_t hitu2[HITU2_SIZE];
    std::int8_t h2[H2_SIZE];
};

// Keys the table holds, from the smallest group to the largest and from one kind to seven.
const BenchKey HIT_KEYS[] = {
    {"54,1;1/1", 54, 1, {0, 1}, {0, 1}},
    {"54,1;1/4", 54, 1, {0, 1}, {0, 4}},
    {"58,2;2/4", 58, 2, {0, 2}, {0, 4}},
    {"62,3;1/1,1/3", 62, 3, {0, 1, 1}, {0, 1, 3}},
    {"62,3;1/1,1/1,1/2", 62, 3, {0, 1, 1, 1}, {0, 1, 1, 2}},
    {"74,6;4/4", 74, 6, {0, 4}, {0, 4}},
    {"78,7;1/4", 78, 7, {0, 1}, {0, 4}},
    {"78,7;4/4,1/1", 78, 7, {0, 4, 1}, {0, 4, 1}},
    {"78,7;1/1x7", 78, 7, {0, 1, 1, 1, 1, 1, 1, 1}, {0, 1, 1, 1, 1, 1, 1, 1}},
};

// Keys the table answers with -1.0: outside the domain, left out, not canonical, other horizons.
const BenchKey MISS_KEYS[] = {
    {"54,1;2/4", 54, 1, {0, 2}, {0, 4}},           {"66,4;4/4", 66, 4, {0, 4}, {0, 4}},
    {"78,7;1/4,4/4", 78, 7, {0, 1, 4}, {0, 4, 4}}, {"62,3;1/1,1/2,1/1", 62, 3, {0, 1, 1, 1}, {0, 1, 2, 1}},
    {"78,6;1/4", 78, 6, {0, 1}, {0, 4}},           {"111,7;2/4,1/3", 111, 7, {0, 2, 1}, {0, 4, 3}},
};

template <std::size_t N>
void lookup_all(benchmark::State& state, const BenchKey (&keys)[N]) {
    const long allocs = allocation_count();
    std::size_t i = 0;
    for (auto _ : state) {
        const BenchKey& k = keys[i];
        benchmark::DoNotOptimize(lookup_prob(k.wall, k.draws, k.hitu2, k.h2));
        if (++i == N) i = 0;
    }
    state.counters["allocs"] = static_cast<double>(allocation_count() - allocs);
}

void BM_lookup_prob_hits(benchmark::State& state) { lookup_all(state, HIT_KEYS); }
void BM_lookup_prob_misses(benchmark::State& state) { lookup_all(state, MISS_KEYS); }
BENCHMARK(BM_lookup_prob_hits);
BENCHMARK(BM_lookup_prob_misses);

// One key at a time: equal times for every key show the lookup's cost does not depend on it.
void BM_lookup_prob_key(benchmark::State& state, const BenchKey* k) {
    for (auto _ : state) benchmark::DoNotOptimize(lookup_prob(k->wall, k->draws, k->hitu2, k->h2));
}

// A target for calc_prob: the complete hand, the copies it still needs, and what is visible
// (the kept tiles only).
struct ProbCase {
    Haipai target;
    DoraList dora;
    MeiTable mei;
    SuteTable sute;
    std::int8_t hitu[CODE_TABLE_SIZE];
};

// 123m456m789m123p55p with the 3m and the 5p still to come (two kinds, one copy each).
void make_prob_case(ProbCase& c) {
    std::memset(&c, 0, sizeof c);
    make_own_draw(c.target, c.dora, "123456789m123p55p", 13, 2, 29);
    for (int i = 1; i <= HP_TILE_SLOTS; ++i) ++c.mei[c.target[i]];
    c.hitu[13] = 1;
    c.hitu[25] = 1;
    --c.mei[13];
    --c.mei[25];
}

void run_calc_prob(benchmark::State& state, std::int32_t wall, std::int8_t draws) {
    ProbCase c;
    make_prob_case(c);
    EngineParam param = ENGINE_PARAM_DEFAULT;
    ProbResult r{};
    const long allocs = allocation_count();
    for (auto _ : state) {
        benchmark::DoNotOptimize(calc_prob(r, wall, draws, c.mei, c.sute, c.hitu, c.target, c.dora, param));
        benchmark::ClobberMemory();
    }
    state.counters["allocs"] = static_cast<double>(allocation_count() - allocs);
}

// The agent's widest horizon: both kinds are looked up in the table.
void BM_calc_prob_table_hit(benchmark::State& state) { run_calc_prob(state, 78, 7); }
// The offline drivers' horizon: the table misses and both kinds are computed exactly (and the
// record check reads "prob.txt").
void BM_calc_prob_exact_miss(benchmark::State& state) { run_calc_prob(state, 111, 7); }
BENCHMARK(BM_calc_prob_table_hit);
BENCHMARK(BM_calc_prob_exact_miss);

}  // namespace

void register_lookup_key_benchmarks() {
    for (const BenchKey& k : HIT_KEYS)
        benchmark::RegisterBenchmark((std::string("BM_lookup_prob_key/hit:") + k.name).c_str(), BM_lookup_prob_key, &k);
    for (const BenchKey& k : MISS_KEYS)
        benchmark::RegisterBenchmark((std::string("BM_lookup_prob_key/miss:") + k.name).c_str(), BM_lookup_prob_key,
                                     &k);
}
