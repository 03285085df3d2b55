// Export seeds out of the documented order and outside the documented limits.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "tests/fuzz/seed_export.h"
#include "tests/fuzz/seed_record.h"

namespace {

// Records message sequences that a well-behaved host would not send: wrong order, unknown codes,
// parameters and host answers beyond their limits. Each builder opens a seed through start, which
// also deals hands for the host's answers to describe, and then sends its messages; a forced
// answer has to be queued before the message during which the module asks for it. The loop at the
// end runs the builders one after another, closes each seed and passes its bytes on. All of them
// work on the recorder's single table g_t, so two seeds cannot be open at once.
constexpr std::uint8_t FILL_A5[FUZZ_INSTANCES_MAX][FUZZ_PATTERN_LEN] = {
    {0xA5, 0xA5, 0xA5, 0xA5}, {0xA5, 0xA5, 0xA5, 0xA5}, {0xA5, 0xA5, 0xA5, 0xA5}, {0xA5, 0xA5, 0xA5, 0xA5}};
// start_seed repeats a row over the whole memory of its instance, so the instances begin with
// different contents. all_wild uses two instances and hence the first two rows.
constexpr std::uint8_t FILL_MIXED[FUZZ_INSTANCES_MAX][FUZZ_PATTERN_LEN] = {
    {0x00, 0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF, 0xFF}, {0x80, 0x7F, 0x80, 0x7F}, {0x01, 0x22, 0x40, 0xF0}};
constexpr int BUDGET = FUZZ_MESSAGES_MAX;
constexpr std::int32_t SCORE_DELTA[4] = {12000, -4000, -4000, -4000};
constexpr std::int32_t RAW_CODES[] = {-1, INT_MIN, INT_MAX, 16, 100, 256, 0x10001};

// One module seat (seat index `seat`) against scripted players.
void start(FuzzSeed& seed, std::uint32_t rng, int instances, const std::uint8_t fill[][FUZZ_PATTERN_LEN],
           bool callback_first, int wild_percent) {
    start_seed(seed, rng, instances, fill, callback_first, wild_percent, BUDGET);
    // start_seed has just reset the table, so the seats are assigned after it and before the deal,
    // which keeps the assignment.
    for (int b = 0; b < 4; ++b) g_t.seats[b].instance = SCRIPTED;
    for (int i = 0; i < instances; ++i) {
        g_t.seat_of[i] = i;
        g_t.seats[i].instance = i;
    }
    seed_deal();
}

void round_start(int sel, int round, int seat) { send(sel, MSG_ROUND_START, round, seat); }

// A few own draws and other players' discards on the dealt hands.
void some_turns(int sel, int turns) {
    // One pass takes four tiles off the wall: the own draw and three discards. The hands in g_t do
    // not change, so the host goes on describing the dealt ones.
    for (int k = 0; k < turns; ++k) {
        send(sel, MSG_OWN_TURN, g_t.wall[g_t.wall_pos++]);
        for (int p = 1; p < 4; ++p) send(sel, MSG_ACTION, p, ACT_SUTE | g_t.wall[g_t.wall_pos++]);
    }
}

void before_round_start(FuzzSeed& s) {
    // No game start and no round start is sent here, yet the table has been dealt, so the host
    // still has hands to answer with.
    start(s, 101, 1, FILL_A5, true, 0);
    send(0, MSG_OWN_TURN, 5);
    send(0, MSG_ACTION, 3, ACT_SUTE | 4);
    send(0, MSG_ACTION, 1, ACT_PON | 4);
    send(0, MSG_OWN_TURN, NO_DRAWN);
    send_round_end(0, ROUND_END_WIN, SCORE_DELTA);
    send(0, MSG_GAME_END, 0);
}

void round_end_first(FuzzSeed& s) {
    start(s, 102, 1, FILL_A5, true, 0);
    send(0, MSG_ROUND_END, ROUND_END_WIN);  // a null pointer
    send_round_end(0, ROUND_END_WIN, SCORE_DELTA);
    send_round_end(0, ROUND_END_EXHAUSTED, SCORE_DELTA);
    send(0, MSG_GAME_END, 1);
    // The same round ends are sent again after a game start, still without a round start.
    send(0, MSG_GAME_START, 0);
    send_round_end(0, ROUND_END_WIN, SCORE_DELTA);
    send(0, MSG_ROUND_END, ROUND_END_WIN);
}

void no_callback(FuzzSeed& s) {
    // With callback_first false no callback is registered at the start, so a whole round is played
    // before the first MSG_SET_HOST.
    start(s, 103, 1, FILL_A5, false, 0);
    send(0, MSG_GAME_START, 0);
    round_start(0, 0, 0);
    some_turns(0, 1);
    send_round_end(0, ROUND_END_WIN, SCORE_DELTA);
    send(0, MSG_SET_HOST, 0, 1);
    round_start(0, 1, 3);
    some_turns(0, 2);
    // A second parameter of 0 takes the callback away in the middle of a round; the next
    // MSG_SET_HOST brings it back through the null instance.
    send(0, MSG_SET_HOST, 0, 0);
    some_turns(0, 1);
    send(g_t.instances, MSG_SET_HOST, 0, 1);
    some_turns(0, 1);
    send(0, MSG_GAME_END, 0);
}

void every_code(FuzzSeed& s, bool with_instance) {
    start(s, with_instance ? 105 : 104, 1, FILL_A5, true, 0);
    // A selector equal to the number of instances stands for a null instance in deliver.
    const int sel = with_instance ? 0 : g_t.instances;
    if (with_instance) {
        send(0, MSG_GAME_START, 0);
        round_start(0, 4, 1);
    }
    for (int code = 0; code < FUZZ_CODE_SPAN; ++code) {
        // The second parameter of these two codes is a pointer, which send replaces with a value
        // of its own; both are sent after the loops instead.
        if (code == MSG_SET_HOST || code == MSG_ROUND_END) continue;
        // Both parameters have bits set in the upper and the lower half: 0x00050007 is 5 above and
        // 7 below.
        send(sel, code, 0x00050007, 0x00010002);
    }
    for (std::int32_t code : RAW_CODES) send(sel, code, 1, 2);
    send_round_end(sel, ROUND_END_WIN, SCORE_DELTA);
    send(sel, MSG_SET_HOST, 0, 1);
}

void own_turn_params(FuzzSeed& s) {
    start(s, 106, 1, FILL_A5, true, 0);
    send(0, MSG_GAME_START, 0);
    round_start(0, 0x00050007, 0x00010002);
    // Tile indices end at 33, so the list starts with the last good value and the first bad one.
    // 0x10005 has a good tile, 5, in its lower half and a bit set above it.
    for (std::int32_t p1 : {33, 34, 35, 63, 64, 0xFFFF, 0x10005, -1, INT_MIN, 0x7FFF0000})
        send(0, MSG_OWN_TURN, p1, -1);
    // Another round starts without the previous one having ended.
    round_start(0, 0xFFFF, 0xFFFF);
    send(0, MSG_OWN_TURN, 7);
    round_start(0, 7, 5);
    send(0, MSG_OWN_TURN, 8);
}

void action_params(FuzzSeed& s) {
    start(s, 107, 1, FILL_A5, true, 0);
    send(0, MSG_GAME_START, 0);
    round_start(0, 0, 2);
    // Eight players times seven actions make 56 messages. With the three around them the seed has
    // 59, which counts towards the limit that end_seed checks.
    for (std::int32_t player : {0, 1, 2, 3, 4, 5, 0xFFFF, 0x00030003}) {
        for (std::int32_t act : {ACT_SUTE | 34, ACT_REACH | 63, ACT_SUTE | ACT_REACH | 40, 0x7FFFFFFF, ACT_RON | 50,
                                 ACT_PON | ACT_CLOSED_KAN | 36, INT_MIN | 5})
            send(0, MSG_ACTION, player, act);
    }
    send(0, MSG_OWN_TURN, 3);
}

// More riichi declarations and calls than the event list holds.
void many_events(FuzzSeed& s) {
    start(s, 108, 1, FILL_A5, true, 0);
    send(0, MSG_GAME_START, 0);
    round_start(0, 1, 0);
    // Each pass sends two messages, a riichi or a pon and then a discard. Passes 0, 4, 8 and so on
    // declare riichi, the others call pon, and the player cycles through 1, 2, 3.
    for (int k = 0; k < 24; ++k) {
        const int p = 1 + k % 3;
        send(0, MSG_ACTION, p, (k % 4 == 0 ? ACT_REACH : ACT_PON) | (k % TILE_KINDS));
        send(0, MSG_ACTION, p, ACT_SUTE | ((k * 7) % TILE_KINDS));
    }
    send(0, MSG_ACTION, 0, ACT_REACH | 9);
    some_turns(0, 2);
}

// Answers outside the limits, one kind at a time, each before an own draw.
void wild_answers(FuzzSeed& s) {
    start(s, 109, 1, FILL_A5, true, 0);
    send(0, MSG_GAME_START, 0);
    round_start(0, 2, 1);
    // Queued answers are used once: the next request with the matching code takes the bytes in
    // place of the host's own answer.
    FuzzSeed a;
    // 40 discards listed, all 32 entries written with tile 40.
    a = {ANSWER_WILD, SUTE_INTS};
    for (int k = 0; k < SUTE_INTS; ++k) seed_wild(a, 40);
    // The value after the entries is the count that the host reports.
    seed_wild(a, 40);
    force_answer(HOST_GET_SUTE, a);
    send(0, MSG_OWN_TURN, 1);
    // Dora counts 0 and 7 with entries above 33.
    a = {ANSWER_WILD, DORA_INTS};
    for (int k = 0; k < DORA_INTS; ++k) seed_wild(a, 34 + k);
    seed_wild(a, 0);
    force_answer(HOST_GET_DORA, a);
    send(0, MSG_OWN_TURN, 2);
    // Only the last byte, the count, changes. It is stored directly here, so the offset has to be
    // added by hand.
    a.back() = 7 + FUZZ_WILD_OFFSET;
    force_answer(HOST_GET_DORA, a);
    send(0, MSG_OWN_TURN, 3);
    // A hand with count 20, five pons and a tile index 40.
    a = {ANSWER_WILD, TEHAI_INTS};
    // Entry 14 is the tile count and entry 24 the number of pons. Of the rest, every fifth entry
    // is 40 and the others are k % 34, so entry 5 is 40, entry 7 is 7 and entry 36 is 2.
    for (int k = 0; k < TEHAI_INTS; ++k) seed_wild(a, k == 14 ? 20 : (k == 24 ? 5 : (k % 5 == 0 ? 40 : k % 34)));
    seed_wild(a, 0);
    force_answer(HOST_GET_TEHAI, a);
    send(0, MSG_OWN_TURN, 4);
    // Every wait entry set, the drawn tile allowed to win.
    a = {ANSWER_WILD, MACHI_INTS};
    for (int k = 0; k < MACHI_INTS; ++k) seed_wild(a, -1);
    seed_wild(a, 0);
    force_answer(HOST_GET_MACHI, a);
    send(0, MSG_OWN_TURN, 5);
    // Tiles left far outside 0..70, seen counts of 100.
    force_answer(HOST_GET_YAMA_LEFT, {ANSWER_WILD, FUZZ_WILD_FIRST});
    send(0, MSG_OWN_TURN, 6);
    force_answer(HOST_GET_YAMA_LEFT, {ANSWER_WILD, FUZZ_WILD_FIRST + 1});
    send(0, MSG_ACTION, 3, ACT_SUTE | 7);
    some_turns(0, 1);
}

// A hand answer inside the documented limits that no wall holds: melds (kind, tile), then tiles.
FuzzSeed loose_hand(std::initializer_list<std::pair<int, int>> melds, std::initializer_list<int> tiles, int extra) {
    // The layout follows sound_tehai: mode, number of melds, then 1 if the hand holds 14 - 3m
    // tiles or 0 if it holds 13 - 3m. The caller must keep `extra` in step with the number of
    // tiles.
    FuzzSeed a = {ANSWER_LIMITS_ONLY, static_cast<std::uint8_t>(melds.size()), static_cast<std::uint8_t>(extra)};
    for (const auto& m : melds) seed_byte(a, m.first), seed_byte(a, m.second);
    for (int t : tiles) seed_byte(a, t);
    return a;
}

// Hands with a fifth copy of a kind, a chi named by its highest tile or by an honour, more
// kans of a kind than a wall holds: the own draw, a claim and the turn after a call.
void loose_hands(FuzzSeed& s) {
    start(s, 112, 1, FILL_A5, true, 0);
    send(0, MSG_GAME_START, 0);
    round_start(0, 0, 0);
    force_answer(HOST_GET_TEHAI, loose_hand({}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0));
    send(0, MSG_OWN_TURN, 0);
    force_answer(HOST_GET_TEHAI, loose_hand({{TEHAI_KIND_CHI, 8}, {TEHAI_KIND_CHI, 31}}, {1, 1, 1, 2, 2, 2, 3}, 0));
    send(0, MSG_OWN_TURN, 3);
    force_answer(HOST_GET_TEHAI, loose_hand({{TEHAI_KIND_PON, 33}, {TEHAI_KIND_PON, 33}, {TEHAI_KIND_CLOSED_KAN, 33}},
                                            {33, 33, 32, 32}, 0));
    send(0, MSG_OWN_TURN, 33);
    force_answer(HOST_GET_TEHAI, loose_hand({}, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2}, 0));
    send(0, MSG_ACTION, 3, ACT_SUTE | 1);
    // One meld and 11 tiles is the size of a hand just after a call, hence the 1 at the end and
    // the turn without a drawn tile.
    force_answer(HOST_GET_TEHAI, loose_hand({{TEHAI_KIND_CHI, 26}}, {26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26}, 1));
    send(0, MSG_OWN_TURN, NO_DRAWN);
    some_turns(0, 1);
}

