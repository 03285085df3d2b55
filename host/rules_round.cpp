// The round: deal, draws, discards, riichi, claims by priority, wins and draws, the round's end.
#include "host/rules_round.h"

#include <string>

#include "host/hand.h"
#include "host/log.h"
#include "host/module_seat.h"
#include "host/rules.h"
#include "host/rules_pay.h"
#include "host/score.h"
#include "host/seat.h"

namespace {

// Deals and plays one round on the Table, with the hands, wall and flags in its RoundState.
// play_round loops over turns: draw, ask the seat for its choice, then let after_discard announce
// the tile, collect claims and settle what follows. A ron, self-draw, nine kinds or an empty live
// wall ends the loop, and send_round_end reports the point changes to module seats. deal_round
// must run first, since it resets the record and notes the starting scores that the report is
// measured against.
constexpr int DEAL_BLOCK = 4;
constexpr int DEAL_BLOCKS = 3;

std::string changes_text(const int change[SEATS]) {
    std::string s;
    for (int k = 0; k < SEATS; ++k) {
        if (k > 0) s += ' ';
        // to_string writes the minus itself, so only gains need a sign added; a zero stays bare.
        s += (change[k] > 0 ? "+" : "") + std::to_string(change[k]);
    }
    return s;
}

std::string scores_text(const Table& t) {
    std::string s;
    for (int k = 0; k < SEATS; ++k) s += (k > 0 ? " " : "") + std::to_string(t.score[k]);
    return s;
}

void give(SeatHand& h, int tile) { ++h.count[tile]; }

void draw_tile(Table& t, int seat) {
    RoundState& r = t.r;
    // Needs a live tile, which play_round checks before the call. next_live and live_left move
    // together, so that check stays true to the wall.
    const int tile = r.wall.tile[r.next_live++];
    --r.live_left;
    SeatHand& h = r.hand[seat];
    give(h, tile);
    // The drawn tile is already in the counts; this only marks which one it was.
    h.drawn = tile;
    log_line(t.log, "  P%d draws %s", seat, tile_name(tile).c_str());
}

void apply_changes(Table& t, const int change[SEATS]) {
    for (int s = 0; s < SEATS; ++s) t.score[s] += change[s];
}

void finish_win(Table& t, int winner, int tile, bool tsumo, int dealt_in, const WinScore& ws) {
    RoundState& r = t.r;
    r.result = ROUND_END_WIN;
    r.winner = winner;
    r.win_tile = tile;
    r.tsumo = tsumo;
    r.dealt_in = dealt_in;
    int change[SEATS];
    // The deposits must still be on the table here, because the payments add them to the winner;
    // they are cleared further down. With value 2000, a non-dealer ron, repeat 2 and two deposits,
    // the discarder pays 8000 + 600 = 8600 and the winner gets 10600.
    win_payments(ws.value, winner, t.dealer, tsumo, dealt_in, t.repeat, t.deposits, change);
    std::string items;
    for (int k = 0; k < ws.item_count; ++k) items += std::string(k > 0 ? " " : "") + item_name(ws.items[k]);
    SeatHand& h = r.hand[winner];
    // A ron was already logged by after_discard.
    if (tsumo)
        log_line(t.log, "  P%d wins by self-draw on %s: %s", winner, tile_name(tile).c_str(), hand_text(h).c_str());
    if (h.riichi) {
        int dora[INDICATOR_MAX], ura[INDICATOR_MAX];
        const int n = dora_tiles(r, dora, ura);
        std::string s;
        for (int k = 0; k < n; ++k) s += (k > 0 ? " " : "") + tile_name(r.wall.tile[URA_INDICATOR_FIRST + k]);
        log_line(t.log, "  ura-dora indicator %s", s.c_str());
    }
    log_line(t.log, "  items %s, han %d, basic points %d", items.c_str(), ws.han, ws.value);
    log_line(t.log, "  changes %s", changes_text(change).c_str());
    apply_changes(t, change);
    t.deposits = 0;
    ++t.stats[winner].rounds_won;
    // A self-draw passes NO_TILE here, which must not be used as an index.
    if (dealt_in >= 0) ++t.stats[dealt_in].dealt_in;
}

void exhaustive_draw(Table& t) {
    RoundState& r = t.r;
    r.result = ROUND_END_EXHAUSTED;
    bool tenpai[SEATS];
    for (int s = 0; s < SEATS; ++s) {
        int waits[TILE_KIND_COUNT];
        tenpai[s] = hand_waits(r.hand[s], waits) > 0;
        log_line(t.log, "  P%d %s: %s", s, tenpai[s] ? "tenpai" : "noten", hand_text(r.hand[s]).c_str());
    }
    // Kept for advance_round, which lets the dealer stay on after an exhausted round only when
    // ready.
    r.dealer_tenpai = tenpai[t.dealer];
    int change[SEATS];
    tenpai_payments(tenpai, change);
    log_line(t.log, "  exhaustive draw, changes %s", changes_text(change).c_str());
    // The deposits are left alone and carry over to the next round. One ready seat gains 3000 and
    // the others lose 1000 each; two ready seats gain 1500 each.
    apply_changes(t, change);
}

// A riichi stands once its discard is not won on: the deposit goes on the table.
void riichi_stands(Table& t, int seat) {
    SeatHand& h = t.r.hand[seat];
    h.riichi = true;
    // The riichi discard is already in the river, so a count of 1 means it was the seat's first.
    // This has to run before make_call sets call_made for a call of that same discard.
    h.riichi_code = h.river_count == 1 && !t.r.call_made ? RIICHI_CODE_DOUBLE : RIICHI_CODE_PLAIN;
    h.ippatsu = true;
    t.score[seat] -= RIICHI_DEPOSIT;
    ++t.deposits;
    ++t.stats[seat].riichi;
    log_line(t.log, "  P%d riichi stands, deposits %d", seat, t.deposits);
}

// Makes the granted call and announces it; answers the caller.
void make_call(Table& t, int caller, int discarder, int tile, MjWord reply) {
    RoundState& r = t.r;
    SeatHand& c = r.hand[caller];
    Meld m{};
    m.called = tile;
    m.from = discarder;
    if (reply == REPLY_PON) {
        m.type = MELD_PON;
        m.tile = tile;
        // Two tiles leave the hand, not three: the called one comes from the discarder and was
        // never in the caller's counts.
        take_tile(c, tile);
        take_tile(c, tile);
    } else {
        m.type = MELD_CHI;
        m.tile = chi_low_tile(tile, static_cast<int>(reply));
        for (int k = 0; k < 3; ++k)
            if (m.tile + k != tile) take_tile(c, m.tile + k);
    }
    c.meld[c.meld_count++] = m;
    SeatHand& d = r.hand[discarder];
    // The discard just made is the last river entry. The mark stops seen_count from counting it
    // both here and in the meld.
    d.river_called[d.river_count - 1] = true;
    r.call_made = true;
    // This reaches the discarder too, so a riichi whose own discard is called loses ippatsu at
    // once.
    for (SeatHand& h : r.hand) h.ippatsu = false;
    ++t.stats[caller].calls;
    log_line(t.log, "  P%d %s %s from P%d", caller, m.type == MELD_PON ? "pons" : "chis", tile_name(tile).c_str(),
             discarder);
    MjWord ignored[SEATS];
    announce_action(t, caller, discarder, static_cast<std::int32_t>(reply) | tile, false, ignored);
}

// The discard and everything it allows. Answers true when the round ended (a ron); `caller`
// is the seat that called the tile, or NO_TILE.
bool after_discard(Table& t, int seat, int tile, bool riichi, int& caller) {
    RoundState& r = t.r;
    SeatHand& h = r.hand[seat];
    caller = NO_TILE;
    take_tile(h, tile);
    h.drawn = NO_TILE;
    if (h.river_count < RIVER_MAX) {
        h.river[h.river_count] = tile;
        h.river_called[h.river_count] = false;
        ++h.river_count;
    }
    // Missed-tile furiten lasts until the seat's own next discard; the riichi kind is not touched
    // here.
    h.temp_furiten = false;
    // A riichi discard gets here with h.riichi still false, so this ends ippatsu at the discard
    // after it.
    if (h.riichi) h.ippatsu = false;
    // Set before the announcement because value_win reads it when a seat's ron on this tile is
    // checked.
    r.last_discard = r.live_left == 0;
    log_line(t.log, "  P%d %s %s", seat, riichi ? "declares riichi with" : "discards", tile_name(tile).c_str());

    MjWord claims[SEATS];
    announce_action(t, seat, NO_TILE, (riichi ? ACT_REACH : ACT_SUTE) | tile, true, claims);
    MjWord reply;
    const int taker = granted_claim(seat, claims, reply);
    if (reply == REPLY_RON) {
        WinScore ws;
        // value_win takes the discarder's wind from r.actor, so it must name the discarder at this
        // point.
        r.actor = seat;
        value_win(t, taker, tile, false, ws);
        log_line(t.log, "  P%d wins by ron on %s from P%d: %s", taker, tile_name(tile).c_str(), seat,
                 hand_text(r.hand[taker]).c_str());
        MjWord ignored[SEATS];
        announce_action(t, taker, seat, ACT_RON | tile, false, ignored);
        finish_win(t, taker, tile, false, seat, ws);
        // Leaving here skips riichi_stands, so a riichi whose discard is won on costs no deposit
        // and the winner does not collect one for it.
        return true;
    }
    // Every other seat that waits on the tile passed it: missed-tile furiten, for good in riichi.
    for (int k = 1; k < SEATS; ++k) {
        SeatHand& o = r.hand[(seat + k) % SEATS];
        int waits[TILE_KIND_COUNT];
        // Must come before make_call, which changes the caller's hand and so its waits.
        if (hand_waits(o, waits) == 0 || !waits[tile]) continue;
        o.temp_furiten = true;
        if (o.riichi) o.riichi_furiten = true;
    }
    if (riichi) riichi_stands(t, seat);
    if (taker != NO_TILE) {
        make_call(t, taker, seat, tile, reply);
        caller = taker;
    }
    return false;
}

void send_round_end(Table& t) {
    RoundState& r = t.r;
    r.phase = Phase::RoundEnd;
    int change[SEATS];
    // Measured from the deal, so deposits paid on the way are included: a riichi seat that is
    // alone in being ready at the end shows -1000 + 3000 = +2000.
    for (int s = 0; s < SEATS; ++s) change[s] = t.score[s] - t.round_start_score[s];
    for (int s = 0; s < SEATS; ++s) {
        if (t.kind[s] != SeatKind::Module) continue;
        std::int32_t delta[SEATS];
        for (int j = 0; j < SEATS; ++j) delta[j] = change[seat_of_player(s, j)];
        // The module gets the address of a local array, ordered from its own point of view, which
        // is gone after this pass of the loop; it can be read only during the call.
        call_module(t, s, MSG_ROUND_END, r.result, reinterpret_cast<MjWord>(delta));
    }
    r.phase = Phase::Idle;
}

}  // namespace

