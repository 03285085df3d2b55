// Seat questions and reply checks: own turn, claims, and the announcements of every action.
#include "host/seat.h"

#include "host/bot.h"
#include "host/hand.h"
#include "host/log.h"
#include "host/module_seat.h"
#include "host/rules.h"

namespace {

// The low byte of a discard or riichi reply is a position in the hand; the bits above it name the
// action.
constexpr MjWord POSITION_MASK = 0xFF;

// Tile at a reply position: a listed tile, or the unlisted one at REPLY_POS_DRAWN.
int tile_at(const SeatHand& h, MjWord pos) {
    if (pos == REPLY_POS_DRAWN) return unlisted_tile(h);
    int listed[TILE_KIND_COUNT];
    listed_counts(h, listed);
    // Positions run through the listed tiles in ascending kind, copies side by side: with two of
    // kind 0 and one of kind 4, positions 0 and 1 give 0, position 2 gives 4 and position 3 gives
    // NO_TILE.
    MjWord k = 0;
    for (int i = 0; i < TILE_KIND_COUNT; ++i)
        for (int c = 0; c < listed[i]; ++c, ++k)
            if (k == pos) return i;
    return NO_TILE;
}

const char* kind_name(const Table& t, int seat) { return t.kind[seat] == SeatKind::Module ? "module" : "bot"; }

}  // namespace

bool decode_turn_reply(const Table& t, int seat, MjWord reply, TurnChoice& out) {
    const SeatHand& h = t.r.hand[seat];
    const bool drawn = h.drawn >= 0;
    // The fallback is written before any check, so each `return false` below leaves a discard that
    // ask_turn can hand on as it is.
    out.kind = TurnKind::Discard;
    out.tile = unlisted_tile(h);
    out.riichi_refused = false;
    // This reply and the next are whole words without a position. Both need a drawn tile, so
    // neither is considered on the turn after a call.
    if (drawn && reply == REPLY_TUMO) {
        if (!can_tsumo(t, seat, h.drawn)) return false;
        out.kind = TurnKind::Tsumo;
        out.tile = h.drawn;
        return true;
    }
    if (drawn && reply == REPLY_ABORT_NINE) {
        if (!can_abort_nine(t, seat)) return false;
        out.kind = TurnKind::AbortNine;
        return true;
    }
    // Everything outside the low byte must match exactly; one stray high bit makes the reply
    // invalid.
    const MjWord bits = reply & ~POSITION_MASK;
    if (bits != REPLY_SUTE && bits != REPLY_REACH) return false;
    const MjWord pos = reply & POSITION_MASK;
    const int tile = tile_at(h, pos);
    if (tile == NO_TILE) return false;
    // The comparison is by kind, so a listed copy of the drawn kind is accepted as well.
    if (h.riichi && (bits != REPLY_SUTE || tile != h.drawn)) return false;  // riichi keeps its hand
    // A riichi of a ready closed hand that the table does not allow now (too few live tiles or
    // points for the deposit) stays a plain discard of the tile it names: the declaration is
    // refused, the tile is taken. Any other riichi the seat may not declare is invalid.
    if (bits == REPLY_REACH && !can_riichi(t, seat, tile)) {
        if (!riichi_hand_ready(t, seat, tile)) return false;
        // `out.kind` is still Discard from the fallback, so only the flag and the tile need
        // setting.
        out.riichi_refused = true;
        out.tile = tile;
        return true;
    }
    out.kind = bits == REPLY_REACH ? TurnKind::Riichi : TurnKind::Discard;
    out.tile = tile;
    return true;
}

