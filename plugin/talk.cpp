// Table talk: the rows tested at each point of the handlers' flow, with their talk flags.
#include "plugin/talk.h"

#include <cstdio>

#include "engine/tile.h"
#include "plugin/agent_values.h"
#include "plugin/companion_tables.h"
#include "plugin/host_query.h"
#include "plugin/module_values.h"
#include "plugin/talk_text.h"

namespace {

constexpr int TALK_LINE_BUFFER = 32;  // a formatted line: any int fits
// These three are exclusive upper limits on turn_estimate: a line tied to one of them is dropped
// once the estimate reaches it.
constexpr std::int32_t CALL_TALK_DORA_TURN = 3;
constexpr std::int32_t CALL_TALK_MOVE_TURN = 4;
constexpr std::int32_t RIICHI_TALK_TURN = 5;
// Compared with g_round, which counts from 0, so 7 is the eighth round.
constexpr std::int32_t LAST_ROUND = 7;

// Every line of a list, one HOST_SAY each, with no other request in between.
void say(PlayerState* ps, const char* const* lines) {
    // The list ends at its null pointer, so a list holding only that says nothing.
    for (; *lines != nullptr; ++lines) ask_host(ps, HOST_SAY, word_of(*lines), 0);
}

// Only the first entry of the list is used. Both numbers go to snprintf even when the format takes
// one, since surplus arguments are ignored. The text sits in a local buffer, so its address is
// good only during the HOST_SAY call.
void say_formatted(PlayerState* ps, const char* const* format, std::int32_t a, std::int32_t b = 0) {
    char line[TALK_LINE_BUFFER];
    std::snprintf(line, sizeof line, format[0], a, b);
    ask_host(ps, HOST_SAY, word_of(line), 0);
}

// Scores and their sums are taken in 64 bits, so that no host answer can overflow them.
using Points = std::int64_t;

// 1 plus the number of players whose score is strictly higher: equal scores share the better rank.
template <typename T>
std::int32_t rank_of(const T (&scores)[PLAYERS], std::int32_t x) {
    // Scores of 30000, 25000, 25000 and 20000 give ranks 1, 2, 2 and 4, so a tie leaves a rank
    // unused.
    std::int32_t rank = 1;
    for (int k = 0; k < PLAYERS; ++k)
        if (scores[k] > scores[x]) ++rank;
    return rank;
}

// Player x sits x seats after the module and seat 0 deals: with the own seat at 3, player 1 is
// dealer because (3 + 1) % 4 is 0.
bool is_dealer(const PlayerState* ps, std::int32_t x) { return (ps->seat + x) % PLAYERS == 0; }

// The talk's own turn estimate: no floor.
std::int32_t turn_estimate(std::int32_t left) { return (YAMA_TURN_BASE - left) / 4; }

// A suit tile's code; no tile (HAI_NONE, HAI_INVALID) is none.
bool is_number_tile(std::int32_t code) { return code > HAI_NONE && code < WIND_CODE_BASE; }

bool is_middle_number_tile(std::int32_t code) { return is_number_tile(code) && code % 10 != 1 && code % 10 != 9; }

int events_in_use(const PlayerState* ps) {
    // The count is held to 0..EVENT_MAX, so the loops over events stay inside the array whatever
    // the field contains.
    if (ps->event_count < 0) return 0;
    return ps->event_count > EVENT_MAX ? EVENT_MAX : ps->event_count;
}

// Only EV_REACH_FIRST counts here; a riichi stored as EV_REACH does not make this true.
bool has_fresh_riichi_of(const PlayerState* ps, std::int32_t player) {
    const int n = events_in_use(ps);
    for (int e = 0; e < n; ++e)
        if (ps->events[e].player == player && ps->events[e].kind == EV_REACH_FIRST) return true;
    return false;
}

bool others_in_riichi(const PlayerState* ps) {
    for (int p = 1; p < PLAYERS; ++p)
        if (ps->reach[p] != 0) return true;
    return false;
}

// Stored score plus the round's change; the half score adds half the change, truncated toward zero.
void scores_after(const PlayerState* ps, const std::int32_t (&delta)[PLAYERS], Points (&out)[PLAYERS]) {
    // The stored score is widened before the addition; adding first in 32 bits could overflow.
    for (int k = 0; k < PLAYERS; ++k) out[k] = Points{ps->score[k]} + delta[k];
}

void half_scores(const PlayerState* ps, const std::int32_t (&delta)[PLAYERS], Points (&out)[PLAYERS]) {
    for (int k = 0; k < PLAYERS; ++k) out[k] = Points{ps->score[k]} + delta[k] / 2;
}

// The player with the highest stored score among first..3, the lower index keeping a tie.
std::int32_t stored_leader(const PlayerState* ps, std::int32_t first) {
    std::int32_t best = first;
    for (std::int32_t k = first + 1; k < PLAYERS; ++k)
        if (ps->score[k] > ps->score[best]) best = k;
    return best;
}

// The winner's waits: one point per wait, ten more when the winner holds it as a pair; the
// odd-wait flag for a wait held three times or lying one or two steps above the wait before it.
struct WaitShape {
    // Two waits that are both held as pairs add up to 22, the value talk_dealt_in looks for.
    std::int32_t score;
    bool odd;
};

// Example: a hand holding two neighbouring tiles of one suit as pairs and waiting on both gets 1 +
// 10 for each, so score 22, and the second wait lies one step above the first, so odd is set. Both
// buffers start at zero, so without a host callback the result is score 0 and not odd.
WaitShape analyse_winner_waits(PlayerState* ps, std::int32_t winner) {
    HostTehai hand = {};
    std::int32_t machi[TILE_KINDS] = {};
    ask_host(ps, HOST_GET_TEHAI, winner, word_of(&hand));
    // The waits are asked for the hand just fetched, so this request has to follow HOST_GET_TEHAI.
    ask_host(ps, HOST_GET_MACHI, word_of(&hand), word_of(machi));

    // The count comes from the host and bounds the scan below, so it is first held to
    // 0..HP_TILE_SLOTS.
    std::int32_t count = hand.count;
    if (count < 0) count = 0;
    if (count > HP_TILE_SLOTS) count = HP_TILE_SLOTS;
    WaitShape shape = {0, false};
    std::int32_t previous = -1;
    for (std::int32_t w = 0; w < TILE_KINDS; ++w) {
        if (machi[w] == 0) continue;
        ++shape.score;
        // The tiles are listed in ascending order, so copies of w lie side by side. The break
        // after the first pair keeps a triplet from earning the ten points twice.
        for (std::int32_t i = 0; i + 1 < count; ++i) {
            if (hand.tiles[i] != w || hand.tiles[i + 1] != w) continue;
            shape.score += 10;
            if (i + 2 < count && hand.tiles[i + 2] == w) shape.odd = true;
            break;
        }
        // Indices one or two apart may still belong to different suits or to honours, so the tile
        // codes must both be suit tiles with the same tens digit. The -1 start skips this test for
        // the first wait.
        if (previous >= 0 && w - previous <= 2) {
            const std::int32_t a = hai_from_host(previous);
            const std::int32_t b = hai_from_host(w);
            if (is_number_tile(a) && is_number_tile(b) && a / 10 == b / 10) shape.odd = true;
        }
        previous = w;
    }
    return shape;
}

void talk_after_ron(PlayerState* ps, std::int32_t c, const Points (&after)[PLAYERS]) {
    // talk_on_ron has already spoken about this win when the flag is set.
    if (ps->reach_ron_said == 1) return;
    // True when the gain is the deposits plus exactly 1000: with 2 deposits c must be 3000. The
    // repeat count is requested only if that matches.
    if (c == Points{ask_host(ps, HOST_GET_DEPOSITS, 0, 0)} * 1000 + 1000 &&
        ask_host(ps, HOST_GET_REPEAT_COUNT, 0, 0) == 0) {
        say(ps, TALK_THANKS_FOR_1000);
    } else if (c >= 32000) {
        say(ps, TALK_BIG_RON);
    } else if (g_round == LAST_ROUND && ps->seat != SEAT_DEALER) {
        // Entering this branch ends the chain: in the last round a non-dealer win that does not
        // lift the module from fourth to second gets no line, even with a single wait.
        if (rank_of(ps->score, PLAYER_SELF) == 4 && rank_of(after, PLAYER_SELF) == 2) say(ps, TALK_LAST_ROUND_JUMP);
    } else if (ps->single_machi_ron == 1 && c >= 5200) {
        say(ps, TALK_BINGO);
    }
}

bool between(std::int32_t v, std::int32_t low, std::int32_t high) { return v >= low && v <= high; }

// The cases are tried in order and at most one speaks. Changes are negative for payers, so the
// ranges are written with the larger payment first.
void talk_after_tumo(PlayerState* ps, std::int32_t c, const std::int32_t (&delta)[PLAYERS]) {
    if (ps->single_machi_ron == 1 && c < 7000 && ps->reach[PLAYER_SELF] == 0 && ps->closed_hand == 1) {
        say(ps, TALK_UNEXPECTED_TUMO);
    } else if (ps->seat != SEAT_DEALER && between(delta[1], -6500, -6000) && delta[2] <= -6000) {
        say(ps, TALK_DEALER_PAID_THREE_X);
        // The second figure is computed, not read from delta: a change of -6200 yields 6200 and
        // 6000 + 6200 = 12200.
        say_formatted(ps, TALK_POINTS_FORMAT, -delta[1], 6000 - delta[1]);
    } else if (ps->seat != SEAT_DEALER && between(delta[2], -6500, -6000) && delta[1] <= -6000) {
        say(ps, TALK_DEALER_PAID_THREE_X);
        say_formatted(ps, TALK_POINTS_FORMAT, -delta[2], 6000 - delta[2]);
    } else if (ps->seat == SEAT_DEALER && between(delta[1], -12500, -12000)) {
        // Only player 1's payment is examined; a change of -12300 prints 12300.
        say_formatted(ps, TALK_ALL_FORMAT, -delta[1]);
        say(ps, TALK_ALL_TAIL);
    }
}

void talk_dealt_in(PlayerState* ps, std::int32_t c, const std::int32_t (&delta)[PLAYERS]) {
    WaitShape shape = {0, false};
    // Only the first gaining player in index order is analysed. If no other player gained, the
    // shape stays at zero and the host is not asked.
    for (std::int32_t w = 1; w < PLAYERS; ++w)
        if (delta[w] > 0) {
            shape = analyse_winner_waits(ps, w);
            break;
        }
    Points after[PLAYERS];
    scores_after(ps, delta, after);
    Points half[PLAYERS];
    half_scores(ps, delta, half);
    const std::int32_t rank_after = rank_of(after, PLAYER_SELF);
    const std::int32_t rank_half = rank_of(half, PLAYER_SELF);

    // The order matters: heavier or rarer cases come first, and the last branch speaks for
    // whatever remains.
    if (c <= -24000) {
        say(ps, TALK_IMPOSSIBLE);
    } else if (c <= -8000 && rank_of(ps->score, PLAYER_SELF) == 1 && rank_after >= 3 && rank_half <= 2) {
        say(ps, TALK_FALLEN_HEAD);
        say_formatted(ps, TALK_FALLEN_AMOUNT_FORMAT, -c);  // c > -24000 here
        say_formatted(ps, TALK_FALLEN_RANK_FORMAT, rank_after);
    } else if (c <= -8000 && shape.score == 22 && shape.odd) {
        say(ps, TALK_ODD_WAIT);
    } else if (c <= -12000) {
        say(ps, TALK_TOO_EXPENSIVE);
    } else {
        say(ps, TALK_DEALT_IN);
    }
}

void talk_paid_others(PlayerState* ps, std::int32_t c, const std::int32_t (&delta)[PLAYERS]) {
    // Doubles the first two loss limits for the dealer, to 16000 and 6000.
    const std::int32_t f = ps->seat == SEAT_DEALER ? 2 : 1;
    if (c <= -8000 * f) {
        say(ps, TALK_WELL_DONE);
    } else if (c <= -3000 * f && g_round < 2) {
        // The search starts at 1, so this is the best of the other three by stored score, before
        // the round's change.
        if (delta[stored_leader(ps, 1)] >= 12000) say(ps, TALK_ROUGH_START);
    } else if (g_round > 3) {
        // Here the search includes the module itself; if it leads, its own change is the one
        // tested.
        if (ps->strong_top_said == 0 && delta[stored_leader(ps, 0)] >= 12000) {
            say(ps, TALK_STRONG_TOP);
            ps->strong_top_said = 1;
        }
    } else if (c <= -3000 && ps->seat == 1) {
        // There is no break, so the last gainer in index order counts; with no gainer w stays 0
        // and the own rank is tested.
        std::int32_t w = 0;
        for (std::int32_t k = 1; k < PLAYERS; ++k)
            if (delta[k] > 0) w = k;
        if (w != 3 && rank_of(ps->score, w) != 1) {
            say(ps, TALK_DEALER_NEXT);
            // Keeps talk_on_score_shift from adding its own next-turn line.
            ps->next_dealer_said = 1;
        }
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Own turn
// ---------------------------------------------------------------------------
void talk_on_tumo(PlayerState* ps) {
    if (ps->chase_state == 0 && has_fresh_riichi_of(ps, PLAYER_SELF)) say(ps, TALK_TUMO_AFTER_RIICHI);
}

// chase_state moves from 0 to 1 in talk_on_riichi, from 1 to 2 in talk_on_ron_refused and from 2
// to 3 here, so this line comes once per chase.
void talk_on_draw_no_win(PlayerState* ps) {
    if (ps->chase_state == 2 && has_fresh_riichi_of(ps, PLAYER_SELF)) {
        say(ps, TALK_CHASE_CLICK);
        ps->chase_state = 3;
    }
}

void talk_on_own_discard(PlayerState* ps, std::int32_t left, std::int32_t reply_bits) {
    // handle_own_turn replaces the discard bit with REPLY_REACH rather than combining them, so
    // equality is the right test.
    if (reply_bits == REPLY_REACH) {
        if (turn_estimate(left) < RIICHI_TALK_TURN && ps->score[PLAYER_SELF] > 1000 &&
            !(ps->win_streak == 3 && ps->last_winner == PLAYER_SELF))
            say(ps, TALK_LATE_RIICHI);
        return;
    }
    if (ps->reach[PLAYER_SELF] != 0 || ps->three_reach_said != 0) return;
    if (ps->reach[1] == 0 || ps->reach[2] == 0 || ps->reach[3] == 0) return;
    // Start values outside the expected turns, so the first riichi event replaces both. If the
    // list holds none, the difference is -101 and the quick line is chosen.
    std::int32_t smallest = 100;
    std::int32_t largest = -1;
    const int n = events_in_use(ps);
    for (int e = 0; e < n; ++e) {
        const EventEntry& entry = ps->events[e];
        if (entry.kind != EV_REACH && entry.kind != EV_REACH_FIRST) continue;
        if (entry.jun < smallest) smallest = entry.jun;
        if (entry.jun > largest) largest = entry.jun;
    }
    // Riichi on turns 4, 5 and 7 differ by 3 and count as quick; 4, 5 and 8 do not.
    say(ps, largest - smallest <= 3 ? TALK_QUICK_THREE_RIICHI : TALK_STUCK_THREE_RIICHI);
    ps->three_reach_said = 1;
}

// ---------------------------------------------------------------------------
// Actions
// ---------------------------------------------------------------------------
void talk_on_riichi(PlayerState* ps, std::int32_t p) {
    // Once this condition holds, the later lines are skipped even if the own riichi is not a fresh
    // one and the state stays 0.
    if (ps->chase_state == 0 && ps->reach[PLAYER_SELF] == 1 && p != PLAYER_SELF) {
        if (has_fresh_riichi_of(ps, PLAYER_SELF)) ps->chase_state = 1;
    } else if (p != PLAYER_SELF && g_round == LAST_ROUND && !is_dealer(ps, p)) {
        // Held in 64 bits so that the subtraction below cannot overflow. A non-dealer module with
        // 40000 speaks only if the second player has less than 24000.
        const Points margin = ps->seat == SEAT_DEALER ? 19000 : 16000;
        if (rank_of(ps->score, p) == 2 && ps->score[p] < ps->score[PLAYER_SELF] - margin)
            say(ps, TALK_SECOND_NOT_GIVING_UP);
    } else if (ps->win_streak == 3 && p == ps->last_winner) {
        say(ps, TALK_STREAK_RIICHI);
    }
}

void talk_on_other_discard(PlayerState* ps, std::int32_t p, std::int32_t t) {
    const std::int32_t left = ask_yama_left(ps);
    if (ps->dora_line_done != 0 || turn_estimate(left) >= CALL_TALK_DORA_TURN) return;
    std::int32_t dora[HOST_DORA_BUFFER];
    ask_dora(ps, dora);
    if (t != dora[0] || ps->reach[p] != 0) return;
    // Set before a line is chosen, so the first early dora discard uses up the round's chance even
    // when neither line fits.
    ps->dora_line_done = 1;
    if ((rank_of(ps->score, p) == 1 || is_dealer(ps, p)) && g_round > 5)
        say(ps, TALK_EARLY_DORA_TOP);
    else if (is_middle_number_tile(hai_from_host(t)))
        say(ps, TALK_EARLY_DORA_BOLD);
}

void talk_on_call_past_own_riichi(PlayerState* ps, std::int32_t p, std::int32_t action) {
    if ((action & ACT_CHI_ANY) == 0) return;
    if (rank_of(ps->score, p) >= 3 && ps->score[p] < ps->score[PLAYER_SELF]) say(ps, TALK_CHI_PAST_RIICHI);
}

// ---------------------------------------------------------------------------
// Claims
// ---------------------------------------------------------------------------
void talk_on_ron(PlayerState* ps, std::int32_t p) {
    if (has_fresh_riichi_of(ps, p) && ps->reach[PLAYER_SELF] == 1 && ps->score[PLAYER_SELF] >= 1000) {
        say(ps, TALK_RON_ON_FRESH_RIICHI);
        // Silences talk_after_ron for the same win.
        ps->reach_ron_said = 1;
    }
}

void talk_on_ron_refused(PlayerState* ps) {
    if (ps->chase_state == 1) {
        say(ps, TALK_CHASE_REFUSED);
        ps->chase_state = 2;
    } else {
        // Any refusal outside state 1 ends here, including one in state 0, so a later riichi no
        // longer starts a chase.
        ps->chase_state = 3;
    }
}

void talk_on_pon(PlayerState* ps, const Haipai& haipai, std::int32_t t) {
    const std::int32_t code = hai_from_host(t);
    // Codes 41..44 are the winds; the pon must be of one that is neither the own nor the round
    // wind, with no meld recorded yet.
    if (ps->claim_mood == 0 && code >= 41 && code <= 44 && code != haipai[HP_OWN_WIND] + WIND_CODE_BASE &&
        code != haipai[HP_ROUND_WIND] + WIND_CODE_BASE && haipai[HP_MELD_COUNT] == 0) {
        say(ps, TALK_GUEST_WIND_PON);
        ps->claim_mood = 1;
    }
}

void talk_on_call(PlayerState* ps, const Haipai& haipai, std::int32_t t) {
    const bool number = is_number_tile(hai_from_host(t));
    if (ps->line_up_said == 0 && others_in_riichi(ps)) {
        say(ps, TALK_LINE_UP);
        // Setting the flag also shuts off both branches below, in this call and afterwards while
        // it stays set.
        ps->line_up_said = 1;
    }
    // Mood 1 comes from talk_on_pon, so this needs an earlier guest-wind pon followed by a call on
    // a suit tile.
    if (ps->line_up_said == 0 && ps->claim_mood == 1 && number) {
        say(ps, TALK_CALL_EVERYTHING);
        ps->claim_mood = 2;
    } else if (ps->line_up_said == 0 && ps->move_hand_said == 0 && number && haipai[HP_MELD_COUNT] == 0) {
        // The wall is asked about only after the flag and tile tests have passed.
        const std::int32_t left = ask_yama_left(ps);
        if (rank_of(ps->score, PLAYER_SELF) != 1 && turn_estimate(left) < CALL_TALK_MOVE_TURN) {
            say(ps, TALK_MOVE_HAND);
            ps->move_hand_said = 1;
        }
    }
}

// ---------------------------------------------------------------------------
// Round start
// ---------------------------------------------------------------------------
void talk_on_dealer_streak_end(PlayerState* ps) {
    // The field is one less than the number of round starts in a row as dealer, so 5 means six.
    if (ps->dealer_streak < 5) return;
    for (int k = 1; k < PLAYERS; ++k)
        if (ps->score[k] > Points{ps->score[PLAYER_SELF]} - 10000) return;
    say(ps, TALK_LONG_DEALER_STREAK);
}

void talk_on_repeat_line(PlayerState* ps) { say(ps, TALK_REPEAT); }

void talk_on_score_shift(PlayerState* ps) {
    // pt becomes the leader at the previous round start, the lower index keeping a tie; r below is
    // that player's rank now.
    std::int32_t pt = 0;
    for (std::int32_t k = 1; k < PLAYERS; ++k)
        if (ps->prev_score[k] > ps->prev_score[pt]) pt = k;
    const std::int32_t r = rank_of(ps->score, pt);
    const std::int32_t own = ps->score[PLAYER_SELF];
    const std::int32_t own_before = ps->prev_score[PLAYER_SELF];
    // The former leader has dropped to fourth while the own score did not move.
    if (r == 4 && own == own_before && g_round > 3) {
        say(ps, TALK_LAST_PUSHED_ON);
        return;
    }
    if (r < 3 || pt == PLAYER_SELF || own > own_before || g_round <= 3 || ps->next_dealer_said != 0) return;
    bool climbed = false;
    // At least one other player must have gained more than 3000 since the previous round start.
    for (int k = 1; k < PLAYERS; ++k)
        if (Points{ps->score[k]} - ps->prev_score[k] > 3000) climbed = true;
    if (climbed && rank_of(ps->score, PLAYER_SELF) != 1) say(ps, TALK_MY_TURN_NEXT);
}

// ---------------------------------------------------------------------------
// Round end and game end
// ---------------------------------------------------------------------------
void talk_on_round_end(PlayerState* ps, std::int32_t how, const std::int32_t (&delta)[4]) {
    if ((how == ROUND_END_EXHAUSTED || delta[PLAYER_SELF] == 0) && ps->claim_mood == 2) say(ps, TALK_CALLS_ALL_ROUND);
}

void talk_on_win_streak(PlayerState* ps, std::int32_t w) {
    // win_streak counts wins after the first, so 4 is the fifth in a row; testing for equality
    // keeps longer streaks from repeating the line.
    if (w != PLAYER_SELF && ps->win_streak == 4) say(ps, TALK_ENGINE_STARTED);
}

void talk_on_round_gain(PlayerState* ps, const std::int32_t (&delta)[4]) {
    const std::int32_t c = delta[PLAYER_SELF];
    Points after[PLAYERS];
    scores_after(ps, delta, after);
    if (ps->ron_win == 1)
        talk_after_ron(ps, c, after);
    else
        talk_after_tumo(ps, c, delta);
    // Tested apart from the chains above, so this line can follow one of theirs.
    if (c >= 16000 && g_round == 0 && (ps->seat == SEAT_DEALER || ps->prev_score[PLAYER_SELF] == 0))
        say(ps, TALK_BIG_FIRST_HAND);
}

void talk_on_round_loss(PlayerState* ps, const std::int32_t (&delta)[4]) {
    const std::int32_t c = delta[PLAYER_SELF];
    if (ps->dealt_in == 1)
        talk_dealt_in(ps, c, delta);
    else
        talk_paid_others(ps, c, delta);
    // The round's change is added to the stored score here; a total of exactly 0 does not count as
    // minus, and the flag limits the line to one use while it stays set.
    if (ps->minus_line_said == 0 && Points{ps->score[PLAYER_SELF]} + c < 0) {
        say(ps, g_round < 4 ? TALK_MINUS_LUCK : TALK_MINUS_POWER);
        ps->minus_line_said = 1;
    }
}

void talk_on_game_end(PlayerState* ps, std::int32_t placing) {
    // Judged from the stored scores, where a tie with the module already makes it false, while
    // placing is the host's final result. The two lines cover the cases where these disagree.
    bool strictly_top = true;
    for (int k = 1; k < PLAYERS; ++k)
        if (ps->score[k] >= ps->score[PLAYER_SELF]) strictly_top = false;
    if (!strictly_top && placing == 0 && ps->gained == 1)
        say(ps, TALK_HARD_WON_TOP);
    else if (strictly_top && placing != 0)
        say(ps, TALK_OVERTAKEN);
}