void deal_round(Table& t) {
    RoundState& r = t.r;
    r = RoundState{};
    shuffle_wall(r.wall, t.gen);
    // The reset leaves 0 here, which is a real tile, so "nothing drawn" has to be set by hand.
    for (SeatHand& h : r.hand) h.drawn = NO_TILE;
    int pos = 0;
    // Three rounds of four tiles from the dealer on, then one more each, make 13 per seat and
    // leave next_live at 52.
    for (int b = 0; b < DEAL_BLOCKS; ++b)
        for (int k = 0; k < SEATS; ++k)
            for (int j = 0; j < DEAL_BLOCK; ++j) give(r.hand[(t.dealer + k) % SEATS], r.wall.tile[pos++]);
    for (int k = 0; k < SEATS; ++k) give(r.hand[(t.dealer + k) % SEATS], r.wall.tile[pos++]);
    r.next_live = pos;
    r.live_left = LIVE_WALL_TILES - pos;
    r.dora_count = 1;
    r.phase = Phase::Idle;
    r.actor = NO_TILE;
    r.action_tile = NO_TILE;
    r.winner = NO_TILE;
    r.win_tile = NO_TILE;
    r.dealt_in = NO_TILE;
    for (int s = 0; s < SEATS; ++s) t.round_start_score[s] = t.score[s];
}

