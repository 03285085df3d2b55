// The action handler: bookkeeping of every player's action and the claim on another player's tile.
#include "engine/tile.h"
#include "plugin/agent_values.h"
#include "plugin/claim.h"
#include "plugin/companion_tables.h"
#include "plugin/handlers.h"
#include "plugin/talk.h"

namespace {

// Entries of the event list in use, held to the list's size.
int events_in_use(const PlayerState* ps) {
    return ps->event_count < 0 ? 0 : (ps->event_count > EVENT_MAX ? EVENT_MAX : ps->event_count);
}

// Appends an entry while the list has room; a full list keeps its first EVENT_MAX entries.
void append_event(PlayerState* ps, std::int32_t player, std::int8_t jun, std::int8_t kind, std::int8_t hai) {
    if (ps->event_count < 0 || ps->event_count >= EVENT_MAX) return;
    EventEntry& e = ps->events[ps->event_count];
    e.player = static_cast<std::int8_t>(player);
    e.jun = jun;
    e.kind = kind;
    e.hai = hai;
    ps->event_count = static_cast<std::int8_t>(ps->event_count + 1);
}

// The event kind of an action without a discard bit; with several call bits the last test wins.
std::int8_t call_kind(std::int32_t action) {
    std::int8_t kind = EV_NONE;
    if (action & ACT_PON) kind = EV_PON;
    if (action & ACT_CHI_ANY) kind = EV_CHI;
    if (action & ACT_OPEN_KAN) kind = EV_OPEN_KAN;
    if (action & ACT_CLOSED_KAN) kind = EV_CLOSED_KAN;
    return kind;
}

// A discard of tile index t: counted for every player in riichi; the actor's own plain discard
// ends the first go-around of its riichi.
void record_discard(PlayerState* ps, std::int32_t player, std::int32_t t, std::int32_t action) {
    for (std::int32_t l = 0; l < PLAYERS; ++l) {
        if (ps->reach[l] == 0) continue;
        if (t <= TILE_INDEX_MAX) ps->reach_sute[t][l] = static_cast<std::uint8_t>(ps->reach_sute[t][l] + 1);
        if ((action & ACT_SUTE) && l == player) {
            const int n = events_in_use(ps);
            for (int e = 0; e < n; ++e)
                if (ps->events[e].kind == EV_REACH_FIRST && ps->events[e].player == l) {
                    ps->events[e].kind = EV_REACH;
                    break;
                }
        }
    }
}

// Any action without a discard bit ends the first go-around of every riichi.
void close_fresh_riichi(PlayerState* ps, std::int32_t player, std::int32_t action) {
    const int n = events_in_use(ps);
    for (int e = 0; e < n; ++e) {
        EventEntry& entry = ps->events[e];
        if (entry.kind != EV_REACH_FIRST) continue;
        if (entry.player == PLAYER_SELF) talk_on_call_past_own_riichi(ps, player, action);
        entry.kind = EV_REACH;
    }
}

}  // namespace

std::int32_t handle_action(PlayerState* ps, std::int32_t actor, std::int32_t other, std::int32_t act) {
    if (actor < 0 || actor >= PLAYERS) return REPLY_PASS;  // names no player: nothing to record or claim
    const std::int32_t t = act & ACT_HAI_MASK;
    const std::int8_t code = static_cast<std::int8_t>(hai_from_host(t));

    std::int32_t sute[HOST_SUTE_BUFFER];
    const std::int8_t jun = static_cast<std::int8_t>(ask_sute(ps, actor, sute));

    if (act & ACT_REACH) {
        append_event(ps, actor, jun, EV_REACH_FIRST, code);
        ps->reach[actor] = 1;
        talk_on_riichi(ps, actor);
    }
    if (act & (ACT_SUTE | ACT_REACH)) {
        record_discard(ps, actor, t, act);
        if (actor == PLAYER_SELF) return REPLY_PASS;
        talk_on_other_discard(ps, actor, t);
        return decide_claim(ps, actor, t);
    }

    close_fresh_riichi(ps, actor, act);
    if (actor != PLAYER_SELF) append_event(ps, actor, jun, call_kind(act), code);
    if ((act & ACT_RON) && other == PLAYER_SELF) {
        ps->dealt_in = 1;
        return REPLY_PASS;
    }
    if (actor == PLAYER_SELF && (act & (ACT_PON | ACT_CHI_ANY | ACT_OPEN_KAN))) ps->closed_hand = 0;
    return decide_claim(ps, actor, t);
}
