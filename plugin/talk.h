// Table talk: the points of the handlers' flow at which the talk rows are tested.
// Each hook only sends lines and keeps talk flags; it never changes a decision or a reply word.
#pragma once

#include <cstdint>

#include "common/types.h"
#include "plugin/player_state.h"

// Own turn.
// About to answer REPLY_TUMO on the drawn tile.
void talk_on_tumo(PlayerState* ps);
// The drawn tile is not answered with REPLY_TUMO (before the in-riichi discard and the nine-kinds test).
void talk_on_draw_no_win(PlayerState* ps);
// About to answer the engine's discard: `reply_bits` is REPLY_REACH when riichi is declared with it,
// else REPLY_SUTE; `left` is the tiles left that the horizon was taken from.
void talk_on_own_discard(PlayerState* ps, std::int32_t left, std::int32_t reply_bits);

// Actions (player p acting).
// A riichi declaration of p: its entry is appended and p's reach flag set.
void talk_on_riichi(PlayerState* ps, std::int32_t p);
// Another player's discard of tile index t, after the discard bookkeeping and before the claim.
void talk_on_other_discard(PlayerState* ps, std::int32_t p, std::int32_t t);
// An action without a discard bit reaches the module's own fresh riichi entry while the riichi
// entries are closed; `action` is the whole action word.
void talk_on_call_past_own_riichi(PlayerState* ps, std::int32_t p, std::int32_t action);

// Claim decision on player p's tile index t.
// The ron is accepted (single_machi_ron and ron_win already set); about to answer REPLY_RON.
void talk_on_ron(PlayerState* ps, std::int32_t p);
// The options hold a ron that is not taken; furiten is set after this.
void talk_on_ron_refused(PlayerState* ps);
// The engine's answer has just been mapped to REPLY_PON; `haipai` is the claim's hand record.
void talk_on_pon(PlayerState* ps, const Haipai& haipai, std::int32_t t);
// The claim is answered with a call and planned_sute has been set.
void talk_on_call(PlayerState* ps, const Haipai& haipai, std::int32_t t);

// Round start.
// Own seat is not the dealer's: the dealer streak is about to end (dealer_streak still old).
void talk_on_dealer_streak_end(PlayerState* ps);
// repeat_line is 1: the repeat line is due (the handler then clears the flag).
void talk_on_repeat_line(PlayerState* ps);
// The new scores have been fetched (prev_score holds the old ones).
void talk_on_score_shift(PlayerState* ps);

// Round end, with the round's score changes by player index (all 0 when the host gave none).
// First step of every round end, whatever `how` is.
void talk_on_round_end(PlayerState* ps, std::int32_t how, const std::int32_t (&delta)[4]);
// The round's winner w is last_winner again; win_streak has just grown.
void talk_on_win_streak(PlayerState* ps, std::int32_t w);
// The module gained (repeat_line tested, gained set).
void talk_on_round_gain(PlayerState* ps, const std::int32_t (&delta)[4]);
// The module lost.
void talk_on_round_loss(PlayerState* ps, const std::int32_t (&delta)[4]);

// Game end with the module's final placing (0 = first).
void talk_on_game_end(PlayerState* ps, std::int32_t placing);
