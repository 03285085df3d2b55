// The claim decision on another player's tile: ron, chi, pon or pass, and the options the hand allows.
#pragma once

#include <cstdint>

#include "plugin/player_state.h"

// Option bits of list_claim_options.
constexpr std::int32_t OPT_PON = 0x01;       // at least two listed copies of the tile
constexpr std::int32_t OPT_KAN = 0x02;       // at least three listed copies (only with OPT_PON)
constexpr std::int32_t OPT_CHI_LOW = 0x04;   // chi t, t+1, t+2
constexpr std::int32_t OPT_CHI_HIGH = 0x08;  // chi t-2, t-1, t
constexpr std::int32_t OPT_CHI_MID = 0x10;   // chi t-1, t, t+1
constexpr std::int32_t OPT_RON = 0x20;       // the tile is a wait, no own discard is, furiten is 0

// The reply word of MSG_ACTION for player p's tile index t: REPLY_RON, a chi or pon reply with
// the discard after it kept in planned_sute, or REPLY_PASS.
std::int32_t decide_claim(PlayerState* ps, std::int32_t p, std::int32_t t);

// The claims the hand allows on tile index t (chi only with chi_ok); sets furiten when an own
// discard is one of the waits. A t outside 0..33 allows nothing.
std::int32_t list_claim_options(PlayerState* ps, std::int32_t t, bool chi_ok);
