// The baseline player's choices, from what its seat can see.
#include "host/bot.h"

#include "host/hand.h"
#include "host/rules.h"
#include "host/shanten.h"

namespace {

// Honours 5, terminals 4, twos and eights 3, ... fives 0: higher is discarded first among equals.
int outlying(int tile) {
    if (tile >= SUIT_KINDS) return 5;
    const int rank = tile % 9;
    const int d = rank < 4 ? 4 - rank : rank - 4;
    return d;
}

// Position of tile in the seat's listed hand, REPLY_POS_DRAWN when it is not listed.
int position_of(const SeatHand& h, int tile) {
    int listed[TILE_KIND_COUNT];
    listed_counts(h, listed);
    int pos = 0;
    for (int i = 0; i < tile; ++i) pos += listed[i];
    return listed[tile] > 0 ? pos : REPLY_POS_DRAWN;
}

}  // namespace

int bot_pick_discard(const Table& t, int seat) {
    const SeatHand& h = t.r.hand[seat];
    int work[TILE_KIND_COUNT];
    int held[TILE_KIND_COUNT];
    for (int i = 0; i < TILE_KIND_COUNT; ++i) work[i] = h.count[i];
    own_copies(h, held);
    int seen[TILE_KIND_COUNT];
    for (int i = 0; i < TILE_KIND_COUNT; ++i) seen[i] = seen_count(t.r, seat, i);
    int best = NO_TILE, best_s = 99, best_u = -1, best_o = -1;
    for (int d = 0; d < TILE_KIND_COUNT; ++d) {
        if (work[d] == 0) continue;
        --work[d];
        const int s = shanten_of(work, h.meld_count);
        if (s <= best_s) {
            int improving = 0;
            for (int i = 0; i < TILE_KIND_COUNT; ++i) {
                // The discarded copy leaves the hand for the river: still visible to the seat.
                const int visible = seen[i] + held[i];
                if (visible >= 4) continue;
                ++work[i];
                if (shanten_of(work, h.meld_count) < s) improving += 4 - visible;
                --work[i];
            }
            const int o = outlying(d);
            if (s < best_s || improving > best_u || (improving == best_u && o > best_o)) {
                best = d;
                best_s = s;
                best_u = improving;
                best_o = o;
            }
        }
        ++work[d];
    }
    return best;
}

MjWord bot_turn(const Table& t, int seat) {
    const SeatHand& h = t.r.hand[seat];
    if (h.drawn < 0) return REPLY_SUTE | REPLY_POS_DRAWN;  // after a call, which the bot never makes
    if (can_tsumo(t, seat, h.drawn)) return REPLY_TUMO;
    if (h.riichi) return REPLY_SUTE | REPLY_POS_DRAWN;
    const int d = bot_pick_discard(t, seat);
    const int pos = d == h.drawn ? REPLY_POS_DRAWN : position_of(h, d);
    return (can_riichi(t, seat, d) ? REPLY_REACH : REPLY_SUTE) | pos;
}

MjWord bot_claim(const Table& t, int seat, int tile) { return can_ron(t, seat, tile) ? REPLY_RON : REPLY_PASS; }
