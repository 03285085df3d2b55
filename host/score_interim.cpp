// Interim scorer, built only while the engine's eval_win is not part of the tree: a few common
// items with a flat 30 fu (25 for seven pairs), enough to play whole games.
#include "host/score.h"

#include "common/types.h"

namespace {

// Han from 100 up are counted in hundreds of limit hands: 100 gives 8000 and 200 gives 16000.
// Below 5 han the points double with each han: 30 fu at 3 han is 30 << 5 = 960 and at 4 han 1920,
// while 40 fu at 4 han would be 2560 and is cut to 2000.
int basic_points(int han, int fu) {
    if (han >= 100) return 8000 * (han / 100);
    if (han >= 13) return 8000;
    if (han >= 11) return 6000;
    if (han >= 8) return 4000;
    if (han >= 6) return 3000;
    if (han >= 5) return 2000;
    const int b = fu << (han + 2);
    return b > 2000 ? 2000 : b;
}

}  // namespace

void score_win(const WinInput& in, WinScore& out) {
    out.item_count = 0;
    out.value = 0;
    out.han = 0;
    out.complete = is_complete_hand(in.concealed, in.meld_count);
    if (!out.complete) return;
    bool open = false;
    // Concealed and called tiles are merged here, so the simples, honour and dora counts further
    // down see the melds too.
    int all[TILE_KIND_COUNT];
    for (int i = 0; i < TILE_KIND_COUNT; ++i) all[i] = in.concealed[i];
    for (int m = 0; m < in.meld_count; ++m) {
        if (in.meld[m].type == MELD_CHI || in.meld[m].type == MELD_PON) open = true;
        if (in.meld[m].type == MELD_CHI)
            for (int k = 0; k < 3; ++k) ++all[in.meld[m].tile + k];
        else
            all[in.meld[m].tile] += 3;
    }
    // The regular reading wins over seven pairs: 22334455667788 in one suit also splits into four
    // runs and a pair, so it gets neither the seven-pairs item nor its 25 fu.
    const bool seven = in.meld_count == 0 && shanten_regular(in.concealed, 0) != SHANTEN_COMPLETE &&
                       shanten_seven_pairs(in.concealed) == SHANTEN_COMPLETE;
    const bool thirteen = in.meld_count == 0 && shanten_regular(in.concealed, 0) != SHANTEN_COMPLETE &&
                          !seven && shanten_thirteen(in.concealed) == SHANTEN_COMPLETE;
    int han = 0;
    // A full item list drops the code but still adds the han, so the value does not depend on
    // WIN_ITEM_MAX.
    auto item = [&](int code, int value) {
        if (out.item_count < WIN_ITEM_MAX) out.items[out.item_count++] = code;
        han += value;
    };
    if (thirteen) item(ITEM_THIRTEEN_ORPHANS, 100);
    // The size of the code tells double from plain riichi and a negative sign adds ippatsu: -2
    // gives 1 + 1 = 2 han.
    if (!open && in.riichi_code != 0) {
        const bool dbl = in.riichi_code == 1 || in.riichi_code == -1;
        item(dbl ? ITEM_DOUBLE_REACH : ITEM_REACH, dbl ? 2 : 1);
        if (in.riichi_code < 0) item(ITEM_IPPATSU, 1);
    }
    if (!open && in.tsumo) item(ITEM_TUMO, 1);
    bool simples = true;
    for (int i = 0; i < TILE_KIND_COUNT; ++i)
        if (all[i] > 0 && is_terminal_or_honour(i)) simples = false;
    if (simples) item(ITEM_ALL_SIMPLES, 1);
    int honours = 0;
    const int seat_w = 27 + in.own_wind - 1, round_w = 27 + in.round_wind - 1;
    // No run can use these kinds, so three or more means a triplet. When seat and round wind are
    // the same, that one triplet counts twice.
    for (int i = 27; i < TILE_KIND_COUNT; ++i) {
        if (all[i] < 3) continue;
        if (i >= 31) ++honours;
        if (i == seat_w) ++honours;
        if (i == round_w) ++honours;
    }
    if (honours > 0) item(ITEM_VALUE_HONOURS, honours);
    if (in.special >= 1 && in.special <= 4) item(ITEM_SPECIAL_1 + in.special - 1, 1);
    if (in.special == SPECIAL_FIRST_TURN && in.tsumo) item(ITEM_FIRST_TURN, 100);
    if (seven) item(ITEM_SEVEN_PAIRS, 2);
    // Dora are added only after this test, so they cannot give a hand its first han. Such a hand
    // leaves with complete still true and value 0.
    if (han == 0) {
        out.item_count = 0;
        return;
    }
    if (han < 100) {
        int dora = 0, ura = 0;
        for (int k = 0; k < in.dora_count; ++k) {
            dora += all[in.dora[k]];
            if (in.riichi_code != 0) ura += all[in.ura[k]];
        }
        if (dora > 0) item(ITEM_DORA, dora);
        if (ura > 0) item(ITEM_URA_DORA, ura);
    }
    // Items ascending by number.
    for (int a = 1; a < out.item_count; ++a)
        for (int b = a; b > 0 && out.items[b - 1] > out.items[b]; --b) {
            const int t = out.items[b];
            out.items[b] = out.items[b - 1];
            out.items[b - 1] = t;
        }
    out.han = han;
    const int b = basic_points(han, seven ? 25 : 30);
    out.value = in.own_wind == 1 ? b * 3 / 2 : b;
}
