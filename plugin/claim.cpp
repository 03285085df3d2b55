// The claim decision on another player's tile: ron, chi, pon or pass, and the options the hand allows.
#include "plugin/claim.h"

#include "engine/tile.h"
#include "plugin/agent_values.h"
#include "plugin/companion_tables.h"
#include "plugin/engine_call.h"
#include "plugin/hand.h"
#include "plugin/host_query.h"
#include "plugin/talk.h"

namespace {

// Decides the reply to a tile that a player has just acted on. decide_claim first reloads the hand
// and the waits from the host, then list_claim_options works out from them what the hand allows,
// and an empty result ends in a pass. A ron depends on the host's consent, while chi and pon are
// left to the engine, whose one number gives both the call and the discard after it. Both
// functions can set furiten, which then blocks ron in later calls too.
bool is_tile_index(std::int32_t t) { return t >= 0 && t <= TILE_INDEX_MAX; }

bool held(const PlayerState* ps, std::int32_t t) { return ps->tehai_count[t] > 0; }

// The reply word of an engine call answer's kind (v / CALL_BASE); REPLY_PASS for no call.
std::int32_t reply_of_call_kind(int kind) {
    switch (kind) {
        case CALLTYPE_CHI_LOW:
            return REPLY_CHI_LOW;
        case CALLTYPE_CHI_HIGH:
            return REPLY_CHI_HIGH;
        case CALLTYPE_CHI_MID:
            return REPLY_CHI_MID;
        case CALLTYPE_PON:
            return REPLY_PON;
        case CALLTYPE_KAN:
            return REPLY_KAN;
        default:
            return REPLY_PASS;
    }
}

// Exactly one tile index is a wait.
bool single_wait(const PlayerState* ps) {
    int waits = 0;
    for (int i = 0; i < TILE_KINDS; ++i)
        if (ps->machi[i] > 0) ++waits;
    return waits == 1;
}

}  // namespace

std::int32_t list_claim_options(PlayerState* ps, std::int32_t t, bool chi_ok) {
    if (!is_tile_index(t)) return 0;
    std::int32_t opts = 0;

    if (ps->machi[t] != 0) {
        std::int32_t sute[HOST_SUTE_BUFFER];
        const std::int32_t n = ask_sute(ps, PLAYER_SELF, sute);
        bool own_wait_discarded = false;
        // One discarded wait bars ron on all of them: with waits 1 and 4 and an own discard of 4,
        // a 1 is refused as well.
        for (std::int32_t k = 0; k < n; ++k) {
            const std::int32_t d = sute[k];
            if (is_tile_index(d) && ps->machi[d] != 0) {
                ps->furiten = 1;
                own_wait_discarded = true;
                break;
            }
        }
        if (!own_wait_discarded && ps->furiten == 0) opts |= OPT_RON;
    }
    // In riichi the hand can no longer change, so ron is the only option that may remain.
    if (ps->reach[PLAYER_SELF] != 0) return opts;
    if (ask_yama_left(ps) == 0) return opts;  // no call on the last tile

    const HostTehai& ht = ps->host_tehai;
    const std::int32_t i = find_tehai_index(ps, t, 0, 0);
    // The search gives the first copy, and further copies are expected right behind it; the count
    // tests keep the look-ahead inside the listed tiles.
    if (i >= 0 && i < ht.count - 1 && ht.tiles[i + 1] == t) {
        opts |= OPT_PON;
        if (i < ht.count - 2 && ht.tiles[i + 2] == t) opts |= OPT_KAN;
    }

    if (chi_ok && t < HONOUR_INDEX_FIRST) {
        // The rank keeps runs inside one suit: index 9 has rank 0, so tiles 7 and 8 cannot form a
        // chi with it.
        const std::int32_t r = t % SUIT_RANKS;
        if (r > 1 && held(ps, t - 2) && held(ps, t - 1)) opts |= OPT_CHI_HIGH;
        if (r < 7 && held(ps, t + 1) && held(ps, t + 2)) opts |= OPT_CHI_LOW;
        if (r > 0 && r < 8 && held(ps, t - 1) && held(ps, t + 1)) opts |= OPT_CHI_MID;
    }
    return opts;
}

std::int32_t decide_claim(PlayerState* ps, std::int32_t p, std::int32_t t) {
    Haipai haipai = {};
    load_tehai(ps, &haipai, static_cast<std::int8_t>(t));
    std::int32_t from_wind = haipai[HP_OWN_WIND] + p;
    // Winds run 1..4 from the own wind: own wind 3 and player 3 give 6, which wraps to 2.
    if (from_wind > 4) from_wind -= 4;
    haipai[HP_FROM_WIND] = static_cast<std::int8_t>(from_wind);

    std::int32_t dora[HOST_DORA_BUFFER];
    haipai[HP_DORA_EXTRA] = static_cast<std::int8_t>(ask_dora(ps, dora) - 1);
    update_machi(ps);

    const std::int32_t opts = list_claim_options(ps, t, p == PLAYER_PREV);
    if (opts == 0) return REPLY_PASS;

    if (opts & OPT_RON) {
        if (ask_host(ps, HOST_CAN_WIN, 0, t) != 0 && ps->furiten == 0) {
            if (single_wait(ps)) ps->single_machi_ron = 1;
            if (p != PLAYER_SELF) ps->ron_win = 1;
            talk_on_ron(ps, p);
            return REPLY_RON;
        }
        talk_on_ron_refused(ps);
        ps->furiten = 1;
    }
    if (ps->reach[PLAYER_SELF] != 0) return REPLY_PASS;

    EngineInputs in;
    build_engine_inputs(ps, dora, &in);
    const Horizon h = turn_horizon(in.left);
    if (!hand_fits_engine(ps, t)) return REPLY_PASS;

    const int v = ask_engine(ps, haipai, in, h);
    // The answer is kind * CALL_BASE + discard code, so anything below CALL_BASE carries no call.
    if (v < CALL_BASE) return REPLY_PASS;

    const std::int32_t reply = reply_of_call_kind(v / CALL_BASE);
    if (reply == REPLY_PASS) return REPLY_PASS;
    if (reply == REPLY_PON) talk_on_pon(ps, haipai, t);

    const std::int32_t x = hai_to_host(v % CALL_BASE);
    // Kept even when the claim is dropped below, so that load_tehai hands it to the next decision.
    ps->engine_byte = haipai[HP_ENGINE_BYTE];
    if (x == t) return REPLY_PASS;  // never call a tile only to discard it again
    ps->planned_sute = x;
    talk_on_call(ps, haipai, t);
    return reply;
}
