// The export's answers and the routing of each message to its handler.
#include "plugin/dispatch.h"

#include "plugin/handlers.h"
#include "plugin/module_values.h"

// Sits between the host and the handlers: picks each message's handler, cuts its parameters out of
// the two words and turns the result into the answer. answer_export_call separates calls with an
// instance from those without, and catches what the handlers throw. Messages about the module
// itself share answer_module_message, so they get the same answer either way. The set below is
// filled by position and must keep the field order of HandlerSet; two handlers of equal type could
// be swapped without a compile error.
const HandlerSet MODULE_HANDLERS = {
    handle_own_turn,  handle_action,   handle_game_start,  handle_round_start,
    handle_round_end, handle_game_end, handle_reserved_13,
};

namespace {

// Bits 0..15 and 16..31 of a word; anything above bit 31 of a 64-bit word is not read.
std::int32_t low_half(MjWord w) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(w) & 0xFFFFu); }
// Shifting the unsigned value keeps sign bits out: 0x00020003 gives 2 here and 3 in low_half.
std::int32_t high_half(MjWord w) { return static_cast<std::int32_t>((static_cast<std::uint32_t>(w) >> 16) & 0xFFFFu); }
// A whole 32-bit parameter.
std::int32_t whole(MjWord w) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(w)); }

// Messages answered without a handler; answers 0 when `message` is none of them and sets *known.
MjWord answer_module_message(MjWord message, MjWord p2, bool* known) {
    *known = true;
    switch (message) {
        case MSG_SET_HOST:
            // g_host is a module-wide variable, so a new callback replaces the old one for every
            // instance.
            g_host = reinterpret_cast<HostCallback>(p2);
            return 0;
        case MSG_RESERVED_8:
            return 0;
        case MSG_GET_NAME:
            return reinterpret_cast<MjWord>(g_name);
        case MSG_GET_SIZE:
            return PLAYER_STATE_SIZE;
        case MSG_RESERVED_12:
            return 1;
        default:
            *known = false;
            return 0;
    }
}

}  // namespace

MjWord answer_export_call(MjWord instance, MjWord message, MjWord p1, MjWord p2, const HandlerSet& handlers) noexcept {
    try {
        if (instance == 0) {
            bool known = false;
            const MjWord answer = answer_module_message(message, p2, &known);
            // The flag tells a real answer of 0 from an unknown code, which gets -1.
            return known ? answer : -1;
        }
        return dispatch_message(reinterpret_cast<PlayerState*>(instance), message, p1, p2, handlers);
    } catch (...) {
        // State the handler changed before throwing stays changed; only the reply is replaced.
        return quiet_answer(message);
    }
}

MjWord dispatch_message(PlayerState* ps, MjWord message, MjWord p1, MjWord p2, const HandlerSet& handlers) {
    switch (message) {
        case MSG_OWN_TURN:
            return handlers.own_turn(ps, low_half(p1));
        case MSG_ACTION:
            return handlers.action(ps, low_half(p1), high_half(p1), whole(p2));
        case MSG_GAME_START:
            handlers.game_start(ps);
            return 0;
        case MSG_ROUND_START:
            handlers.round_start(ps, low_half(p1), low_half(p2));
            return 0;
        case MSG_ROUND_END:
            // p2 carries an address here, which may be null; handle_round_end then counts every
            // change as 0.
            handlers.round_end(ps, whole(p1), reinterpret_cast<const std::int32_t*>(p2));
            return 0;
        case MSG_GAME_END:
            handlers.game_end(ps, low_half(p1));
            return 0;
        case MSG_RESERVED_11:
            return -1;
        case MSG_RESERVED_13:
            handlers.reserved_13(ps);
            return 0;
        default: {
            bool known = false;
            const MjWord answer = answer_module_message(message, p2, &known);
            return known ? answer : -1;
        }
    }
}

MjWord quiet_answer(MjWord message) {
    switch (message) {
        case MSG_OWN_TURN:
            return REPLY_SUTE | REPLY_POS_DRAWN;
        case MSG_ACTION:
            return REPLY_PASS;
        case MSG_GAME_START:
        case MSG_ROUND_START:
        case MSG_ROUND_END:
        case MSG_GAME_END:
        case MSG_RESERVED_13:
            return 0;
        default:
            return -1;
    }
}

// Gives the message an entry in HandlerSet, so that it is answered with 0 and changes nothing.
void handle_reserved_13(PlayerState*) {}
