// Memo of the win test within one decision.
#include "engine/win_memo.h"

#include <cstring>

#include "engine/eval_win.h"
#include "engine/memo_key.h"

namespace {

// The key holds the bits of the two doubles, so that only the very same values meet.
void make_key(std::uint64_t key[WIN_KEY_WORDS], const Haipai& hand, std::int8_t last, const EngineParam& param) {
    Haipai h = hand;
    h[HP_LAST_HAI] = last;
    std::memcpy(key, h.b, sizeof h.b);
    std::memcpy(&key[4], &param[EP_MIN_HAN], sizeof(double));
    std::memcpy(&key[5], &param[EP_SCORE_MODE], sizeof(double));
}

// The one slot of a key.
WinMemoSlot& slot_of(WinMemo& memo, const std::uint64_t key[WIN_KEY_WORDS]) {
    return memo.slot[hash_key_words(key, WIN_KEY_WORDS) & (WIN_MEMO_SLOTS - 1)];
}

// Keeps a key in its slot, in place of whatever the slot held: later hands are more like the recent
// ones, and a miss costs one comparison.
void keep(WinMemoSlot& s, const std::uint64_t key[WIN_KEY_WORDS], const WinValue& value) {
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
    // The last tiles the memo does not hold: their keys, slots and places in `values`.
    std::uint64_t keys[WIN_LASTS_MAX][WIN_KEY_WORDS];
    WinMemoSlot* slots[WIN_LASTS_MAX];
    std::int8_t missing[WIN_LASTS_MAX];
    int at_missing[WIN_LASTS_MAX];
    int m = 0;
    for (int k = 0; k < n; ++k) {
        make_key(keys[m], hand, lasts[k], param);
        WinMemoSlot& s = slot_of(*memo, keys[m]);
        if (s.used && same_key_words(s.key, keys[m], WIN_KEY_WORDS)) {
            values[k] = s.value;
            continue;
        }
        slots[m] = &s;
        missing[m] = lasts[k];
        at_missing[m++] = k;
    }
    if (m == 0) return;
    WinValue computed[WIN_LASTS_MAX];
    eval_win_lasts(computed, hand, missing, m, dora, param);
    for (int j = 0; j < m; ++j) {
        values[at_missing[j]] = computed[j];
        keep(*slots[j], keys[j], computed[j]);
    }
}
