// Scoring items behind the fu gate (triplet, kan, dragon and wind items), all green and nine gates.
#include "engine/score_internal.h"
#include "engine/tile.h"

namespace {

constexpr int GATE_FU = 26;
constexpr int GATE_FU_NO_MELDS = 6;
constexpr int GATE_FU_CLOSED_RON = 10;
constexpr int GREEN_CHI = 32;  // 2-3-4 of the third suit, the only green sequence
constexpr int DIGITS = 10;     // counts per digit 1..9

bool is_kan(std::int8_t meld) { return meld == MELD_OPEN_KAN || meld == MELD_CLOSED_KAN; }

// Keeps a fu-gated item of the reading alone, for each evaluation that passes the gate.
void keep_gated(ScoreContext& c, int slot, std::int32_t value, std::int32_t han) {
    c.gated_slot[c.gated_count] = static_cast<std::int8_t>(slot);
    c.gated_value[c.gated_count] = value;
    ++c.gated_count;
    c.gated_han += han;
}

void score_concealed_triplets(ScoreSheet& sheet, ScoreContext& c) {
    int count = 0;
    for (int k = 0; k < SET_COUNT; ++k) {
        if (k < c.meld_count) {
            if (c.set_meld[k] == MELD_CLOSED_KAN) ++count;
        } else if (!c.set_sequence[k]) {
            ++count;
        }
    }
    const bool pair_win = wins_on_pair(c);
    if (count == 3) {
        if (c.self_draw || c.win_in_sequence || pair_win) add_item(sheet, c, ITEM_THREE_CONCEALED, 1, 2);
    } else if (count == 4) {
        if (c.self_draw || pair_win) {
            add_item(sheet, c, ITEM_FOUR_CONCEALED, 1, HAN_LIMIT);
            if (pair_win) add_item(sheet, c, ITEM_FOUR_CONCEALED, 2, HAN_LIMIT);
        } else {
            // A ron completing a triplet leaves three concealed.
            add_item(sheet, c, ITEM_THREE_CONCEALED, 1, 2);
        }
    }
}

void score_kans(ScoreContext& c) {
    if (c.meld_count < 3) return;
    int kans = 0;
    for (int k = 0; k < c.meld_count && k < SET_COUNT; ++k)
        if (is_kan(c.set_meld[k])) ++kans;
    if (kans == 3)
        keep_gated(c, ITEM_THREE_KANS, 1, 2);
    else if (kans == 4)
        keep_gated(c, ITEM_FOUR_KANS, 1, HAN_LIMIT);
}

// Triplets (concealed, pons, kans) of one digit in all three suits.
void score_three_colour_triplets(ScoreContext& c) {
    bool seen[DIGITS][3] = {};
    for (int k = 0; k < SET_COUNT; ++k) {
        const int t = c.set_tile[k];
        if (c.set_sequence[k] || t <= 10 || t >= WIND_CODE_BASE || t % 10 == 0) continue;
        seen[t % 10][t / 10 - 1] = true;
    }
    for (int n = 1; n < DIGITS; ++n)
        if (seen[n][0] && seen[n][1] && seen[n][2]) {
            keep_gated(c, ITEM_THREE_COLOUR_TRIPLETS, 1, 2);
            return;
        }
}

void score_dragons(const ScoreSheet& sheet, ScoreContext& c) {
    if (sheet[ITEM_VALUE_HONOURS] <= 1) return;
    int sets = 0;
    for (int k = 0; k < SET_COUNT; ++k)
        if (is_dragon(c.set_tile[k])) ++sets;
    if (sets == 3)
        keep_gated(c, ITEM_BIG_DRAGONS, 1, HAN_LIMIT);
    else if (sets == 2 && is_dragon((*c.d)[DC_PAIR]))
        keep_gated(c, ITEM_LITTLE_DRAGONS, 1, 2);
}

void score_winds(const ScoreSheet& sheet, ScoreContext& c) {
    if (sheet[ITEM_HALF_FLUSH] == 0 && sheet[ITEM_ALL_HONOURS] == 0) return;
    // Without melds the honour sets come first: three wind sets reach set 2.
    if (c.meld_count == 0 && !is_honour(c.set_tile[2])) return;
    int sets = 0;
    for (int k = 0; k < SET_COUNT; ++k)
        if (is_wind(c.set_tile[k])) ++sets;
    if (sets == 4)
        keep_gated(c, ITEM_BIG_WINDS, 1, 2 * HAN_LIMIT);
    else if (sets == 3 && is_wind((*c.d)[DC_PAIR]))
        keep_gated(c, ITEM_LITTLE_WINDS, 1, HAN_LIMIT);
}

// Every byte of the reading is green (meld type bytes and zeros pass) and every chi is 2-3-4.
void score_all_green(ScoreSheet& sheet, ScoreContext& c) {
    if (sheet[ITEM_HALF_FLUSH] == 0 && sheet[ITEM_FULL_FLUSH] == 0) return;
    const Decomposition& d = *c.d;
    for (int i = 1; i <= HP_TILE_SLOTS; ++i)
        if (!is_green_hai(d[i])) return;
    for (int k = 0; k < c.meld_count && k < SET_COUNT; ++k)
        if (c.set_meld[k] == MELD_CHI && c.set_tile[k] != GREEN_CHI) return;
    add_item(sheet, c, ITEM_ALL_GREEN, 1, HAN_LIMIT);
}

void score_nine_gates(ScoreSheet& sheet, ScoreContext& c) {
    if (sheet[ITEM_FULL_FLUSH] == 0 || c.meld_count != 0) return;
    const Decomposition& d = *c.d;
    int kyu[DIGITS] = {};
    for (int i = 1; i <= HP_TILE_SLOTS; ++i)
        if (d[i] > 10 && d[i] < WIND_CODE_BASE) ++kyu[d[i] % 10];
    if (kyu[1] < 3 || kyu[9] < 3) return;
    for (int n = 2; n <= 8; ++n)
        if (kyu[n] < 1) return;
    add_item(sheet, c, ITEM_NINE_GATES, 1, HAN_LIMIT);
    // The doubled form comes with a winning tile that is the extra copy: the digits that are.
    for (int w = 0; w < DIGITS; ++w)
        if ((kyu[w] == 2 && w != 1 && w != 9) || kyu[w] == 4) c.nine_gates_double |= 1u << w;
}

}  // namespace

