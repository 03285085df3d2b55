// Text hands for the benchmarks.
#include "bench/hand_text.h"

#include "bench/tile_codes.h"

// Turns a compact text hand into an engine record. Tiles are tallied per kind index first, then
// written out by walking the tile codes; make_own_draw clears both records before it places the
// hand and the draw fields.
int put_hand_text(Haipai& h, const char* text) {
    int counts[TILE_KINDS] = {};
    int pending[16];
    int n_pending = 0;
    for (const char* p = text; *p; ++p) {
        if (*p >= '1' && *p <= '9') {
            // Digits wait here until a suit letter supplies their base, so "123p" counts indices
            // 9, 10 and 11. Digits with no letter after them are dropped.
            if (n_pending < 16) pending[n_pending++] = *p - '1';
            continue;
        }
        const int base = *p == 'm' ? 0 : *p == 'p' ? 9 : *p == 's' ? 18 : *p == 'z' ? 27 : -1;
        if (base < 0) continue;
        for (int i = 0; i < n_pending; ++i)
            if (base + pending[i] < TILE_KINDS) ++counts[base + pending[i]];
        n_pending = 0;
    }
    // Sorted by tile code, which is not the index order for the dragons.
    int slot = 1;
    for (int code = HAI_CODE_MIN; code <= HAI_CODE_MAX; ++code) {
        const int index = index_of_code(code);
        if (index < 0) continue;
        for (int k = 0; k < counts[index] && slot < HP_LAST_HAI; ++k) h[slot++] = static_cast<std::int8_t>(code);
    }
    return slot - 1;
}

void make_own_draw(Haipai& h, DoraList& dora, const char* text, std::int8_t drawn, std::int8_t own_wind,
                   std::int8_t dora_code) {
    // put_hand_text writes only the slots it fills, so tiles of an earlier hand must be cleared
    // first.
    h = Haipai{};
    dora = DoraList{};
    put_hand_text(h, text);
    h[HP_LAST_HAI] = drawn;
    h[HP_FROM_WIND] = own_wind;
    h[HP_OWN_WIND] = own_wind;
    h[HP_ROUND_WIND] = 1;
    h[HP_ENGINE_BYTE] = SYANTEN_UNKNOWN;
    h[HP_DORA_EXTRA] = 0;
    dora[DORA_FIRST] = dora_code;
}
