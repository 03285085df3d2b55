// Seeds of the export fuzzer: scripted games of one to four module instances against scripted
// players, and message sequences out of the documented order.
#include "tests/fuzz/seed_export.h"

#include <cstdio>
#include <string>
#include <utility>

#include "tests/fuzz/seed_hand.h"
#include "tests/fuzz/seed_record.h"

namespace {

// Plays short mahjong games in which module instances sit with scripted players, while the
// recorder turns every message and host answer into seed bytes. A game seats the instances and
// sends the opening messages; a round then alternates between a turn and the reactions to its
// discard until someone wins, the module aborts, the live wall runs out or the message budget is
// nearly spent. Hands, melds, discards and scores live in the shared g_t, from which the host's
// answers are made during a send. The order of table updates and messages therefore decides what
// the module sees.
constexpr int DEAD_WALL_DRAW = 132;  // replacement tiles after a kan: slots 132..135
constexpr int RON_GAIN = 8000;
constexpr int TUMO_GAIN = 2000;  // paid by each other seat
// Different ways to say that no tile was drawn; module_turn takes them in rotation.
constexpr int NO_DRAWN_VALUES[4] = {NO_DRAWN, 40, 0xFFFF, 0x10000 | NO_DRAWN};

enum TurnEnd { TURN_DISCARD, TURN_WON, TURN_ABORTED };

struct Turn {
    TurnEnd end;
    int tile;
    bool reach;
};

// It is not reset between games, so a game's bytes depend on the games played before it.
int g_no_drawn;  // which NO_DRAWN_VALUES entry comes next

// Stops play early enough to leave END_RESERVE messages for closing the round and the game.
bool budget_left() { return g_t.messages < g_t.budget - END_RESERVE; }

void end_round(std::int32_t how, int winner, int loser) {
    int change[4] = {};
    if (how == ROUND_END_WIN) {
        for (int b = 0; b < 4; ++b) {
            if (b == winner) continue;
            // A negative loser marks a win on the own draw: the winner gets 3 * 2000 = 6000. On a
            // discard the loser alone pays 8000. The changes sum to zero either way.
            const int paid = loser < 0 ? TUMO_GAIN : (b == loser ? RON_GAIN : 0);
            change[b] -= paid;
            change[winner] += paid;
        }
    }
    for (int i = 0; i < g_t.instances; ++i) {
        std::int32_t delta[4];
        // Each instance gets the changes counted from its own seat. If seat 0 wins from seat 3, an
        // instance at seat 2 receives 0, -8000, 8000, 0.
        for (int j = 0; j < 4; ++j) delta[j] = change[(g_t.seat_of[i] + j) % 4];
        send_round_end(i, how, delta);
    }
    // The scores change after the messages, so a score request during a round end still gets the
    // old values.
    for (int b = 0; b < 4; ++b) g_t.score[b] += change[b];
}

// Every instance hears of the action of seat `actor` (on the tile of seat `other`).
void announce(int actor, int other, std::int32_t act, MjWord replies[FUZZ_INSTANCES_MAX]) {
    for (int i = 0; i < g_t.instances; ++i) {
        // The actor goes in the lower 16 bits and the other seat in the upper ones, both relative
        // to the listener. For an instance at seat 1, actor 3 and other 0 give 0x00030002. Replies
        // are stored by instance, not by seat.
        replies[i] = send(i, MSG_ACTION, relative(i, actor) | (relative(i, other) << 16), act);
    }
}

int random_tile(const Seat& s) {
    // Picks a tile rather than a kind, so a kind held twice is twice as likely. The hand must not
    // be empty, since rnd divides by the count.
    int k = rnd(tiles_in(s));
    for (int t = 0; t < TILE_KINDS; ++t) {
        if (k < s.hand[t]) return t;
        k -= s.hand[t];
    }
    return 0;
}

// A scripted seat takes a closed kan when it holds four of a kind, then draws a replacement.
int maybe_closed_kan(int a, int drawn) {
    Seat& s = g_t.seats[a];
    for (int t = 0; t < TILE_KINDS; ++t) {
        // The random draw is last in the test, so it uses up a number only where a kan is
        // possible. The limit of four kans matches the four replacement slots.
        if (s.hand[t] != 4 || s.meld_count == MELD_MAX || g_t.kans == 4 || rnd(2) != 0) continue;
        // The kan is in the table before it is announced, so requests made during the announcement
        // already see the meld.
        s.hand[t] = 0;
        s.melds[s.meld_count++] = Meld{TEHAI_KIND_CLOSED_KAN, t};
        MjWord replies[FUZZ_INSTANCES_MAX];
        announce(a, a, ACT_CLOSED_KAN | t, replies);
        drawn = g_t.wall[DEAD_WALL_DRAW + g_t.kans++];
        ++s.hand[drawn];
        break;
    }
    return drawn;
}

Turn scripted_turn(int a, int drawn) {
    Seat& s = g_t.seats[a];
    if (drawn >= 0) {
        ++s.hand[drawn];
        if (seed_hand_wins(s.hand, s.meld_count)) return Turn{TURN_WON, drawn, false};
        drawn = maybe_closed_kan(a, drawn);
    }
    // After riichi the seat throws what it has just drawn, which may be the replacement tile of a
    // kan.
    const int d = s.reach && drawn >= 0 ? drawn : random_tile(s);
    const bool reach = !s.reach && s.meld_count == 0 && drawn >= 0 && g_t.wall_pos > 60 && rnd(10) == 0;
    --s.hand[d];
    return Turn{TURN_DISCARD, d, reach};
}

// The module's turn: the drawn tile (none after a call) and its reply word.
Turn module_turn(int a, int drawn) {
    Seat& s = g_t.seats[a];
    const int p1 = drawn >= 0 ? drawn : NO_DRAWN_VALUES[g_no_drawn++ % 4];
    // The drawn tile is not yet in s.hand here. A hand request during this message therefore shows
    // the hand before the draw, and the drawn tile travels in the parameter.
    const MjWord w = send(s.instance, MSG_OWN_TURN, p1, 0);
    if (w == REPLY_TUMO) return Turn{TURN_WON, drawn, false};
    if (w == REPLY_ABORT_NINE) return Turn{TURN_ABORTED, drawn, false};
    int listed[HP_TILE_SLOTS];
    int n = 0;
    for (int t = 0; t < TILE_KINDS; ++t)
        for (int c = 0; c < s.hand[t]; ++c) listed[n++] = t;
    // The low byte is a position in the hand sorted by index, and a position past the end means
    // the drawn tile. With tiles 3, 3, 7, position 1 is a 3 and position 3 is the draw.
    const int pos = static_cast<int>(w & 0xFF);
    int d;
    if (drawn >= 0) {
        d = pos < n ? listed[pos] : drawn;
        ++s.hand[drawn];
    } else {
        d = pos < n ? listed[pos] : listed[n - 1];
    }
    --s.hand[d];
    return Turn{TURN_DISCARD, d, (w & REPLY_REACH) != 0 && !s.reach};
}

Turn take_turn(int a, int drawn) {
    return g_t.seats[a].instance == SCRIPTED ? scripted_turn(a, drawn) : module_turn(a, drawn);
}

// The call that seat b makes on tile t from seat a, as reply bits (0 = none).
std::int32_t claim_of(int a, int b, int t, const MjWord replies[FUZZ_INSTANCES_MAX]) {
    const Seat& s = g_t.seats[b];
    if (s.meld_count == MELD_MAX || s.reach) return 0;
    // A chi is open only to the seat right after the discarder, and only on a suit tile.
    const bool chi_ok = b == (a + 1) % 4 && t < SUIT_TILES;
    const int r = t % SUIT_SIZE;
    if (s.instance == SCRIPTED) return s.hand[t] >= 2 && rnd(5) == 0 ? REPLY_PON : 0;
    // The module's reply is checked against the real hand, because after a wild host answer it may
    // claim tiles that it does not hold. A claim that does not fit counts as no call.
    const MjWord w = replies[s.instance];
    if (w == REPLY_PON && s.hand[t] >= 2) return REPLY_PON;
    if (!chi_ok) return 0;
    // The rank limits keep a run inside its suit: without them rank 8 of one suit would join with
    // the first tiles of the next.
    if (w == REPLY_CHI_LOW && r <= SUIT_SIZE - 3 && s.hand[t + 1] && s.hand[t + 2]) return REPLY_CHI_LOW;
    if (w == REPLY_CHI_HIGH && r >= 2 && s.hand[t - 1] && s.hand[t - 2]) return REPLY_CHI_HIGH;
    if (w == REPLY_CHI_MID && r >= 1 && r <= SUIT_SIZE - 2 && s.hand[t - 1] && s.hand[t + 1]) return REPLY_CHI_MID;
    return 0;
}

void make_call(int b, int t, std::int32_t call) {
    Seat& s = g_t.seats[b];
    int low = t;
    if (call == REPLY_PON) {
        s.hand[t] -= 2;
        s.melds[s.meld_count++] = Meld{TEHAI_KIND_PON, t};
        return;
    }
    if (call == REPLY_CHI_HIGH) low = t - 2;
    if (call == REPLY_CHI_MID) low = t - 1;
    // Only two tiles leave the hand, as the called one comes from the discarder. A middle call on
    // tile 4 removes 3 and 5 and records a chi at 3.
    for (int k = low; k < low + 3; ++k)
        if (k != t) --s.hand[k];
    s.melds[s.meld_count++] = Meld{TEHAI_KIND_CHI, low};
}

std::int32_t action_of_reply(std::int32_t call) {
    switch (call) {
        case REPLY_PON:
            return ACT_PON;
        case REPLY_CHI_LOW:
            return ACT_CHI_LOW;
        case REPLY_CHI_HIGH:
            return ACT_CHI_HIGH;
        default:
            return ACT_CHI_MID;
    }
}

// After seat a discarded: the other seats may win on the tile or call it. Answers the seat
// that draws next, or -1 when the round ended.
int after_discard(int a, const Turn& turn) {
    Seat& s = g_t.seats[a];
    const int t = turn.tile;
    // Discards beyond the buffer are still announced but no longer stored in the row.
    if (s.sute_count < HOST_SUTE_BUFFER) s.sute[s.sute_count++] = t;
    std::int32_t act = ACT_SUTE;
    if (turn.reach) {
        s.reach = true;
        act = rnd(2) == 0 ? ACT_REACH : ACT_REACH | ACT_SUTE;
    }
    MjWord replies[FUZZ_INSTANCES_MAX];
    announce(a, a, act | t, replies);
    // Seats are tried in turn order from the discarder, so if several could win, the nearest one
    // does and the round ends there.
    for (int k = 1; k < 4; ++k) {
        const int b = (a + k) % 4;
        Seat& w = g_t.seats[b];
        // The tile joins the hand just for the test, since seed_hand_wins expects the full 14 - 3m
        // tiles.
        ++w.hand[t];
        const bool wins =
            w.instance == SCRIPTED ? seed_hand_wins(w.hand, w.meld_count) : replies[w.instance] == REPLY_RON;
        --w.hand[t];
        if (!wins) continue;
        announce(b, a, ACT_RON | t, replies);
        end_round(ROUND_END_WIN, b, a);
        return -1;
    }
    if (!budget_left()) return (a + 1) % 4;
    for (int k = 1; k < 4; ++k) {
        const int b = (a + k) % 4;
        const std::int32_t call = claim_of(a, b, t, replies);
        if (call == 0) continue;
        make_call(b, t, call);
        g_t.first_go_around = false;
        announce(b, a, action_of_reply(call) | t, replies);
        const Turn next = take_turn(b, -1);
        // The caller discards without drawing, and that discard can be won or called in turn. The
        // recursion ends because every call adds a meld and claim_of refuses a seat with MELD_MAX
        // of them.
        return after_discard(b, next);
    }
    return (a + 1) % 4;
}

void play_round(int round) {
    // The deal comes first, so that requests made during the round start find the new hands.
    seed_deal();
    for (int i = 0; i < g_t.instances; ++i) send(i, MSG_ROUND_START, round, g_t.seat_of[i]);
    int cur = 0;
    int draws = 0;
    while (g_t.wall_pos < LIVE_WALL && budget_left()) {
        const int drawn = g_t.wall[g_t.wall_pos++];
        if (++draws > 4) g_t.first_go_around = false;
        const Turn turn = take_turn(cur, drawn);
        if (turn.end == TURN_WON) return end_round(ROUND_END_WIN, cur, -1);
        if (turn.end == TURN_ABORTED) return end_round(ROUND_END_ABORTED, -1, -1);
        cur = after_discard(cur, turn);
        if (cur < 0) return;
    }
    // Reached when the live wall is used up, and also when the budget runs short; both are
    // reported as an exhausted round.
    end_round(ROUND_END_EXHAUSTED, -1, -1);
}

struct GameSeed {
    const char* name;
    std::uint32_t rng_seed;
    int instances;
    int first_seat;  // seat of instance 0; the others follow round the table
    int wild_percent;
    int budget;
    int first_round;  // 4..7: the second wind's rounds
    int rounds;
};

// Short games: every own draw and most claim chances run the engine, which the sanitizers
// make slow, so an input holds a few dozen messages.
constexpr GameSeed GAME_SEEDS[] = {
    {"game-1-east", 1, 1, 0, 0, 60, 0, 1},
    {"game-1-south", 2, 1, 1, 0, 60, 1, 1},
    {"game-1-west", 3, 1, 2, 0, 60, 2, 1},
    {"game-1-north", 4, 1, 3, 0, 60, 3, 1},
    {"game-1-second-wind", 5, 1, 0, 0, 60, 5, 2},
    {"game-1-calls", 6, 1, 1, 0, 64, 6, 1},
    {"game-1-late", 17, 1, 2, 0, 64, 7, 1},
    {"game-2", 7, 2, 0, 0, 64, 0, 1},
    {"game-2-opposite", 8, 2, 1, 0, 64, 1, 1},
    {"game-3", 9, 3, 2, 0, 64, 2, 1},
    {"game-4", 10, 4, 0, 0, 64, 3, 1},
    {"wild-1-3pc", 11, 1, 0, 3, 60, 0, 1},
    {"wild-1-10pc", 12, 1, 2, 10, 60, 1, 1},
    {"wild-1-30pc", 13, 1, 3, 30, 60, 2, 1},
    {"wild-2-10pc", 14, 2, 1, 10, 64, 3, 1},
    {"wild-4-5pc", 15, 4, 0, 5, 64, 4, 1},
    {"wild-1-60pc", 16, 1, 1, 60, 60, 5, 1},
};

void play_game(FuzzSeed& seed, const GameSeed& g) {
    std::uint8_t patterns[FUZZ_INSTANCES_MAX][FUZZ_PATTERN_LEN];
    for (auto& p : patterns)
        for (auto& b : p) b = static_cast<std::uint8_t>(0xA5);
    // Varies one byte of the first instance's memory pattern by game: seed 1 gives 37, seed 7
    // gives 259 cut to 3.
    patterns[0][1] = static_cast<std::uint8_t>(g.rng_seed * 37);
    // Odd seeds register the callback before the first message. Even seeds do it by a message of
    // their own, after the size request.
    const bool callback_first = g.rng_seed % 2 == 1;
    start_seed(seed, g.rng_seed, g.instances, patterns, callback_first, g.wild_percent, g.budget);
    for (int b = 0; b < 4; ++b) g_t.seats[b].instance = SCRIPTED;
    for (int i = 0; i < g.instances; ++i) {
        // Spreads the instances round the table: two starting at seat 1 sit at 1 and 3, three
        // starting at seat 2 sit at 2, 3 and 0.
        g_t.seat_of[i] = (g.first_seat + i * (4 / g.instances)) % 4;
        g_t.seats[g_t.seat_of[i]].instance = i;
    }
    send(g.instances, MSG_GET_SIZE, 0);
    if (!callback_first) send(g.instances, MSG_SET_HOST, 0, 1);
    send(g.instances, MSG_GET_NAME, 0);
    for (int i = 0; i < g.instances; ++i) send(i, MSG_GAME_START, 0);
    for (int r = 0; r < g.rounds && budget_left(); ++r) {
        play_round(g.first_round + r);
        // The dealer moves on: every instance's seat index drops by one.
        Seat seats[4];
        // Seats, seat_of and scores must turn together, or an instance would answer for another
        // player's hand or score. Old seat 1 becomes seat 0, and old seat 0 becomes seat 3.
        for (int b = 0; b < 4; ++b) seats[b] = g_t.seats[(b + 1) % 4];
        for (int b = 0; b < 4; ++b) g_t.seats[b] = seats[b];
        for (int i = 0; i < g.instances; ++i) g_t.seat_of[i] = (g_t.seat_of[i] + 3) % 4;
        int score[4];
        for (int b = 0; b < 4; ++b) score[b] = g_t.score[(b + 1) % 4];
        for (int b = 0; b < 4; ++b) g_t.score[b] = score[b];
    }
    for (int i = 0; i < g.instances; ++i) send(i, MSG_GAME_END, i);
    if (!end_seed()) std::fprintf(stderr, "%s: %d messages, more than the fuzzer reads\n", g.name, g_t.messages);
}

}  // namespace

void write_export_seeds(const char* dir, SeedSink sink) {
    FuzzSeed seed;
    for (const GameSeed& g : GAME_SEEDS) {
        play_game(seed, g);
        sink(dir, g.name, seed);
    }
    write_disorder_seeds(dir, sink);
}
