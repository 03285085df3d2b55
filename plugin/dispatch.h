// The export's answers and the routing of each message to its handler.
#pragma once

#include <cstdint>

#include "plugin/interface.h"
#include "plugin/player_state.h"

// The handler entry points that dispatch_message calls. The module's own set is
// MODULE_HANDLERS; a test may pass another set to watch what the handlers are given.
struct HandlerSet {
    std::int32_t (*own_turn)(PlayerState* ps, std::int32_t drawn);
    std::int32_t (*action)(PlayerState* ps, std::int32_t actor, std::int32_t other, std::int32_t act);
    void (*game_start)(PlayerState* ps);
    void (*round_start)(PlayerState* ps, std::int32_t round, std::int32_t seat);
    void (*round_end)(PlayerState* ps, std::int32_t how, const std::int32_t* score_delta);
    void (*game_end)(PlayerState* ps, std::int32_t placing);
    void (*reserved_13)(PlayerState* ps);
};
extern const HandlerSet MODULE_HANDLERS;

// One call of the export: with a null instance only MSG_SET_HOST, MSG_RESERVED_8, MSG_GET_NAME,
// MSG_GET_SIZE and MSG_RESERVED_12 are answered (every other code -1); with an instance,
// dispatch_message answers. No exception leaves it: should one reach it, the message gets
// the answer of a handler that does nothing (quiet_answer).
MjWord answer_export_call(MjWord instance, MjWord message, MjWord p1, MjWord p2,
                          const HandlerSet& handlers = MODULE_HANDLERS) noexcept;

// Routes a message of an instance to its handler with exactly its parameter bits, or answers
// it directly; -1 for a code outside 1..13.
MjWord dispatch_message(PlayerState* ps, MjWord message, MjWord p1, MjWord p2,
                        const HandlerSet& handlers = MODULE_HANDLERS);

// The answer to a handler's message when the handler decides nothing: the drawn tile's discard
// for MSG_OWN_TURN, a pass for MSG_ACTION, 0 for the other handlers; -1 for any other code.
MjWord quiet_answer(MjWord message);