void score_pattern_items(ScoreSheet& sheet, ScoreContext& c) {
    score_all_green(sheet, c);
    score_nine_gates(sheet, c);
}

void score_nine_gates_double(ScoreSheet& sheet, ScoreContext& c) {
    if (wins_nine_gates_double(c)) add_item(sheet, c, ITEM_NINE_GATES, 2, HAN_LIMIT);
}

void score_reading_gated_items(const ScoreSheet& sheet, ScoreContext& c) {
    bool sequence = false;
    for (int k = 0; k < SET_COUNT; ++k) sequence = sequence || c.set_sequence[k];
    if (!sequence) keep_gated(c, ITEM_ALL_TRIPLETS, 1, 2);
    score_kans(c);
    score_three_colour_triplets(c);
    score_dragons(sheet, c);
    score_winds(sheet, c);
}

void score_gated_items(ScoreSheet& sheet, ScoreContext& c) {
    int gate = GATE_FU;
    if (c.meld_count == 0) gate += GATE_FU_NO_MELDS;
    if (!c.open && !c.self_draw) gate += GATE_FU_CLOSED_RON;
    if (c.fu < gate) return;

    // The items kept with the reading write slots of their own: their order does not matter.
    for (int i = 0; i < c.gated_count; ++i) sheet[c.gated_slot[i]] = c.gated_value[i];
    c.han += c.gated_han;
    score_concealed_triplets(sheet, c);
}
