// The own hand as the host lists it: loading it into PlayerState and the Haipai, the waits, positions.
#include "plugin/hand.h"

#include <cstring>

#include "engine/tile.h"
#include "plugin/agent_values.h"
#include "plugin/host_query.h"
#include "plugin/module_values.h"

namespace {

// Keeps the module's picture of its own hand in step with the host and answers questions about it.
// load_tehai is the entry: it fetches the list, has clamp_host_tehai bound its counts, rebuilds
// tehai_count and, if given a record, fills it for the engine. find_tehai_index, reply_position
// and hand_fits_engine read the stored host_tehai without asking again, so they are only as fresh
// as the last load. The waits are fetched separately by update_machi.
bool is_tile_index(std::int32_t t) { return t >= 0 && t <= TILE_INDEX_MAX; }

std::int32_t clamp_to(std::int32_t v, std::int32_t lo, std::int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Own seat wind 1..4; the seat is kept to 0..3 at round start, the mask keeps any stored value a wind.
std::int8_t own_wind_of(const PlayerState* ps) {
    return static_cast<std::int8_t>((static_cast<std::uint32_t>(ps->seat) & 3u) + 1u);
}

// Round wind 1..4 of the hand record.
std::int8_t round_wind_byte() { return static_cast<std::int8_t>((static_cast<std::uint32_t>(g_round_wind) & 3u) + 1u); }

// Writes the triples of one meld kind from `slot` on; answers the slot after them.
int write_melds(Haipai* haipai, int slot, const HostMeldGroup& group, std::int8_t type) {
    for (std::int32_t k = 0; k < group.count; ++k) {
        (*haipai)[slot] = static_cast<std::int8_t>(hai_from_host(group.tiles[k]));
        (*haipai)[slot + 1] = type;
        (*haipai)[slot + 2] = 0;
        slot += 3;
    }
    return slot;
}

// True when every meld of the kind names a tile index.
bool meld_tiles_are_indices(const HostMeldGroup& group) {
    for (std::int32_t k = 0; k < group.count; ++k)
        if (!is_tile_index(group.tiles[k])) return false;
    return true;
}

}  // namespace

void clamp_host_tehai(HostTehai* tehai) {
    HostMeldGroup* const groups[] = {&tehai->pon, &tehai->chi, &tehai->open_kan, &tehai->closed_kan};
    std::int32_t melds = 0;
    for (HostMeldGroup* g : groups) {
        // Each kind gets only the room the earlier ones left, so the total never exceeds MELD_MAX;
        // a negative count becomes 0.
        g->count = clamp_to(g->count, 0, MELD_MAX - melds);
        melds += g->count;
    }
    // Each meld takes the place of three concealed tiles: two melds leave at most 13 - 6 = 7.
    tehai->count = clamp_to(tehai->count, 0, CONCEALED_MAX - 3 * melds);
}

std::int32_t meld_total(const HostTehai& tehai) {
    return tehai.pon.count + tehai.chi.count + tehai.open_kan.count + tehai.closed_kan.count;
}

void load_tehai(PlayerState* ps, Haipai* haipai, std::int8_t t) {
    HostTehai& ht = ps->host_tehai;
    // Cleared first, so that an answer the host does not write reads as an empty hand instead of
    // the previous one.
    std::memset(&ht, 0, sizeof ht);
    ask_host(ps, HOST_GET_TEHAI, 0, word_of(&ht));
    clamp_host_tehai(&ht);

    const std::int32_t c = ht.count;
    for (int i = 0; i < TILE_KINDS; ++i) ps->tehai_count[i] = 0;
    for (std::int32_t i = 0; i < c; ++i)
        if (is_tile_index(ht.tiles[i])) ps->tehai_count[ht.tiles[i]] += 1;
    if (haipai == nullptr) return;

    Haipai& h = *haipai;
    for (std::int32_t i = 0; i < c; ++i) h[i + 1] = static_cast<std::int8_t>(hai_from_host(ht.tiles[i]));
    const bool has_14th = is_tile_index(t);
    h[c + 1] = has_14th ? static_cast<std::int8_t>(hai_from_host(t)) : HAI_FILLER;
    // Fillers take the unused slots during the sort and must end behind the real tiles, because
    // the slots from c + 2 on are overwritten below.
    for (int s = c + 2; s <= HP_TILE_SLOTS; ++s) h[s] = HAI_FILLER;
    h[HP_MELD_COUNT] = 0;  // the sort then covers all 14 slots, whatever the caller left here
    sort_tehai(h);

    // Melds follow the 14th tile's slot: with 7 concealed tiles they begin at slot 9, and two
    // triples end exactly at slot 14.
    int slot = c + 2;
    slot = write_melds(haipai, slot, ht.pon, MELD_PON);
    slot = write_melds(haipai, slot, ht.chi, MELD_CHI);
    slot = write_melds(haipai, slot, ht.open_kan, MELD_OPEN_KAN);
    slot = write_melds(haipai, slot, ht.closed_kan, MELD_CLOSED_KAN);
    for (int s = slot; s <= HP_TILE_SLOTS; ++s) h[s] = HAI_NONE;  // only a short list leaves slots over
    if (!has_14th) h[c + 1] = HAI_NONE;

    h[HP_LAST_HAI] = static_cast<std::int8_t>(hai_from_host(t));
    // Only a default; decide_claim replaces it with the wind of the player whose tile it is.
    h[HP_FROM_WIND] = own_wind_of(ps);
    h[HP_OWN_WIND] = own_wind_of(ps);
    h[HP_ROUND_WIND] = round_wind_byte();
    h[HP_MELD_COUNT] = static_cast<std::int8_t>((slot - (c + 2)) / 3);
    h[HP_SPECIAL_WIN] = 0;
    h[HP_ENGINE_BYTE] = ps->engine_byte;
    // Stays -1 until the caller has asked for the dora count, as decide_claim does.
    h[HP_DORA_EXTRA] = -1;
}

void update_machi(PlayerState* ps) {
    for (int i = 0; i < TILE_KINDS; ++i) ps->machi[i] = 0;
    ask_host(ps, HOST_GET_MACHI, 0, word_of(ps->machi));
}

std::int32_t find_tehai_index(const PlayerState* ps, std::int32_t t, std::int32_t start, std::int32_t mask) {
    const HostTehai& ht = ps->host_tehai;
    const std::int32_t c = clamp_to(ht.count, 0, CONCEALED_MAX);
    for (std::int32_t i = start < 0 ? 0 : start; i < c; ++i) {
        // Bit i of the mask skips position i: a mask of 4 passes over position 2, so a search can
        // find the next copy.
        if ((static_cast<std::uint32_t>(mask) >> i) & 1u) continue;
        if (ht.tiles[i] == t) return i;
    }
    return -1;
}

std::int32_t reply_position(const PlayerState* ps, std::int32_t x) {
    if (!is_tile_index(x)) return REPLY_POS_DRAWN;
    const std::int32_t i = find_tehai_index(ps, x, 0, 0);
    return i >= 0 ? i : REPLY_POS_DRAWN;
}

bool hand_fits_engine(const PlayerState* ps, std::int32_t t) {
    const HostTehai& ht = ps->host_tehai;
    if (!is_tile_index(t)) return false;
    const std::int32_t melds = meld_total(ht);
    // Clamping only cuts a long list down, so one that is too short is caught here: two melds need
    // exactly 7 tiles.
    if (melds < 0 || melds > MELD_MAX || ht.count != CONCEALED_MAX - 3 * melds) return false;
    for (std::int32_t i = 0; i < ht.count; ++i)
        if (!is_tile_index(ht.tiles[i])) return false;
    return meld_tiles_are_indices(ht.pon) && meld_tiles_are_indices(ht.chi) && meld_tiles_are_indices(ht.open_kan) &&
           meld_tiles_are_indices(ht.closed_kan);
}

bool nine_kinds_hand(const HostTehai& tehai) {
    std::int32_t tiles = 0;
    std::int32_t kinds = 0;
    const std::int32_t c = clamp_to(tehai.count, 0, CONCEALED_MAX);
    for (std::int32_t i = 0; i < c; ++i) {
        const std::int8_t code = static_cast<std::int8_t>(hai_from_host(tehai.tiles[i]));
        if (classify_hai(code) == HAI_CLASS_SIMPLE) continue;
        tiles += 1;
        // Kinds are counted at each change of neighbour, which needs equal tiles side by side: 0,
        // 0, 8, 27 are four tiles but three kinds.
        if (i == 0 || tehai.tiles[i] != tehai.tiles[i - 1]) kinds += 1;
    }
    return kinds <= ABORT_NINE_MAX_KINDS && tiles <= ABORT_NINE_MAX_TILES;
}
