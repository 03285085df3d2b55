// Benchmark of one whole MSG_OWN_TURN through the module's export, answered by a scripted host.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/bench_registry.h"
#include "plugin/interface.h"

namespace {

constexpr int SCRIPT_PLAYERS = 4;
constexpr std::int32_t NO_TILE_INDEX = 34;  // converts to no tile code

// One fixed mid-round position of seat 1 (South), told to the module exactly as a host would.
struct HostScript {
    HostTehai tehai;
    std::int32_t drawn;
    std::int32_t sute[SCRIPT_PLAYERS][HOST_SUTE_BUFFER];
    std::int32_t sute_count[SCRIPT_PLAYERS];
    std::int32_t dora[HOST_DORA_BUFFER];
    std::int32_t dora_count;
    std::int32_t yama_left;
    std::int32_t seen[TILE_KINDS];  // visible copies, the seat's own concealed tiles not counted
};

HostScript g_script;

// 234m 67m 345p 77p 23s 9s, drawing 5s: one shanten, nobody in riichi, 40 tiles left.
void build_script(HostScript& s) {
    std::memset(&s, 0, sizeof s);
    const std::int32_t listed[13] = {1, 2, 3, 5, 6, 11, 12, 13, 15, 15, 19, 20, 26};
    for (int i = 0; i < 13; ++i) s.tehai.tiles[i] = listed[i];
    s.tehai.count = 13;
    s.drawn = 22;
    const std::int32_t discards[SCRIPT_PLAYERS][6] = {
        {27, 33, 8, 0, 17, 30},   // self
        {28, 31, 9, 24, 16, 4},   // next
        {30, 32, 18, 7, 25, 10},  // opposite
        {29, 27, 0, 14, 21, 26},  // previous
    };
    for (int p = 0; p < SCRIPT_PLAYERS; ++p) {
        s.sute_count[p] = 6;
        for (int k = 0; k < 6; ++k) {
            s.sute[p][k] = discards[p][k];
            ++s.seen[discards[p][k]];
        }
    }
    for (int k = 0; k < HOST_DORA_BUFFER; ++k) s.dora[k] = NO_TILE_INDEX;
    s.dora[0] = 28;  // indicator East shows South
    s.dora[5] = 7;
    s.dora_count = 1;
    ++s.seen[27];
    s.yama_left = 40;
}

MjWord ORVEK_STDCALL scripted_host(MjWord, MjWord code, MjWord p1, MjWord p2) {
    const HostScript& s = g_script;
    switch (code) {
        case HOST_GET_TEHAI:
            std::memcpy(reinterpret_cast<HostTehai*>(p2), &s.tehai, sizeof s.tehai);
            return 0;
        case HOST_GET_SUTE: {
            const int player = static_cast<int>((p1 - HOST_SUTE_FLAG) & 3);
            std::int32_t* out = reinterpret_cast<std::int32_t*>(p2);
            for (int k = 0; k < s.sute_count[player]; ++k) out[k] = s.sute[player][k];
            return s.sute_count[player];
        }
        case HOST_GET_DORA:
            std::memcpy(reinterpret_cast<std::int32_t*>(p1), s.dora, sizeof s.dora);
            return s.dora_count;
        case HOST_GET_SCORE:
            return 25000;
        case HOST_GET_MACHI:  // the hand is not ready: no waits
            std::memset(reinterpret_cast<std::int32_t*>(p2), 0, TILE_KINDS * sizeof(std::int32_t));
            return 0;
        case HOST_GET_YAMA_LEFT:
            return s.yama_left;
        case HOST_GET_SEEN_COUNT:
            return p1 >= 0 && p1 < TILE_KINDS ? s.seen[p1] : 0;
        default:  // repeat count, deposits, talk, win and nine-kinds tests
            return 0;
    }
}

void BM_export_own_turn(benchmark::State& state) {
    build_script(g_script);
    MJPInterfaceFunc(0, MSG_SET_HOST, 0, reinterpret_cast<MjWord>(&scripted_host));
    const MjWord size = MJPInterfaceFunc(0, MSG_GET_SIZE, 0, 0);
    std::vector<unsigned char> instance(static_cast<std::size_t>(size), 0xCD);
    const MjWord seat = reinterpret_cast<MjWord>(instance.data());
    MJPInterfaceFunc(seat, MSG_GAME_START, 0, 0);
    MJPInterfaceFunc(seat, MSG_ROUND_START, 0, 1);
    const std::vector<unsigned char> after_start = instance;
    MjWord reply = 0;
    for (auto _ : state) {
        std::memcpy(instance.data(), after_start.data(), instance.size());
        reply = MJPInterfaceFunc(seat, MSG_OWN_TURN, g_script.drawn, 0);
        benchmark::DoNotOptimize(reply);
    }
    state.counters["reply"] = static_cast<double>(reply);
}

}  // namespace

void register_export_benchmarks() {
    benchmark::RegisterBenchmark("BM_export_own_turn", BM_export_own_turn)->Unit(benchmark::kMillisecond);
}
