// The game: rounds in order, repeats, the end of the game with leftover deposits and placing.
#include "host/rules_game.h"

#include <string>

#include "host/log.h"
#include "host/module_seat.h"
#include "host/rules_round.h"

// Runs a game as a loop of deal, play and advance on one Table, whose scores, dealer, repeat count
// and deposits carry over from round to round. advance_round reads the result play_round left in
// the round record, so it must run before the next deal clears it. Placing counts the seats ahead,
// which gives each seat a different place.
void place_seats(const int score[SEATS], int place[SEATS]) {
    for (int s = 0; s < SEATS; ++s) {
        int p = 0;
        for (int o = 0; o < SEATS; ++o)
            if (score[o] > score[s] || (score[o] == score[s] && o < s)) ++p;
        place[s] = p;
    }
}

bool advance_round(Table& t) {
    const RoundState& r = t.r;
    bool keep = false;
    if (r.result == ROUND_END_WIN) keep = r.winner == t.dealer;
    if (r.result == ROUND_END_EXHAUSTED) keep = r.dealer_tenpai;
    if (r.result == ROUND_END_ABORTED) keep = true;
    // Only a win by another seat clears the repeat count. After an exhausted round with the dealer
    // not ready, the deal moves on but the count still grows, say from 1 to 2.
    if (r.result == ROUND_END_WIN && r.winner != t.dealer)
        t.repeat = 0;
    else
        ++t.repeat;
    if (!keep) {
        t.dealer = (t.dealer + 1) % SEATS;
        ++t.round;
    }
    for (int s = 0; s < SEATS; ++s)
        if (t.score[s] < 0) return true;
    return t.round > LAST_ROUND;
}

void play_game(Table& t, std::uint32_t seed, int number, GameOutcome& out) {
    // Seeded once per game; each deal goes on from the generator's current state.
    t.gen.seed(seed);
    for (int s = 0; s < SEATS; ++s) t.score[s] = START_SCORE;
    t.round = 0;
    t.dealer = 0;
    t.repeat = 0;
    t.deposits = 0;
    t.r = RoundState{};
    log_line(t.log, "game %d, seed %u", number, static_cast<unsigned>(seed));
    for (int s = 0; s < SEATS; ++s)
        if (t.kind[s] == SeatKind::Module) call_module(t, s, MSG_GAME_START, 0, 0);
    out.rounds = 0;
    for (;;) {
        deal_round(t);
        play_round(t);
        ++out.rounds;
        if (advance_round(t)) break;
    }
    int place[SEATS];
    place_seats(t.score, place);
    // Places are already fixed here, and adding points to the first seat cannot change them.
    if (t.deposits > 0) {
        for (int s = 0; s < SEATS; ++s)
            if (place[s] == 0) {
                t.score[s] += RIICHI_DEPOSIT * t.deposits;
                log_line(t.log, "leftover deposits %d to P%d", t.deposits, s);
            }
        t.deposits = 0;
    }
    t.r.phase = Phase::GameEnd;
    std::string line;
    for (int s = 0; s < SEATS; ++s) {
        out.place[s] = place[s];
        out.final_score[s] = t.score[s];
        line += " P" + std::to_string(s) + " " + std::to_string(place[s] + 1) + ". " + std::to_string(t.score[s]);
    }
    log_line(t.log, "game %d ends after %d rounds:%s", number, out.rounds, line.c_str());
    for (int s = 0; s < SEATS; ++s)
        if (t.kind[s] == SeatKind::Module) call_module(t, s, MSG_GAME_END, place[s], 0);
    t.r.phase = Phase::Idle;
    for (int s = 0; s < SEATS; ++s) {
        SeatStats& st = t.stats[s];
        ++st.games;
        st.placement_sum += place[s] + 1;
        st.final_score_sum += t.score[s];
    }
}