bool claim_reply_valid(const Table& t, int seat, MjWord reply) {
    // Claims are judged against the tile that announce_action stored before asking, so this check
    // belongs inside its loop or at least before action_tile changes.
    const int tile = t.r.action_tile;
    switch (reply) {
        case REPLY_PASS:
            return true;
        case REPLY_RON:
            return can_ron(t, seat, tile);
        case REPLY_PON:
            return can_pon(t, seat, tile);
        case REPLY_CHI_LOW:
        case REPLY_CHI_HIGH:
        case REPLY_CHI_MID:
            return can_chi(t, seat, tile, static_cast<int>(reply));
        default:
            return false;
    }
}

TurnChoice ask_turn(Table& t, int seat) {
    RoundState& r = t.r;
    // The round state is set before the seat is asked because the callback answers a module's
    // requests by the phase.
    r.phase = Phase::OwnTurn;
    r.actor = seat;
    r.action_tile = NO_TILE;
    r.claimable = false;
    const SeatHand& h = r.hand[seat];
    MjWord reply;
    if (t.kind[seat] == SeatKind::Module)
        reply = call_module(t, seat, MSG_OWN_TURN, h.drawn >= 0 ? h.drawn : NO_DRAWN_TILE, 0);
    else
        reply = bot_turn(t, seat);
    TurnChoice c;
    const bool valid = decode_turn_reply(t, seat, reply, c);
    if (valid && c.riichi_refused) {
        ++t.stats[seat].refused_riichi;
        log_line(t.log, "  P%d riichi refused (%s): discards without riichi", seat, kind_name(t, seat));
    }
    // An invalid reply is not asked again: `c` already holds the fallback discard and is returned
    // like a normal choice.
    if (!valid) {
        ++t.stats[seat].invalid_replies;
        log_line(t.log, "  P%d invalid reply 0x%llX (%s) to its turn: discards %s", seat,
                 static_cast<unsigned long long>(reply), kind_name(t, seat),
                 h.drawn >= 0 ? "the drawn tile" : "its highest tile");
    }
    r.phase = Phase::Idle;
    return c;
}

void announce_action(Table& t, int actor, int other, std::int32_t word, bool claimable, MjWord claims[SEATS]) {
    RoundState& r = t.r;
    r.phase = Phase::Action;
    r.actor = actor;
    r.action_tile = word & ACT_HAI_MASK;
    r.claimable = claimable;
    // Every entry starts as a pass, so the actor's entry, refused replies and actions without a
    // claim need no further handling.
    for (int s = 0; s < SEATS; ++s) claims[s] = REPLY_PASS;
    // Each seat's claim is checked on its own and several can stand at once, for example a pon and
    // a ron; choosing between them is left to the caller.
    for (int k = 0; k < SEATS; ++k) {
        const int s = (actor + k) % SEATS;
        MjWord reply = REPLY_PASS;
        if (t.kind[s] == SeatKind::Module) {
            // Both seats are given as the receiver sees them, the actor in the low 16 bits and the
            // other seat above. For s = 3, actor = 1 and other = 2 the indices are 2 and 3, so p1
            // is 0x30002. Without another seat the upper part is 0.
            const MjWord p1 = player_index(s, actor) | (other >= 0 ? player_index(s, other) << 16 : 0);
            reply = call_module(t, s, MSG_ACTION, p1, word);
        } else if (claimable && s != actor) {
            reply = bot_claim(t, s, r.action_tile);
        }
        if (reply == REPLY_PASS) continue;
        // Only modules can get here, since bots are asked only about another seat's claimable
        // tile.
        if (!claimable || s == actor) {
            ++t.stats[s].ignored_replies;
            log_line(t.log, "  P%d reply 0x%llX to an action that offers no claim: ignored", s,
                     static_cast<unsigned long long>(reply));
            continue;
        }
        if (!claim_reply_valid(t, s, reply)) {
            ++t.stats[s].invalid_replies;
            log_line(t.log, "  P%d invalid reply 0x%llX (%s) to the discard: passes", s,
                     static_cast<unsigned long long>(reply), kind_name(t, s));
            continue;
        }
        claims[s] = reply;
    }
    r.phase = Phase::Idle;
}
