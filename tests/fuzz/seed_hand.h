// Hand tests of the seed recorder's table: whether counts of tile indices form a winning hand.
#pragma once

// True when the 14 - 3 * melds concealed tiles in `counts` (per tile index 0..33) are four
// sets and a pair with the melds, seven pairs or thirteen orphans.
bool seed_hand_wins(const int counts[34], int melds);

// Writes into `waits` (34 entries) 1 for every tile index that completes the 13 - 3 * melds
// tiles in `counts`, else 0; answers the number of such tiles.
int seed_hand_waits(const int counts[34], int melds, int waits[34]);
