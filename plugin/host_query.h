// The one way a handler asks the host something.
#pragma once

#include <cstdint>

#include "plugin/interface.h"
#include "plugin/player_state.h"

// Sends a request through g_host with the instance first and answers the host's signed
// 32-bit result. Before MSG_SET_HOST (no callback) nothing is called: the request counts
// as answered 0 and any buffer it names keeps what the caller cleared it to.
std::int32_t ask_host(PlayerState* ps, MjWord code, MjWord p1, MjWord p2);

// A buffer's address as a word of the callback.
inline MjWord word_of(const void* buffer) { return reinterpret_cast<MjWord>(buffer); }
