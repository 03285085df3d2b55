// Scoring through the engine's eval_win in its actual mode: the hand record as it stands.
#include "common/types.h"
#include "engine/engine_param.h"
#include "engine/eval_win.h"
#include "engine/tile.h"
#include "host/score.h"

// Scores a win by writing it into the engine's hand record, running eval_win and copying the
// result back. The record's tile slots hold the concealed tiles first and then the calls, followed
// by the fields for winds, riichi and dora. An incomplete hand comes out with value and han 0 and
// no items.
void score_win(const WinInput& in, WinScore& out) {
    Haipai h{};
    int slot = 1;
    // Concealed tiles in ascending tile-code order (the dragons' codes are not in index order).
    for (int code = HAI_CODE_MIN; code <= HAI_CODE_MAX; ++code) {
        const int index = hai_to_host(code);
        // Codes in the range that stand for no tile are skipped.
        if (index < 0) continue;
        for (int k = 0; k < in.concealed[index] && slot <= HP_TILE_SLOTS; ++k)
            h[slot++] = static_cast<std::int8_t>(code);
    }
    // Each call takes three slots, as many as the tiles missing from the concealed part: with two
    // calls, 8 + 6 = 14.
    for (int m = 0; m < in.meld_count && slot + 2 <= HP_TILE_SLOTS; ++m) {
        h[slot++] = static_cast<std::int8_t>(hai_from_host(in.meld[m].tile));
        h[slot++] = static_cast<std::int8_t>(in.meld[m].type);
        h[slot++] = 0;
    }
    h[HP_LAST_HAI] = static_cast<std::int8_t>(hai_from_host(in.win_tile));
    h[HP_FROM_WIND] = static_cast<std::int8_t>(in.tsumo ? in.own_wind : in.from_wind);
    h[HP_OWN_WIND] = static_cast<std::int8_t>(in.own_wind);
    h[HP_ROUND_WIND] = static_cast<std::int8_t>(in.round_wind);
    h[HP_MELD_COUNT] = static_cast<std::int8_t>(in.meld_count);
    h[HP_SPECIAL_WIN] = static_cast<std::int8_t>(in.special);
    h[HP_REACH_TURN] = static_cast<std::int8_t>(in.riichi_code);
    // Counts the indicators beyond the first, so one indicator gives 0.
    h[HP_DORA_EXTRA] = static_cast<std::int8_t>(in.dora_count - 1);

    DoraList dora{};
    for (int k = 0; k < in.dora_count && k < DORA_MAX; ++k) {
        dora[DORA_FIRST + k] = static_cast<std::int8_t>(hai_from_host(in.dora[k]));
        dora[URA_DORA_FIRST + k] = static_cast<std::int8_t>(hai_from_host(in.ura[k]));
    }
    EngineParam param = ENGINE_PARAM_DEFAULT;
    param[EP_SCORE_MODE] = SCORE_MODE_ACTUAL;

    WinResult r{};
    eval_win(r, h, dora, param);
    out.complete = r[WR_COMPLETE] > 0;
    out.value = out.complete ? r[WR_POINT_A] : 0;
    out.han = out.complete ? r[WR_HAN_A] : 0;
    out.item_count = 0;
    // The item list ends at its first zero or at the end of the record.
    for (int e = WR_ITEMS; out.complete && e < WIN_RESULT_SIZE && r[e] != 0; ++e)
        if (out.item_count < WIN_ITEM_MAX) out.items[out.item_count++] = r[e];
}
