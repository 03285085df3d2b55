// Asking a seat (module or bot) for its turn and its claims, and checking every reply word.
#pragma once

#include "host/table.h"
#include "plugin/interface.h"

enum class TurnKind { Discard, Riichi, Tsumo, AbortNine };

struct TurnChoice {
    TurnKind kind;
    int tile;             // the discard (Discard, Riichi)
    bool riichi_refused;  // a riichi the rules do not allow now, played as a plain discard
};

// Decodes an own-turn reply word; false for a word the seat may not answer now, in which case
// `out` holds the fallback: a discard of the tile in the drawn tile's place (position 13).
bool decode_turn_reply(const Table& t, int seat, MjWord reply, TurnChoice& out);
// True when a reply to the discard now offered is legal for the seat (REPLY_PASS always is).
bool claim_reply_valid(const Table& t, int seat, MjWord reply);

// Sends MSG_OWN_TURN (or asks the bot), checks the reply, counts and logs an invalid one.
TurnChoice ask_turn(Table& t, int seat);
// Announces an action to every module seat, the actor first and then in turn order. For a
// claimable discard the replies of the other seats (bots asked directly) go into `claims`,
// invalid ones counted, logged and turned into passes; otherwise replies are ignored.
void announce_action(Table& t, int actor, int other, std::int32_t word, bool claimable, MjWord claims[SEATS]);
