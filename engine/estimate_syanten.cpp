// Quick shanten bound: the four-sets enumeration with a falling limit and no valuation.
#include "engine/estimate_syanten.h"

#include "engine/target_enum.h"

std::int8_t estimate_syanten(const Haipai& hand, const DoraList& /*dora*/, const MeiTable& mei,
                             const SuteTable& /*sute*/, std::int32_t /*wall*/, std::int8_t draws,
                             const EngineParam& param) {
    // The running limit L, held as a double so that the shared limits read it; it only ever takes
    // integer values, so the comparisons are those of integers.
    double limit = hand[HP_ENGINE_BYTE];
    // Only attempts that lower L matter; the others are cut inside the enumeration.
    const EnumVariant v{&limit, 0.0, false, true, true};
    TargetEnum e;
    init_target_enum(e, hand, mei, draws, param, v, HandForm::FOURTEEN);

    if (e.m == 0 && limit == SYANTEN_RETRY) {
        const ThirteenCount tc = count_thirteen(e);
        if (draws > tc.syanten) limit = SYANTEN_UNKNOWN;
    }
    while (next_four_sets_attempt(e))
        if (e.need - 1 < limit) limit = e.need - 1;
    return static_cast<std::int8_t>(limit);
}
