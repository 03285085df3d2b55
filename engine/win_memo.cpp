// Memo of the win test within one decision.
#include "engine/win_memo.h"

#include <cstring>

#include "engine/eval_win.h"

namespace {

WinValue compute(const Haipai& hand, const DoraList& dora, const EngineParam& param) {
    WinResult point{};
    eval_win(point, hand, dora, param);
    return {point[WR_POINT_A], point[WR_POINT_B], point[WR_HAN_B]};
}

// The key holds the bits of the two doubles, so that only the very same values meet.
void make_key(std::uint64_t key[WIN_KEY_WORDS], const Haipai& hand, const EngineParam& param) {
    std::memcpy(key, hand.b, sizeof hand.b);
    std::memcpy(&key[4], &param[EP_MIN_HAN], sizeof(double));
    std::memcpy(&key[5], &param[EP_SCORE_MODE], sizeof(double));
}

unsigned slot_of(const std::uint64_t key[WIN_KEY_WORDS]) {
    std::uint64_t h = 0;
    for (int i = 0; i < WIN_KEY_WORDS; ++i) {
        h = (h ^ key[i]) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    return static_cast<unsigned>(h >> 32) & (WIN_MEMO_SLOTS - 1);
}

bool same_key(const std::uint64_t a[WIN_KEY_WORDS], const std::uint64_t b[WIN_KEY_WORDS]) {
    for (int i = 0; i < WIN_KEY_WORDS; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

}  // namespace

void init_win_memo(WinMemo& memo, const DoraList& dora) {
    memo.dora = dora;
    for (WinMemoSlot& s : memo.slot) s.used = false;
}

WinValue memo_eval_win(WinMemo* memo, const Haipai& hand, const DoraList& dora, const EngineParam& param) {
    if (memo == nullptr || std::memcmp(memo->dora.e, dora.e, sizeof dora.e) != 0) return compute(hand, dora, param);
    std::uint64_t key[WIN_KEY_WORDS];
    make_key(key, hand, param);
    const unsigned first = slot_of(key);
    WinMemoSlot* free = nullptr;
    for (int probe = 0; probe < WIN_MEMO_PROBES && free == nullptr; ++probe) {
        WinMemoSlot& s = memo->slot[(first + static_cast<unsigned>(probe)) & (WIN_MEMO_SLOTS - 1)];
        if (!s.used)
            free = &s;
        else if (same_key(s.key, key))
            return s.value;
    }
    // A full run of slots gives up its first one: later hands are more like the recent ones.
    WinMemoSlot& s = free != nullptr ? *free : memo->slot[first];
    std::memcpy(s.key, key, sizeof key);
    s.value = compute(hand, dora, param);
    s.used = true;
    return s.value;
}
