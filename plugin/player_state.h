// The per-seat record that the host allocates (PLAYER_STATE_SIZE bytes) for each seat the module plays.
#pragma once

#include <cstdint>

#include "common/types.h"
#include "plugin/interface.h"

// Player index: 0 self, 1 next, 2 opposite, 3 previous player; tile index 0..33.
// No field is cleared as a whole: each gets its value at game or round start or from
// the host's answers before it is read.
struct PlayerState {
    std::int32_t machi[TILE_KINDS];        // non-zero where that tile completes the own hand
    std::int8_t reach[4];                  // 1 once that player declared riichi this round
    std::int32_t tehai_count[TILE_KINDS];  // own concealed copies (+1 for the drawn tile in an own turn)
    std::int32_t closed_hand;              // 1 until the module's own pon, chi or open kan
    HostTehai host_tehai;                  // the own hand as the host listed it last
    std::int32_t planned_sute;             // tile index to discard after a granted call, -1 none
    std::int8_t furiten;                   // 1 = no win on another player's tile now
    ReachSute reach_sute;                  // discards per tile made while that player was in riichi
    std::int8_t event_count;               // entries of events in use
    EventEntry events[EVENT_MAX];          // the round's riichi and call events
    std::int32_t seat;                     // own seat index, 0 = dealer
    std::int8_t engine_byte;               // Haipai byte 25 carried between engine calls
    std::int8_t dealt_in;                  // another player won on the module's discard
    std::int8_t repeat_line;               // say the repeat-counter line at the next round start
    std::int8_t single_machi_ron;          // won by ron with exactly one wait
    std::int8_t minus_line_said;           // talk flag of the game
    std::int8_t ron_win;                   // the module answered ron this round
    std::int8_t dora_line_done;            // talk flag of the round
    std::int8_t line_up_said;              // talk flag of the round
    std::int8_t claim_mood;                // call-talk state of the round, 0..2
    std::int32_t score[4];                 // scores at the last round start
    std::int32_t prev_score[4];            // scores at the round start before
    std::int8_t reach_ron_said;            // talk flag of the round
    std::int8_t gained;                    // the module gained points in the round just ended
    std::int8_t dealer_streak;             // consecutive round starts as dealer minus 1, -1 not dealer
    std::int8_t last_winner;               // player index of the last round's winner (4 none)
    std::int8_t win_streak;                // further consecutive wins of last_winner
    std::int8_t three_reach_said;          // talk flag of the round
    std::int8_t move_hand_said;            // talk flag of the round
    std::int8_t chase_state;               // riichi-chase talk state 0..3
    std::int8_t strong_top_said;           // talk flag of the game
    std::int8_t next_dealer_said;          // talk flag from round end to the next round start
};

static_assert(sizeof(PlayerState) <= PLAYER_STATE_SIZE, "PlayerState fits in the host's instance memory");
static_assert(alignof(PlayerState) <= 4, "PlayerState needs no more than the host's 4-byte alignment");
