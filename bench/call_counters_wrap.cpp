// Link-time wrappers (ld --wrap) that count engine calls; the product code is not changed.
#include "bench/call_counters.h"

#include "engine/calc_prob.h"

CallCounters g_call_counters = {0, 0, 0};

// The wrapped symbols are the routines' own (mangled) names, so that every call between the
// engine's object files passes through here.
ProbResult& real_calc_prob(ProbResult& result, std::int32_t wall, std::int8_t draws, const MeiTable& mei,
                           const SuteTable& sute, const std::int8_t* hitu, Haipai& target, const DoraList& dora,
                           const EngineParam& param)
    __asm__("__real__Z9calc_probR10ProbResultiaRK8MeiTableRK9SuteTablePKaR6HaipaiRK8DoraListRK11EngineParam");

ProbResult& wrap_calc_prob(ProbResult& result, std::int32_t wall, std::int8_t draws, const MeiTable& mei,
                           const SuteTable& sute, const std::int8_t* hitu, Haipai& target, const DoraList& dora,
                           const EngineParam& param)
    __asm__("__wrap__Z9calc_probR10ProbResultiaRK8MeiTableRK9SuteTablePKaR6HaipaiRK8DoraListRK11EngineParam");

ProbResult& wrap_calc_prob(ProbResult& result, std::int32_t wall, std::int8_t draws, const MeiTable& mei,
                           const SuteTable& sute, const std::int8_t* hitu, Haipai& target, const DoraList& dora,
                           const EngineParam& param) {
    ++g_call_counters.calc_prob;
    return real_calc_prob(result, wall, draws, mei, sute, hitu, target, dora, param);
}

bool counts_targets() { return false; }
