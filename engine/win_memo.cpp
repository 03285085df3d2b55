// Memo of the win test within one decision.
#include "engine/win_memo.h"

#include <cstring>

#include "engine/eval_win.h"

namespace {

// The key holds the bits of the two doubles, so that only the very same values meet.
void make_key(std::uint64_t key[WIN_KEY_WORDS], const Haipai& hand, std::int8_t last, const EngineParam& param) {
    Haipai h = hand;
    h[HP_LAST_HAI] = last;
    std::memcpy(key, h.b, sizeof h.b);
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

// The slot holding the key, or null.
const WinMemoSlot* find(const WinMemo& memo, const std::uint64_t key[WIN_KEY_WORDS]) {
    const WinMemoSlot& s = memo.slot[slot_of(key)];
    return s.used && same_key(s.key, key) ? &s : nullptr;
}

// Keeps a key in its slot, in place of whatever the slot held: later hands are more like the recent
// ones, and a miss costs one comparison.
void keep(WinMemo& memo, const std::uint64_t key[WIN_KEY_WORDS], const WinValue& value) {
    WinMemoSlot& s = memo.slot[slot_of(key)];
    std::memcpy(s.key, key, sizeof s.key);
    s.value = value;
    s.used = true;
}

}  // namespace

void init_win_memo(WinMemo& memo, const DoraList& dora) {
    memo.dora = dora;
    for (WinMemoSlot& s : memo.slot) s.used = false;
}

void memo_eval_win_lasts(WinMemo* memo, WinValue* values, const Haipai& hand, const std::int8_t* lasts, int n,
                         const DoraList& dora, const EngineParam& param) {
    if (memo == nullptr || n > WIN_LASTS_MAX || std::memcmp(memo->dora.e, dora.e, sizeof dora.e) != 0) {
        eval_win_lasts(values, hand, lasts, n, dora, param);
        return;
    }
    std::uint64_t keys[WIN_LASTS_MAX][WIN_KEY_WORDS];
    std::int8_t missing[WIN_LASTS_MAX];
    int at_missing[WIN_LASTS_MAX];
    int m = 0;
    for (int k = 0; k < n; ++k) {
        make_key(keys[k], hand, lasts[k], param);
        const WinMemoSlot* s = find(*memo, keys[k]);
        if (s != nullptr) {
            values[k] = s->value;
        } else {
            missing[m] = lasts[k];
            at_missing[m++] = k;
        }
    }
    if (m == 0) return;
    WinValue computed[WIN_LASTS_MAX];
    eval_win_lasts(computed, hand, missing, m, dora, param);
    for (int j = 0; j < m; ++j) {
        values[at_missing[j]] = computed[j];
        keep(*memo, keys[at_missing[j]], computed[j]);
    }
}
