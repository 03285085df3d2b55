// Rule checks: seen counts, dora, furiten, win, riichi, nine kinds and claim legality.
#include "common/types.h"
#include "host/hand.h"
#include "host/rules.h"

// Answers what a seat may do, by reading the table without changing it. The win checks first test
// phase, actor and hand shape, then let value_win build a WinInput and score it, so a complete
// hand without a scoring item is refused. Pon and chi share one test of whether the discard is
// open to the seat. After the replies are in, granted_claim picks one of them by kind and then by
// turn order; it trusts that each reply was checked before.
int seen_count(const RoundState& r, int viewer, int tile) {
    (void)viewer;  // every discard, call and indicator is visible to all; concealed tiles never
    if (tile < 0 || tile >= TILE_KIND_COUNT) return 0;
    int n = 0;
    for (int s = 0; s < SEATS; ++s) {
        const SeatHand& h = r.hand[s];
        for (int k = 0; k < h.river_count; ++k)
            if (h.river[k] == tile && !h.river_called[k]) ++n;
        // A called discard stays in its river but is skipped there, because it is counted here as
        // part of the caller's meld.
        int called[TILE_KIND_COUNT] = {};
        for (int m = 0; m < h.meld_count; ++m) add_meld_tiles(h.meld[m], called);
        n += called[tile];
    }
    for (int k = 0; k < r.dora_count; ++k)
        if (r.wall.tile[DORA_INDICATOR_FIRST + k] == tile) ++n;
    return n;
}

int dora_tiles(const RoundState& r, int dora[INDICATOR_MAX], int ura[INDICATOR_MAX]) {
    // Both arrays are filled whether or not a seat is in riichi; value_win passes the ura tiles on
    // together with the riichi code.
    for (int k = 0; k < r.dora_count; ++k) {
        dora[k] = dora_of_indicator(r.wall.tile[DORA_INDICATOR_FIRST + k]);
        ura[k] = dora_of_indicator(r.wall.tile[URA_INDICATOR_FIRST + k]);
    }
    return r.dora_count;
}

bool discard_furiten(const SeatHand& hand) {
    int waits[TILE_KIND_COUNT];
    if (hand_waits(hand, waits) == 0) return false;
    // Called discards count too: river_called is not looked at, so a tile that went into another
    // seat's meld still makes furiten.
    for (int k = 0; k < hand.river_count; ++k)
        if (waits[hand.river[k]]) return true;
    return false;
}

bool is_furiten(const SeatHand& hand) { return hand.temp_furiten || hand.riichi_furiten || discard_furiten(hand); }

bool is_first_draw(const RoundState& r, int seat) { return r.hand[seat].river_count == 0 && !r.call_made; }

void value_win(const Table& t, int seat, int tile, bool tsumo, WinScore& out) {
    const RoundState& r = t.r;
    const SeatHand& h = r.hand[seat];
    WinInput in{};
    if (tsumo) {
        // On a self-draw the counts already hold the drawn tile; on a ron the offered tile is
        // still outside the hand and is added below.
        for (int i = 0; i < TILE_KIND_COUNT; ++i) in.concealed[i] = h.count[i];
    } else {
        listed_counts(h, in.concealed);
        ++in.concealed[tile];
    }
    for (int m = 0; m < h.meld_count; ++m) in.meld[m] = h.meld[m];
    in.meld_count = h.meld_count;
    in.win_tile = tile;
    in.tsumo = tsumo;
    in.own_wind = seat_wind(t, seat);
    in.round_wind = round_wind(t);
    in.from_wind = tsumo ? in.own_wind : seat_wind(t, r.actor);
    // The sign carries ippatsu, so a riichi hand passes its code negated while ippatsu lasts and
    // plain afterwards.
    in.riichi_code = h.riichi ? (h.ippatsu ? -h.riichi_code : h.riichi_code) : 0;
    in.special = 0;
    if (tsumo && is_first_draw(r, seat))
        in.special = SPECIAL_FIRST_TURN;
    else if (tsumo && r.live_left == 0)
        in.special = SPECIAL_LAST_DRAW;
    else if (!tsumo && r.last_discard)
        in.special = SPECIAL_LAST_DISCARD;
    in.dora_count = dora_tiles(r, in.dora, in.ura);
    score_win(in, out);
}

bool can_tsumo(const Table& t, int seat, int tile) {
    const RoundState& r = t.r;
    if (r.phase != Phase::OwnTurn || r.actor != seat) return false;
    const SeatHand& h = r.hand[seat];
    if (h.drawn < 0 || tile != h.drawn) return false;
    if (!is_complete_hand(h.count, h.meld_count)) return false;
    WinScore s;
    value_win(t, seat, tile, true, s);
    return s.complete && s.value > 0;
}

