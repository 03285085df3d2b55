// Payments of the stand-in host: wins from basic points, tenpai payments, the repeat bonus.
#pragma once

#include "host/table.h"

// Rounds a payment up to the next multiple of 100.
int round_up_100(int points);
// Point changes by seat for a win worth `value` basic points (already 3/2 for the dealer):
// a ron pays 4 x value from the discarder, a self-draw 2 x base from the dealer and base from
// the others (2 x base from everyone when the dealer wins); each payment is rounded up to 100,
// the repeat bonus (300 in all) and the riichi deposits go to the winner.
void win_payments(int value, int winner, int dealer, bool tsumo, int dealt_in, int repeat, int deposits,
                  int change[SEATS]);
// 3000 points from the seats not in tenpai to those in tenpai; nothing when all or none are.
void tenpai_payments(const bool tenpai[SEATS], int change[SEATS]);
