// Completion probability and expected value of one target hand, with the "prob.txt" record.
#pragma once

#include <cstdint>

#include "common/types.h"

// (a - 1)(a - 2)...(a - b + 1) as a double; 1.0 when b <= 1.
double calc_perm(std::int32_t a, std::int32_t b);

// Values the target: result elements 1..3 (win_prob, exp_value, min_bonus).
// `hitu` is indexed by tile code (CODE_TABLE_SIZE entries); `target` is the complete
// target hand, whose last_hai is left at the highest-coded needed kind.
ProbResult& calc_prob(ProbResult& result, std::int32_t wall, std::int8_t draws, const MeiTable& mei,
                      const SuteTable& sute, const std::int8_t* hitu, Haipai& target, const DoraList& dora,
                      const EngineParam& param);

// What a valuation wrote: win_prob and exp_value always; min_bonus and the target's last_hai only
// when the target could be completed and needed a tile.
enum class ProbPath { NOT_COMPLETABLE, NOTHING_NEEDED, VALUED };

// calc_prob, answering which of the three ways it went.
ProbPath calc_prob_path(ProbResult& result, std::int32_t wall, std::int8_t draws, const MeiTable& mei,
                        const std::int8_t* hitu, Haipai& target, const DoraList& dora, const EngineParam& param);
