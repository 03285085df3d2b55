// The handlers of game start, round start, round end and game end.
#include "plugin/agent_values.h"
#include "plugin/hand.h"
#include "plugin/handlers.h"
#include "plugin/host_query.h"
#include "plugin/module_values.h"
#include "plugin/talk.h"

// Sets up and settles the player state at the borders of a game and of its rounds. Game start
// clears what lasts across rounds, such as scores and streaks; round start reloads the hand and
// clears the records of the round before; round end finds the winner and updates the streaks.
// repeat_line links two rounds: it is set at a round's end and used up at the next start.
void handle_game_start(PlayerState* ps) {
    ps->repeat_line = 0;
    ps->minus_line_said = 0;
    ps->last_winner = NO_LAST_WINNER;
    ps->win_streak = 0;
    ps->dealer_streak = -1;
    ps->strong_top_said = 0;
    for (int k = 0; k < PLAYERS; ++k) {
        ps->score[k] = 0;
        ps->prev_score[k] = 0;
    }
}

void handle_round_start(PlayerState* ps, std::int32_t round, std::int32_t seat) {
    load_tehai(ps, nullptr, 0);
    for (auto& row : ps->reach_sute)
        for (std::uint8_t& n : row) n = 0;

    g_round = round;
    // Four rounds share a wind: round 5 gives 1, which the hand record stores as 2.
    g_round_wind = round / 4;

    ps->seat = static_cast<std::int32_t>(static_cast<std::uint32_t>(seat) & 3u);
    ps->closed_hand = 1;
    ps->planned_sute = NO_PLANNED_SUTE;
    ps->furiten = 0;
    // Carried from one decision to the next through load_tehai, so the last round's value must not
    // survive.
    ps->engine_byte = SYANTEN_UNKNOWN;
    ps->dealt_in = 0;

    for (std::int8_t& r : ps->reach) r = 0;
    ps->event_count = 0;
    for (EventEntry& e : ps->events) e = EventEntry{0, 0, 0, 0};

    update_machi(ps);

    if (ps->seat == SEAT_DEALER) {
        // The count starts from -1, so the first round as dealer gives 0 and the first repeat 1.
        ps->dealer_streak = static_cast<std::int8_t>(ps->dealer_streak + 1);
    } else {
        // Called before the reset, while the ended streak can still be read.
        talk_on_dealer_streak_end(ps);
        ps->dealer_streak = -1;
    }
    if (ps->repeat_line == 1) {
        talk_on_repeat_line(ps);
        ps->repeat_line = 0;
    }

    ps->single_machi_ron = 0;
    ps->ron_win = 0;
    ps->dora_line_done = 0;
    ps->line_up_said = 0;
    ps->claim_mood = 0;
    ps->reach_ron_said = 0;
    ps->gained = 0;
    ps->three_reach_said = 0;
    ps->move_hand_said = 0;
    ps->chase_state = 0;

    for (int k = 0; k < PLAYERS; ++k) {
        ps->prev_score[k] = ps->score[k];
        ps->score[k] = ask_host(ps, HOST_GET_SCORE, k, 0);
    }
    talk_on_score_shift(ps);
    ps->next_dealer_said = 0;
}

void handle_round_end(PlayerState* ps, std::int32_t how, const std::int32_t* score_delta) {
    // A round end without its list of changes counts as one in which nobody's points changed.
    std::int32_t delta[PLAYERS] = {0, 0, 0, 0};
    if (score_delta != nullptr)
        for (int k = 0; k < PLAYERS; ++k) delta[k] = score_delta[k];

    talk_on_round_end(ps, how, delta);
    // Streaks change only on wins, so a draw between two wins does not break one.
    if (how != ROUND_END_WIN) return;

    std::int8_t w = NO_WINNER;
    // The search starts at self and stops at the first gain; with several winners the lowest index
    // counts.
    for (int k = 0; k < PLAYERS; ++k)
        if (delta[k] > 0) {
            w = static_cast<std::int8_t>(k);
            break;
        }
    if (w == ps->last_winner) {
        ps->win_streak = static_cast<std::int8_t>(ps->win_streak + 1);
        talk_on_win_streak(ps, w);
    } else {
        ps->last_winner = w;
        ps->win_streak = 0;
    }

    const std::int32_t own = delta[PLAYER_SELF];
    if (own > 0) {
        if (own >= REPEAT_LINE_GAIN && ps->seat == SEAT_DEALER &&
            ask_host(ps, HOST_GET_REPEAT_COUNT, 0, 0) == REPEAT_LINE_COUNT)
            ps->repeat_line = 1;
        ps->gained = 1;
        talk_on_round_gain(ps, delta);
    } else if (own < 0) {
        talk_on_round_loss(ps, delta);
    }
}

void handle_game_end(PlayerState* ps, std::int32_t placing) { talk_on_game_end(ps, placing); }
