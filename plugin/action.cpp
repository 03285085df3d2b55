// The action handler: bookkeeping of every player's action and the claim on another player's tile.
#include "plugin/handlers.h"

// Until claims are decided here, every tile is passed.
std::int32_t handle_action(PlayerState*, std::int32_t, std::int32_t, std::int32_t) { return REPLY_PASS; }
