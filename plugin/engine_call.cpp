// The engine's decision entry as the handlers reach it.
#include "plugin/engine_call.h"

#include "engine/choose_sute.h"
#include "engine/engine_param.h"
#include "engine/safety.h"

// Scores the safety of the hand's slots, then puts that score, the same tables and the same
// horizon before the engine and returns its number unchanged.
ChooseSuteFn g_choose_sute = &choose_sute;

int ask_engine(PlayerState* ps, Haipai& haipai, EngineInputs& in, const Horizon& h) {
    SafetyScore ret;
    calc_safety(&ret, haipai, in.i8dora, in.mei, in.i8sute, ps->reach_sute, ps->events, h.wall, h.draws);
    return g_choose_sute(haipai, AGENT_TURN, in.i8dora, in.mei, in.i8sute, &ret, h.wall, h.draws, g_param);
}