void play_round(Table& t) {
    RoundState& r = t.r;
    log_line(t.log, "round %s, dealer P%d, repeat %d, deposits %d", round_name(t.round).c_str(), t.dealer, t.repeat,
             t.deposits);
    log_line(t.log, "  scores %s", scores_text(t).c_str());
    log_line(t.log, "  dora indicator %s", tile_name(r.wall.tile[DORA_INDICATOR_FIRST]).c_str());
    for (int s = 0; s < SEATS; ++s) log_line(t.log, "  P%d hand %s", s, hand_text(r.hand[s]).c_str());
    r.end_deposits = t.deposits;
    r.end_repeat = t.repeat;

    r.phase = Phase::RoundStart;
    for (int s = 0; s < SEATS; ++s)
        if (t.kind[s] == SeatKind::Module) call_module(t, s, MSG_ROUND_START, t.round, seat_wind(t, s) - 1);
    r.phase = Phase::Idle;

    int seat = t.dealer;
    bool need_draw = true;
    for (;;) {
        if (need_draw) {
            // Tested before a draw and not after it, so the discard that follows the last draw can
            // still be won on.
            if (r.live_left == 0) {
                exhaustive_draw(t);
                break;
            }
            draw_tile(t, seat);
        }
        const TurnChoice c = ask_turn(t, seat);
        if (c.kind == TurnKind::Tsumo) {
            WinScore ws;
            r.phase = Phase::OwnTurn;
            r.actor = seat;
            value_win(t, seat, c.tile, true, ws);
            r.phase = Phase::Idle;
            finish_win(t, seat, c.tile, true, NO_TILE, ws);
            break;
        }
        if (c.kind == TurnKind::AbortNine) {
            // No points move and the deposits stay; advance_round keeps the dealer and raises the
            // repeat count.
            r.result = ROUND_END_ABORTED;
            log_line(t.log, "  P%d declares nine kinds: %s", seat, counts_text(r.hand[seat].count).c_str());
            break;
        }
        int caller;
        if (after_discard(t, seat, c.tile, c.kind == TurnKind::Riichi, caller)) break;
        if (caller != NO_TILE) {
            seat = caller;
            // The call already gave the seat its extra tile, so it discards without a draw and
            // play then goes on from the seat after it.
            need_draw = false;
        } else {
            seat = (seat + 1) % SEATS;
            need_draw = true;
        }
    }
    log_line(t.log, "  scores %s, deposits %d", scores_text(t).c_str(), t.deposits);
    send_round_end(t);
}
