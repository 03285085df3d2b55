// Table talk: the points of the handlers' flow at which the talk rows are tested.
#include "plugin/talk.h"

void talk_on_tumo(PlayerState*) {}
void talk_on_draw_no_win(PlayerState*) {}
void talk_on_own_discard(PlayerState*, std::int32_t, std::int32_t) {}

void talk_on_riichi(PlayerState*, std::int32_t) {}
void talk_on_other_discard(PlayerState*, std::int32_t, std::int32_t) {}
void talk_on_call_past_own_riichi(PlayerState*, std::int32_t, std::int32_t) {}

void talk_on_ron(PlayerState*, std::int32_t) {}
void talk_on_ron_refused(PlayerState*) {}
void talk_on_pon(PlayerState*, const Haipai&, std::int32_t) {}
void talk_on_call(PlayerState*, const Haipai&, std::int32_t) {}

void talk_on_dealer_streak_end(PlayerState*) {}
void talk_on_repeat_line(PlayerState*) {}
void talk_on_score_shift(PlayerState*) {}

void talk_on_round_end(PlayerState*, std::int32_t, const std::int32_t (&)[4]) {}
void talk_on_win_streak(PlayerState*, std::int32_t) {}
void talk_on_round_gain(PlayerState*, const std::int32_t (&)[4]) {}
void talk_on_round_loss(PlayerState*, const std::int32_t (&)[4]) {}

void talk_on_game_end(PlayerState*, std::int32_t) {}
