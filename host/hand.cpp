// Hand operations: the listed hand, call tiles, waits of a hand or of a module's hand record.
#include "host/hand.h"

// Works on hands kept as a count per tile kind, with calls held apart in a meld list.
// unlisted_tile picks the tile to hold back, listed_counts removes it, and the result feeds both
// the hand record and the wait search. hand_waits and tehai_waits prepare a seat's hand and a
// module's record for waits_of, which tries each kind in turn. Sizes follow one rule throughout:
// with m calls, 13 - 3m tiles are listed.
int concealed_total(const SeatHand& hand) {
    int n = 0;
    for (int i = 0; i < TILE_KIND_COUNT; ++i) n += hand.count[i];
    return n;
}

int unlisted_tile(const SeatHand& hand) {
    if (hand.drawn >= 0 && hand.drawn < TILE_KIND_COUNT && hand.count[hand.drawn] > 0) return hand.drawn;
    // A drawn tile with no copy left ends here instead of falling through to the highest tile.
    // With one call and nothing drawn, the scan below needs exactly 11 concealed tiles.
    if (hand.drawn >= 0 || concealed_total(hand) != 14 - 3 * hand.meld_count) return NO_TILE;
    for (int i = TILE_KIND_COUNT - 1; i >= 0; --i)
        if (hand.count[i] > 0) return i;
    return NO_TILE;
}

void listed_counts(const SeatHand& hand, int out[TILE_KIND_COUNT]) {
    for (int i = 0; i < TILE_KIND_COUNT; ++i) out[i] = hand.count[i];
    const int spare = unlisted_tile(hand);
    if (spare != NO_TILE) --out[spare];
}

void add_meld_tiles(const Meld& meld, int counts[TILE_KIND_COUNT]) {
    if (meld.type == MELD_CHI) {
        // A chi is stored by its lowest tile: tile 3 adds one copy each of 3, 4 and 5. Counts are
        // added to what the array already holds.
        for (int k = 0; k < 3; ++k) ++counts[meld.tile + k];
    } else {
        counts[meld.tile] += 3;
    }
}

void own_copies(const SeatHand& hand, int out[TILE_KIND_COUNT]) {
    for (int i = 0; i < TILE_KIND_COUNT; ++i) out[i] = hand.count[i];
    for (int m = 0; m < hand.meld_count; ++m) add_meld_tiles(hand.meld[m], out);
}

void fill_host_tehai(const SeatHand& hand, HostTehai& out) {
    int listed[TILE_KIND_COUNT];
    listed_counts(hand, listed);
    int n = 0;
    for (int i = 0; i < TILE_KIND_COUNT; ++i)
        for (int k = 0; k < listed[i] && n < 14; ++k) out.tiles[n++] = i;
    out.count = n;
    // Unused places hold 0, which is also a valid tile index, so a reader must go by count.
    for (int k = n; k < 14; ++k) out.tiles[k] = 0;
    HostMeldGroup* groups[4] = {&out.chi, &out.pon, &out.open_kan, &out.closed_kan};
    for (HostMeldGroup* g : groups) {
        g->count = 0;
        for (int& t : g->tiles) t = 0;
    }
    for (int m = 0; m < hand.meld_count; ++m) {
        // Only chi and pon groups are filled from the hand; both kan groups keep the count 0 set
        // above.
        HostMeldGroup& g = hand.meld[m].type == MELD_CHI ? out.chi : out.pon;
        g.tiles[g.count++] = hand.meld[m].tile;
    }
    out.reserved[0] = 0;
    out.reserved[1] = 0;
}

