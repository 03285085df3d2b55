// The talk lines: Shift-JIS (code page 932) texts, each list ended by a null pointer.
#pragma once

// Own turn.
extern const char* const TALK_TUMO_AFTER_RIICHI[];       // self-drawn win on the fresh own riichi
extern const char* const TALK_CHASE_CLICK[];             // a draw after the refused chase ron
extern const char* const TALK_LATE_RIICHI[];             // riichi declared early in the round
extern const char* const TALK_QUICK_THREE_RIICHI[];      // three riichi within a few discards
extern const char* const TALK_STUCK_THREE_RIICHI[];      // three riichi, spread out
// Actions of the other players.
extern const char* const TALK_SECOND_NOT_GIVING_UP[];    // the second-placed player's last-round riichi
extern const char* const TALK_STREAK_RIICHI[];           // riichi of the player on a winning streak
extern const char* const TALK_EARLY_DORA_TOP[];          // the top player or dealer throws the dora early
extern const char* const TALK_EARLY_DORA_BOLD[];         // someone throws a middle dora early
extern const char* const TALK_CHI_PAST_RIICHI[];         // a trailing player's chi breaks the ippatsu
// Claims.
extern const char* const TALK_RON_ON_FRESH_RIICHI[];     // ron on the tile of a fresh riichi
extern const char* const TALK_CHASE_REFUSED[];           // the chase ron that may not be taken
extern const char* const TALK_GUEST_WIND_PON[];          // pon of a guest wind with a closed hand
extern const char* const TALK_LINE_UP[];                 // a call while others are in riichi
extern const char* const TALK_CALL_EVERYTHING[];         // calls after the guest-wind pon
extern const char* const TALK_MOVE_HAND[];               // an early call from behind
// Round start.
extern const char* const TALK_LONG_DEALER_STREAK[];      // a long dealer streak ended far ahead
extern const char* const TALK_REPEAT[];                  // the round after a big dealer win
extern const char* const TALK_LAST_PUSHED_ON[];          // the top player fell to last, module unchanged
extern const char* const TALK_MY_TURN_NEXT[];            // someone climbed, the module did not
// Round end.
extern const char* const TALK_CALLS_ALL_ROUND[];         // a round of calls that changed nothing
extern const char* const TALK_ENGINE_STARTED[];          // another player's fifth win in a row
extern const char* const TALK_THANKS_FOR_1000[];         // a 1000-point ron
extern const char* const TALK_BIG_RON[];                 // a ron of 32000 or more
extern const char* const TALK_LAST_ROUND_JUMP[];         // from last to second in the last round
extern const char* const TALK_BINGO[];                   // a single-wait ron
extern const char* const TALK_UNEXPECTED_TUMO[];         // a cheap single-wait self-draw
extern const char* const TALK_DEALER_PAID_THREE_X[];     // two lines before the formatted points
extern const char* const TALK_POINTS_FORMAT[];           // "%d　%dっス"
extern const char* const TALK_ALL_FORMAT[];              // "%dオールに"
extern const char* const TALK_ALL_TAIL[];
extern const char* const TALK_BIG_FIRST_HAND[];          // a big win in the first round
extern const char* const TALK_IMPOSSIBLE[];              // dealt in for 24000 or more
extern const char* const TALK_FALLEN_HEAD[];             // two lines before the formatted amount and rank
extern const char* const TALK_FALLEN_AMOUNT_FORMAT[];    // "%dも打ったら"
extern const char* const TALK_FALLEN_RANK_FORMAT[];      // "%d着に転落っすよ"
extern const char* const TALK_ODD_WAIT[];                // dealt in to a strange wait
extern const char* const TALK_TOO_EXPENSIVE[];           // dealt in for 12000 or more
extern const char* const TALK_DEALT_IN[];                // any other deal-in
extern const char* const TALK_WELL_DONE[];               // a big self-draw by another player
extern const char* const TALK_ROUGH_START[];             // the leader's big early win
extern const char* const TALK_STRONG_TOP[];              // the leader's big late win
extern const char* const TALK_DEALER_NEXT[];             // the module deals next
extern const char* const TALK_MINUS_LUCK[];              // below zero in the first wind
extern const char* const TALK_MINUS_POWER[];             // below zero later
// Game end.
extern const char* const TALK_HARD_WON_TOP[];            // first place without leading
extern const char* const TALK_OVERTAKEN[];               // led, but not first
