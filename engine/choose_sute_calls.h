// Engine-internal: the routines the engine entry calls, gathered in one record so that the
// entry's decision rules can also be driven with fixed answers.
#pragma once

#include <cstdint>

#include "common/types.h"

struct ProbMemo;

struct EngineCalls {
    WinResult& (*eval_win)(WinResult& point, const Haipai& haipai, const DoraList& dora, const EngineParam& param);
    std::int8_t (*estimate_syanten)(const Haipai& hand, const DoraList& dora, const MeiTable& mei,
                                    const SuteTable& sute, std::int32_t wall, std::int8_t draws,
                                    const EngineParam& param);
    std::int8_t (*find_best_target)(const Haipai& hand, const DoraList& dora, const MeiTable& mei,
                                    const SuteTable& sute, std::int32_t wall, std::int8_t draws,
                                    const EngineParam& param, CompRecord& comp, ProbMemo* memo);
    SuteEval& (*eval_tehai)(SuteEval& out, const Haipai& hand, const DoraList& dora, const MeiTable& mei,
                            const SuteTable& sute, const SafetyScore* safety, std::int32_t wall, std::int8_t draws,
                            EngineParam& param, CompRecord& comp, ProbMemo* memo);
    ProbResult& (*calc_prob)(ProbResult& result, std::int32_t wall, std::int8_t draws, const MeiTable& mei,
                             const SuteTable& sute, const std::int8_t* hitu, Haipai& target, const DoraList& dora,
                             const EngineParam& param);
    std::int8_t (*choose_sute_prio)(const Haipai& haipai, const DoraList& dora);
};

// The engine's own routines; choose_sute runs with these.
extern const EngineCalls ENGINE_CALLS;

// choose_sute with the given routines: opening steps, own-draw decision and closing rules,
// or the call decision when the 14th tile is another player's discard.
int choose_sute_with(const EngineCalls& calls, Haipai& haipai, std::int8_t turn, const DoraList& i8dora,
                     const MeiTable& mei, SuteTable& i8sute, const SafetyScore* safety, std::int32_t wall,
                     std::int8_t draws, EngineParam& param);
