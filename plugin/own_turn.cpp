// The own-turn handler: the answer to each own draw.
#include "plugin/handlers.h"

// Until the turn is decided here, the drawn tile is discarded.
std::int32_t handle_own_turn(PlayerState*, std::int32_t) { return REPLY_SUTE | REPLY_POS_DRAWN; }