int waits_of(const int counts[TILE_KIND_COUNT], int melds, const int held[TILE_KIND_COUNT], int out[TILE_KIND_COUNT]) {
    for (int i = 0; i < TILE_KIND_COUNT; ++i) out[i] = 0;
    int n = 0;
    for (int i = 0; i < TILE_KIND_COUNT; ++i) {
        // out is already cleared, so each early return leaves an all-zero answer.
        if (counts[i] < 0 || counts[i] > 4) return 0;
        n += counts[i];
    }
    if (melds < 0 || melds > HAND_MELD_MAX || n != 13 - 3 * melds) return 0;
    int work[TILE_KIND_COUNT];
    for (int i = 0; i < TILE_KIND_COUNT; ++i) work[i] = counts[i];
    int waits = 0;
    for (int i = 0; i < TILE_KIND_COUNT; ++i) {
        // A fifth copy does not exist. held includes called tiles, so a called triplet plus one
        // concealed copy rules that kind out.
        if (held[i] >= 4) continue;
        ++work[i];
        if (is_complete_hand(work, melds)) {
            out[i] = 1;
            ++waits;
        }
        --work[i];
    }
    return waits;
}

int hand_waits(const SeatHand& hand, int out[TILE_KIND_COUNT]) {
    int listed[TILE_KIND_COUNT];
    int held[TILE_KIND_COUNT];
    listed_counts(hand, listed);
    // held includes the drawn tile although the listed counts do not, so a drawn fourth copy
    // removes that kind from the waits.
    own_copies(hand, held);
    return waits_of(listed, hand.meld_count, held, out);
}

int tehai_waits(const HostTehai& tehai, int out[TILE_KIND_COUNT]) {
    for (int i = 0; i < TILE_KIND_COUNT; ++i) out[i] = 0;
    // This bounds the reads of tiles. A count of 14 passes here but fails the size test in
    // waits_of.
    if (tehai.count < 0 || tehai.count > 14) return 0;
    int counts[TILE_KIND_COUNT] = {};
    int held[TILE_KIND_COUNT] = {};
    for (int k = 0; k < tehai.count; ++k) {
        const int t = tehai.tiles[k];
        if (t < 0 || t >= TILE_KIND_COUNT) return 0;
        ++counts[t];
        ++held[t];
    }
    const HostMeldGroup* groups[4] = {&tehai.chi, &tehai.pon, &tehai.open_kan, &tehai.closed_kan};
    int melds = 0;
    for (int g = 0; g < 4; ++g) {
        const HostMeldGroup& group = *groups[g];
        if (group.count < 0 || group.count > HAND_MELD_MAX) return 0;
        melds += group.count;
        if (melds > HAND_MELD_MAX) return 0;
        for (int k = 0; k < group.count; ++k) {
            const int t = group.tiles[k];
            if (t < 0 || t >= TILE_KIND_COUNT) return 0;
            if (g == 0) {
                // A chi must stay inside its suit: start 6 gives 6, 7, 8, but start 7 would run on
                // to 9, the first tile of the next suit.
                if (t >= SUIT_KINDS || t % 9 > 6) return 0;
                for (int j = 0; j < 3; ++j) ++held[t + j];
            } else {
                // Groups 2 and 3 are kans and use up four copies, yet each still counts as one
                // meld in the 13 - 3m size.
                held[t] += g >= 2 ? 4 : 3;
            }
        }
    }
    for (int i = 0; i < TILE_KIND_COUNT; ++i)
        if (held[i] > 4) return 0;
    return waits_of(counts, melds, held, out);
}

int terminal_honour_kinds(const SeatHand& hand) {
    int kinds = 0;
    // Kinds are counted, not copies: three of tile 0 add 1.
    for (int i = 0; i < TILE_KIND_COUNT; ++i)
        if (hand.count[i] > 0 && is_terminal_or_honour(i)) ++kinds;
    return kinds;
}

bool take_tile(SeatHand& hand, int tile) {
    if (tile < 0 || tile >= TILE_KIND_COUNT || hand.count[tile] <= 0) return false;
    // hand.drawn is not changed here, so a caller removing the drawn tile has to update that field
    // itself.
    --hand.count[tile];
    return true;
}
