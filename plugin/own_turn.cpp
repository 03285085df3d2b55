// The own-turn handler: the answer to each own draw and to the turn after a granted call.
#include "engine/tile.h"
#include "plugin/agent_values.h"
#include "plugin/companion_tables.h"
#include "plugin/engine_call.h"
#include "plugin/hand.h"
#include "plugin/handlers.h"
#include "plugin/host_query.h"
#include "plugin/talk.h"

std::int32_t handle_own_turn(PlayerState* ps, std::int32_t drawn) {
    std::int32_t bits = REPLY_SUTE;
    Haipai haipai = {};
    load_tehai(ps, &haipai, static_cast<std::int8_t>(drawn & 0xFF));

    std::int32_t dora[HOST_DORA_BUFFER];
    haipai[HP_DORA_EXTRA] = static_cast<std::int8_t>(ask_dora(ps, dora) - 1);

    if (drawn < 0 || drawn > TILE_INDEX_MAX) {  // the turn after a granted call: the planned discard
        const std::int32_t x = ps->planned_sute;
        ps->planned_sute = NO_PLANNED_SUTE;
        return reply_position(ps, x) | REPLY_SUTE;
    }

    ps->tehai_count[drawn] += 1;
    ps->planned_sute = NO_PLANNED_SUTE;  // a discard planned for a call the host did not grant

    EngineInputs in;
    build_engine_inputs(ps, dora, &in);
    update_machi(ps);

    if (ps->machi[drawn] != 0 && ask_host(ps, HOST_CAN_WIN, 0, drawn) != 0) {
        talk_on_tumo(ps);
        return REPLY_TUMO;
    }
    talk_on_draw_no_win(ps);
    if (ps->reach[PLAYER_SELF] != 0) return REPLY_SUTE | REPLY_POS_DRAWN;

    ps->furiten = 0;
    if (ask_host(ps, HOST_CAN_ABORT_NINE, 0, 0) != 0 && nine_kinds_hand(ps->host_tehai)) return REPLY_ABORT_NINE;

    const Horizon h = turn_horizon(in.left);
    if (!hand_fits_engine(ps, drawn)) return REPLY_SUTE | REPLY_POS_DRAWN;

    const int v = ask_engine(ps, haipai, in, h);

    const std::int32_t x = hai_to_host(v);
    ps->engine_byte = haipai[HP_ENGINE_BYTE];
    const std::int32_t position = reply_position(ps, x);
    if (haipai[HP_REACH_TURN] != 0 && ps->closed_hand == 1 && h.turn < REACH_TURN_LIMIT) {
        ps->reach[PLAYER_SELF] = 1;
        bits = REPLY_REACH;
    }
    talk_on_own_discard(ps, in.left, bits);
    return position | bits;
}
