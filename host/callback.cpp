// The callback server: one answer per request code, from the state of the table and round.
#include "host/callback.h"

#include "host/hand.h"
#include "host/log.h"
#include "host/module_seat.h"
#include "host/rules.h"
#include "host/text_cp932.h"

namespace {

// Serves the requests a module makes while it is being called, reading the table that g_table
// points to. A request enters at host_callback, which turns the instance value into a seat, and
// goes on to answer_request, which picks a helper by request code. Parameters arrive as plain
// words, so a helper checks them before using them as a player number, tile index or buffer
// address. g_table has to be set before a module runs, which call_module does ahead of each entry.
Table* g_table = nullptr;

// Bot seats have a null module and are skipped. The value compared is the address of the seat's
// own instance memory, so seats sharing one library stay distinct.
int seat_of_instance(const Table& t, MjWord instance) {
    for (int s = 0; s < SEATS; ++s)
        if (t.module[s] != nullptr && t.module[s]->instance == instance) return s;
    return -1;
}

bool is_player(MjWord p) { return p >= 0 && p < SEATS; }

MjWord get_tehai(Table& t, int seat, MjWord player, MjWord buffer) {
    if (buffer == 0 || !is_player(player)) return -1;
    HostTehai& out = *reinterpret_cast<HostTehai*>(buffer);
    const int owner = seat_of_player(seat, static_cast<int>(player));
    // Another player's hand is shown only at the end of the round, when it is revealed.
    if (owner != seat && t.r.phase != Phase::RoundEnd) {
        // The blank hand goes through the same filler as a real one, so the caller gets a fully
        // written record with zero tiles and zero calls, and the answer is still 0.
        SeatHand empty{};
        empty.drawn = NO_TILE;
        fill_host_tehai(empty, out);
        return 0;
    }
    fill_host_tehai(t.r.hand[owner], out);
    return 0;
}

MjWord get_sute(Table& t, int seat, MjWord p1, MjWord buffer) {
    // Both forms of the request name the same player: HOST_SUTE_FLAG + 2 and plain 2 read the same
    // river.
    const MjWord player = p1 >= HOST_SUTE_FLAG ? p1 - HOST_SUTE_FLAG : p1;
    if (buffer == 0 || !is_player(player)) return -1;
    const SeatHand& h = t.r.hand[seat_of_player(seat, static_cast<int>(player))];
    std::int32_t* out = reinterpret_cast<std::int32_t*>(buffer);
    // Copying stops at HOST_SUTE_BUFFER entries, while the answer is the full river length.
    // Entries past the river are left as the caller had them.
    for (int k = 0; k < h.river_count && k < HOST_SUTE_BUFFER; ++k) out[k] = h.river[k];
    return h.river_count;
}

MjWord get_dora(Table& t, MjWord buffer) {
    if (buffer == 0) return -1;
    std::int32_t* out = reinterpret_cast<std::int32_t*>(buffer);
    // Every entry is preset, so places without an indicator read as NO_DORA_ENTRY. With n = 2,
    // entries 0 and 1 get dora tiles and INDICATOR_MAX and INDICATOR_MAX + 1 get ura tiles.
    for (int k = 0; k < HOST_DORA_BUFFER; ++k) out[k] = NO_DORA_ENTRY;
    int dora[INDICATOR_MAX], ura[INDICATOR_MAX];
    const int n = dora_tiles(t.r, dora, ura);
    for (int k = 0; k < n; ++k) {
        out[k] = dora[k];
        out[INDICATOR_MAX + k] = ura[k];
    }
    return n;
}

MjWord get_machi(Table& t, int seat, MjWord record, MjWord buffer) {
    if (buffer == 0) return -1;
    int waits[TILE_KIND_COUNT];
    // A zero record means the seat's own hand. A record that tehai_waits rejects still answers 0,
    // with all waits zero.
    if (record == 0)
        hand_waits(t.r.hand[seat], waits);
    else
        tehai_waits(*reinterpret_cast<const HostTehai*>(record), waits);
    std::int32_t* out = reinterpret_cast<std::int32_t*>(buffer);
    for (int i = 0; i < TILE_KIND_COUNT; ++i) out[i] = waits[i];
    return 0;
}

MjWord can_win_now(Table& t, int seat, MjWord tile) {
    if (tile < 0 || tile >= TILE_KIND_COUNT) return 0;
    const int i = static_cast<int>(tile);
    if (t.r.phase == Phase::OwnTurn) return can_tsumo(t, seat, i) ? 1 : 0;
    if (t.r.phase == Phase::Action) return can_ron(t, seat, i) ? 1 : 0;
    return 0;
}

MjWord say(Table& t, int seat, MjWord text) {
    if (text == 0) return -1;
    const std::string line = cp932_to_utf8(reinterpret_cast<const char*>(text), SAY_MAX_BYTES);
    // The module's text is passed as an argument, not as the format, so a percent sign in it is
    // printed literally.
    log_line(t.log, "  P%d says: %s", seat, line.c_str());
    return 0;
}

}  // namespace

void set_callback_table(Table* t) { g_table = t; }

MjWord answer_request(Table& t, int seat, MjWord code, MjWord p1, MjWord p2) {
    // At the end of a round, the repeat count and deposits come from the round's end_ fields
    // instead of the table's current ones.
    const bool at_end = t.r.phase == Phase::RoundEnd;
    switch (code) {
        case HOST_GET_TEHAI:
            return get_tehai(t, seat, p1, p2);
        case HOST_GET_SUTE:
            return get_sute(t, seat, p1, p2);
        case HOST_GET_DORA:
            return get_dora(t, p1);
        case HOST_GET_SCORE:
            return is_player(p1) ? t.score[seat_of_player(seat, static_cast<int>(p1))] : 0;
        case HOST_GET_REPEAT_COUNT:
            return at_end ? t.r.end_repeat : t.repeat;
        case HOST_GET_DEPOSITS:
            return at_end ? t.r.end_deposits : t.deposits;
        case HOST_GET_MACHI:
            return get_machi(t, seat, p1, p2);
        case HOST_CAN_WIN:
            return can_win_now(t, seat, p2);
        case HOST_GET_YAMA_LEFT:
            return t.r.live_left;
        case HOST_GET_SEEN_COUNT:
            return p1 >= 0 && p1 < TILE_KIND_COUNT ? seen_count(t.r, seat, static_cast<int>(p1)) : 0;
        case HOST_SAY:
            return say(t, seat, p1);
        case HOST_CAN_ABORT_NINE:
            return can_abort_nine(t, seat) ? 1 : 0;
        default:
            log_line(t.log, "  P%d unknown request %lld", seat, static_cast<long long>(code));
            return -1;
    }
}

MjWord ORVEK_STDCALL host_callback(MjWord instance, MjWord code, MjWord p1, MjWord p2) {
    if (g_table == nullptr) return -1;
    // A module calling back during MSG_SET_HOST gets -1, because main enters the seat in the table
    // only after open_module_seat returns.
    const int seat = seat_of_instance(*g_table, instance);
    if (seat < 0) return -1;
    try {
        return answer_request(*g_table, seat, code, p1, p2);
    } catch (...) {  // nothing may unwind through the module's frames
        return -1;
    }
}
