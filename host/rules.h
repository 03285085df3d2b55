// Rule checks of the stand-in host: what a seat sees, may win, declare or claim right now.
#pragma once

#include "host/score.h"
#include "host/table.h"

// Copies of tile visible to the viewer: uncalled discards, every call's tiles and the turned
// dora indicators, each physical tile once; the viewer's concealed tiles are not counted.
int seen_count(const RoundState& r, int viewer, int tile);
// Dora and ura-dora tiles of the turned indicators; answers their number.
int dora_tiles(const RoundState& r, int dora[INDICATOR_MAX], int ura[INDICATOR_MAX]);
// True when one of the seat's own discards is among its waits.
bool discard_furiten(const SeatHand& hand);
// Own-discard, missed-tile or riichi furiten.
bool is_furiten(const SeatHand& hand);
// The seat's first draw of the round with no call made yet.
bool is_first_draw(const RoundState& r, int seat);
// Scores the seat's hand won on tile (the drawn tile on a self-draw, else the offered one).
void value_win(const Table& t, int seat, int tile, bool tsumo, WinScore& out);
// Self-draw on the drawn tile during the seat's own turn: complete with a scoring item.
bool can_tsumo(const Table& t, int seat, int tile);
// Ron on the discard now offered: a wait, not furiten, complete with a scoring item.
bool can_ron(const Table& t, int seat, int tile);
// Riichi with this discard: own turn after a draw, closed, 1000 points, four live tiles,
// not yet in riichi, and tenpai after the discard.
bool can_riichi(const Table& t, int seat, int discard);
// The hand side of riichi alone (own turn, closed, not yet in riichi, ready after the discard),
// without the table's conditions of points for the deposit and live tiles left.
bool riichi_hand_ready(const Table& t, int seat, int discard);
// Nine kinds: first draw, no call made yet, nine or more terminal and honour kinds in 14 tiles.
bool can_abort_nine(const Table& t, int seat);
// Pon or chi (shape REPLY_CHI_LOW / HIGH / MID) of the discard now offered.
bool can_pon(const Table& t, int seat, int tile);
bool can_chi(const Table& t, int seat, int tile, int shape);
// The claim that is granted among the seats' checked replies to actor's discard: a ron of the
// seat nearest the discarder in turn order, else a pon, else a chi. Answers the seat and puts
// its reply in `reply`; NO_TILE and REPLY_PASS when nobody claims.
int granted_claim(int actor, const MjWord claims[SEATS], MjWord& reply);
// Lowest tile of the run of a chi of tile in that shape, NO_TILE when the shape cannot exist.
int chi_low_tile(int tile, int shape);
