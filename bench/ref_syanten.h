// Standard shanten number of a hand, independent of the engine: used to classify corpus hands.
#pragma once

constexpr int REF_KINDS = 34;  // tile kinds by host tile index 0..33

// Per form, for the concealed tiles `counts` (by host tile index) and `melds` called sets.
// A complete hand is -1. Tile availability (copies already held or visible) is not considered.
int ref_syanten_sets(const int counts[REF_KINDS], int melds);  // four sets and a pair
int ref_syanten_pairs(const int counts[REF_KINDS]);            // seven pairs (distinct kinds)
int ref_syanten_orphans(const int counts[REF_KINDS]);          // thirteen orphans

// The smallest of the three forms; seven pairs and thirteen orphans only with no melds.
int ref_syanten(const int counts[REF_KINDS], int melds);