void all_wild(FuzzSeed& s, std::uint32_t rng, int wild) {
    start(s, rng, 2, FILL_MIXED, true, wild);
    send(0, MSG_GAME_START, 0);
    send(1, MSG_GAME_START, 0);
    round_start(0, 0, 0);
    round_start(1, 0, 2);
    // The two instances swap roles on each pass: one draws while the other hears a discard and a
    // riichi. A pass takes three tiles off the wall.
    for (int k = 0; k < 4; ++k) {
        send(k % 2, MSG_OWN_TURN, g_t.wall[g_t.wall_pos++]);
        send(1 - k % 2, MSG_ACTION, 2, ACT_SUTE | g_t.wall[g_t.wall_pos++]);
        send(1 - k % 2, MSG_ACTION, 3, ACT_REACH | g_t.wall[g_t.wall_pos++]);
    }
    send_round_end(0, ROUND_END_WIN, SCORE_DELTA);
    send_round_end(1, ROUND_END_WIN, SCORE_DELTA);
}

}  // namespace

void write_disorder_seeds(const char* dir, SeedSink sink) {
    // One buffer serves all the seeds, because start_seed clears it.
    FuzzSeed s;
    const struct {
        const char* name;
        void (*make)(FuzzSeed&);
    } seeds[] = {
        {"order-before-round-start", before_round_start},
        {"order-round-end-first", round_end_first},
        {"order-no-callback", no_callback},
        {"codes-null-instance", [](FuzzSeed& x) { every_code(x, false); }},
        {"codes-with-instance", [](FuzzSeed& x) { every_code(x, true); }},
        {"params-own-turn", own_turn_params},
        {"params-action", action_params},
        {"limits-many-events", many_events},
        {"limits-wild-answers", wild_answers},
        {"limits-loose-hands", loose_hands},
        {"limits-all-wild", [](FuzzSeed& x) { all_wild(x, 110, 100); }},
        {"limits-half-wild", [](FuzzSeed& x) { all_wild(x, 111, 50); }},
    };
    for (const auto& d : seeds) {
        d.make(s);
        // Too many messages bring a warning only; the seed is still handed to the sink.
        if (!end_seed()) std::fprintf(stderr, "%s: %d messages, more than the fuzzer reads\n", d.name, g_t.messages);
        sink(dir, d.name, s);
    }
}
