// Memo of the win test within one decision: the engine values the same target with the same last
// tile many times over (in the reference pass and in the discard evaluation, per needed kind, per
// call option), and the win test is most of the cost of valuing a target.
#pragma once

#include <cstdint>

#include "common/types.h"
#include "engine/eval_win.h"

constexpr int WIN_MEMO_SLOTS = 2048;  // a power of two; each key has one slot, a newer key takes it over
constexpr int WIN_KEY_WORDS = 6;      // the hand's bytes, then the bits of min_han and of score_mode
constexpr int WIN_LASTS_MAX = TILE_KINDS;  // last tiles the memo looks up in one call: one per tile kind
static_assert((WIN_MEMO_SLOTS & (WIN_MEMO_SLOTS - 1)) == 0, "the memo is indexed by a mask");
static_assert(sizeof(Haipai) == 4 * sizeof(std::uint64_t), "the hand fills the first four key words");

struct WinMemoSlot {
    std::uint64_t key[WIN_KEY_WORDS];
    WinValue value;
    bool used;
};

// Lives in the frame of one decision; everything the win test reads is in the key but the dora
// list, which the memo holds: it answers only for that list.
struct WinMemo {
    DoraList dora;
    WinMemoSlot slot[WIN_MEMO_SLOTS];
};

void init_win_memo(WinMemo& memo, const DoraList& dora);

// eval_win_lasts through the memo: the values it holds are taken from it, the others computed
// together and kept. Without a memo, or for another dora list, just computes them.
void memo_eval_win_lasts(WinMemo* memo, WinValue* values, const Haipai& hand, const std::int8_t* lasts, int n,
                         const DoraList& dora, const EngineParam& param);
