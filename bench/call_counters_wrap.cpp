// Link-time wrappers (ld --wrap) that count engine calls; the product code is not changed.
#include "bench/call_counters.h"
#include "engine/calc_prob.h"
#include "engine/prob_memo.h"
#include "engine/target_log.h"

// Keeps one set of running totals that the wrappers below add to before or after handing their
// unchanged arguments to the real routine. The linker's --wrap option sends a call of the wrapped
// symbol to its __wrap_ name and resolves __real_ to the original, and the asm labels tie the C++
// declarations to those two names. The totals are plain longs, so counting expects the engine to
// run on one thread at a time. The caller clears them before a decision and reads them afterwards.
CallCounters g_call_counters = {0, 0, 0};

// The wrapped symbols are the routines' own (mangled) names, so that every call between the
// engine's object files passes through here.
// clang-format off
ProbResult& real_calc_prob(ProbResult& result, std::int32_t wall, std::int8_t draws, const MeiTable& mei,
                           const SuteTable& sute, const std::int8_t* hitu, Haipai& target, const DoraList& dora,
                           const EngineParam& param)
    __asm__("__real__Z9calc_probR10ProbResultiaRK8MeiTableRK9SuteTablePKaR6HaipaiRK8DoraListRK11EngineParam");
// clang-format on

// clang-format off
ProbResult& wrap_calc_prob(ProbResult& result, std::int32_t wall, std::int8_t draws, const MeiTable& mei,
                           const SuteTable& sute, const std::int8_t* hitu, Haipai& target, const DoraList& dora,
                           const EngineParam& param)
    __asm__("__wrap__Z9calc_probR10ProbResultiaRK8MeiTableRK9SuteTablePKaR6HaipaiRK8DoraListRK11EngineParam");
// clang-format on

ProbResult& wrap_calc_prob(ProbResult& result, std::int32_t wall, std::int8_t draws, const MeiTable& mei,
                           const SuteTable& sute, const std::int8_t* hitu, Haipai& target, const DoraList& dora,
                           const EngineParam& param) {
    // --wrap redirects undefined references only, so a call made inside the object file that
    // defines calc_prob is bound there and is not counted.
    ++g_call_counters.calc_prob;
    return real_calc_prob(result, wall, draws, mei, sute, hitu, target, dora, param);
}

// clang-format off
ProbResult& real_memo_calc_prob(ProbMemo* pm, ProbResult& result, std::int32_t wall, std::int8_t draws,
                                const MeiTable& mei, const std::int8_t* hitu, Haipai& target, const DoraList& dora,
                                const EngineParam& param)
    __asm__("__real__Z14memo_calc_probP8ProbMemoR10ProbResultiaRK8MeiTablePKaR6HaipaiRK8DoraListRK11EngineParam");
// The label sits on a separate declaration because GCC does not take one on a function definition.
// It spells out the parameter types: in "ia", i is the int wall and a the signed char draws.
// Changing a parameter type therefore means changing both labels and the --wrap option too.
ProbResult& wrap_memo_calc_prob(ProbMemo* pm, ProbResult& result, std::int32_t wall, std::int8_t draws,
                                const MeiTable& mei, const std::int8_t* hitu, Haipai& target, const DoraList& dora,
                                const EngineParam& param)
    __asm__("__wrap__Z14memo_calc_probP8ProbMemoR10ProbResultiaRK8MeiTablePKaR6HaipaiRK8DoraListRK11EngineParam");
// clang-format on

// A valuation asked of an enumeration's memo counts as a calc_prob call as well.
ProbResult& wrap_memo_calc_prob(ProbMemo* pm, ProbResult& result, std::int32_t wall, std::int8_t draws,
                                const MeiTable& mei, const std::int8_t* hitu, Haipai& target, const DoraList& dora,
                                const EngineParam& param) {
    // Taken on entry, so it counts requests, whatever the memo does with them. The field is shared
    // with wrap_calc_prob and holds the sum of both.
    ++g_call_counters.calc_prob;
    return real_memo_calc_prob(pm, result, wall, draws, mei, hitu, target, dora, param);
}

// clang-format off
TargetSummary real_enumerate_targets(TargetLogTable& log, const Haipai& hand, const DoraList& dora,
                                     const MeiTable& mei, const SuteTable& sute, std::int32_t wall,
                                     std::int8_t draws, EngineParam& param, CompRecord& comp,
                                     ProbMemo* memo)
    __asm__("__real__Z17enumerate_targetsR14TargetLogTableRK6HaipaiRK8DoraListRK8MeiTableRK9SuteTableiaR11EngineParamR10CompRecordP8ProbMemo");
// clang-format on

// clang-format off
TargetSummary wrap_enumerate_targets(TargetLogTable& log, const Haipai& hand, const DoraList& dora,
                                     const MeiTable& mei, const SuteTable& sute, std::int32_t wall,
                                     std::int8_t draws, EngineParam& param, CompRecord& comp,
                                     ProbMemo* memo)
    __asm__("__wrap__Z17enumerate_targetsR14TargetLogTableRK6HaipaiRK8DoraListRK8MeiTableRK9SuteTableiaR11EngineParamR10CompRecordP8ProbMemo");
// clang-format on

TargetSummary wrap_enumerate_targets(TargetLogTable& log, const Haipai& hand, const DoraList& dora, const MeiTable& mei,
                                     const SuteTable& sute, std::int32_t wall, std::int8_t draws, EngineParam& param,
                                     CompRecord& comp, ProbMemo* memo) {
    // The summary is kept in a local because log.count has to be read after the enumeration has
    // run and before returning.
    const TargetSummary s = real_enumerate_targets(log, hand, dora, mei, sute, wall, draws, param, comp, memo);
    ++g_call_counters.enumerations;
    // Adds the table's whole count as it stands now, not a difference. Two enumerations ending at
    // 120 and 35 records add 155 here and 2 to enumerations.
    g_call_counters.targets_logged += log.count;
    return s;
}

// A constant, settled by linking this unit into the tool; the latency report uses the answer to
// choose between target figures and dashes.
bool counts_targets() { return true; }