bool can_ron(const Table& t, int seat, int tile) {
    const RoundState& r = t.r;
    if (r.phase != Phase::Action || !r.claimable || r.actor == seat || tile != r.action_tile) return false;
    const SeatHand& h = r.hand[seat];
    int waits[TILE_KIND_COUNT];
    // Furiten blocks a ron only; can_tsumo has no such test.
    if (hand_waits(h, waits) == 0 || !waits[tile] || is_furiten(h)) return false;
    WinScore s;
    value_win(t, seat, tile, false, s);
    return s.complete && s.value > 0;
}

bool can_riichi(const Table& t, int seat, int discard) {
    // The score test keeps the deposit from taking the seat below 0 when the riichi stands.
    return riichi_hand_ready(t, seat, discard) && t.score[seat] >= RIICHI_DEPOSIT &&
           t.r.live_left >= RIICHI_MIN_LIVE;
}

bool riichi_hand_ready(const Table& t, int seat, int discard) {
    const RoundState& r = t.r;
    if (r.phase != Phase::OwnTurn || r.actor != seat) return false;
    const SeatHand& h = r.hand[seat];
    if (h.drawn < 0 || h.riichi || h.meld_count != 0) return false;
    if (discard < 0 || discard >= TILE_KIND_COUNT || h.count[discard] <= 0) return false;
    // The discard is tried on a copy, so asking leaves the real hand as it was.
    SeatHand after = h;
    --after.count[discard];
    after.drawn = NO_TILE;
    int waits[TILE_KIND_COUNT];
    return hand_waits(after, waits) > 0;
}

bool can_abort_nine(const Table& t, int seat) {
    const RoundState& r = t.r;
    if (r.phase != Phase::OwnTurn || r.actor != seat) return false;
    const SeatHand& h = r.hand[seat];
    return h.drawn >= 0 && is_first_draw(r, seat) && terminal_honour_kinds(h) >= 9;
}

namespace {

bool claim_open(const Table& t, int seat, int tile) {
    const RoundState& r = t.r;
    // With no live tile left the discard can still be won on but not called, and a seat in riichi
    // may not change its hand by a call.
    return r.phase == Phase::Action && r.claimable && r.actor != seat && tile == r.action_tile && r.live_left > 0 &&
           !r.hand[seat].riichi;
}

}  // namespace

bool can_pon(const Table& t, int seat, int tile) {
    if (!claim_open(t, seat, tile)) return false;
    int listed[TILE_KIND_COUNT];
    listed_counts(t.r.hand[seat], listed);
    return listed[tile] >= 2;
}

int chi_low_tile(int tile, int shape) {
    if (tile < 0 || tile >= SUIT_KINDS) return NO_TILE;
    const int rank = tile % 9;
    int low = NO_TILE;
    // The rank limits keep a run inside its suit. Tile 16 has rank 7: LOW would need a rank 9 and
    // gives NO_TILE, HIGH gives 14 and MID gives 15.
    if (shape == REPLY_CHI_LOW) low = rank <= 6 ? tile : NO_TILE;
    if (shape == REPLY_CHI_HIGH) low = rank >= 2 ? tile - 2 : NO_TILE;
    if (shape == REPLY_CHI_MID) low = rank >= 1 && rank <= 7 ? tile - 1 : NO_TILE;
    return low;
}

bool can_chi(const Table& t, int seat, int tile, int shape) {
    if (!claim_open(t, seat, tile) || seat != (t.r.actor + 1) % SEATS) return false;
    const int low = chi_low_tile(tile, shape);
    if (low == NO_TILE) return false;
    int listed[TILE_KIND_COUNT];
    listed_counts(t.r.hand[seat], listed);
    // The offered tile fills its own place in the run, so the hand needs only the other two.
    for (int k = 0; k < 3; ++k)
        if (low + k != tile && listed[low + k] < 1) return false;
    return true;
}

int granted_claim(int actor, const MjWord claims[SEATS], MjWord& reply) {
    static const MjWord ORDER[] = {REPLY_RON, REPLY_PON, REPLY_CHI_LOW | REPLY_CHI_HIGH | REPLY_CHI_MID};
    // The kind is the outer loop, so a pon from the farthest seat beats a chi from the next one.
    // Within a kind the seats go in turn order: for actor 2 they are 3, 0, 1.
    for (const MjWord kind : ORDER)
        for (int k = 1; k < SEATS; ++k) {
            const int s = (actor + k) % SEATS;
            // A reply matches when it has no bits outside the mask; a pass is excluded by name so
            // that it can't match as an empty set of bits.
            if (claims[s] != REPLY_PASS && (claims[s] & kind) == claims[s]) {
                reply = claims[s];
                return s;
            }
        }
    reply = REPLY_PASS;
    return NO_TILE;
}
