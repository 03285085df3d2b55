// A whole game of the stand-in host: East and South rounds, dealer repeats, the game's end.
#pragma once

#include <cstdint>

#include "host/table.h"

struct GameOutcome {
    int place[SEATS];  // 0 = first; equal scores are placed by seat order
    int final_score[SEATS];
    int rounds;
};

// Places by score, ties broken by seat order (seat 0 was the first dealer).
void place_seats(const int score[SEATS], int place[SEATS]);
// Sets the dealer, repeat counter and round after a round's end; answers true when the game
// is over (a score below 0, or the last South round passed on).
bool advance_round(Table& t);
// Plays one game on the table's seats with walls from `seed`; `number` counts games from 1.
void play_game(Table& t, std::uint32_t seed, int number, GameOutcome& out);
