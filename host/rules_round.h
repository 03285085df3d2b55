// One round of the stand-in host: the deal, the turns and claims, and the round's end.
#pragma once

#include "host/table.h"

// Shuffles the round's wall from the game's generator, deals 13 tiles each and turns the
// first dora indicator.
void deal_round(Table& t);
// Plays the dealt round to its end: settles it, logs it and sends MSG_ROUND_END.
void play_round(Table& t);
