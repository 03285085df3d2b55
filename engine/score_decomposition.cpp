// Scoring of one reading of a complete hand: the order of the steps and the shared helpers.
#include "engine/score_decomposition.h"

#include "engine/score_internal.h"
#include "engine/tile.h"

void read_sets(ScoreContext& c) {
    const Decomposition& d = *c.d;
    for (int k = 0; k < SET_COUNT; ++k) {
        const std::int8_t first = d[3 * k + 1];
        const std::int8_t second = d[3 * k + 2];
        c.set_tile[k] = first;
        if (k < c.meld_count) {
            // A meld triple: tile code, MELD_ type, 0.
            c.set_meld[k] = second;
            c.set_sequence[k] = second == MELD_CHI;
        } else {
            c.set_meld[k] = 0;
            c.set_sequence[k] = first != second;
        }
    }
}

void add_item(ScoreSheet& sheet, ScoreContext& c, int slot, std::int32_t value, std::int32_t han) {
    sheet[slot] = value;
    c.han += han;
}

ScoreSheet& score_decomposition(ScoreSheet& point, const Decomposition& decomp, std::int8_t seven_pairs,
                                std::int8_t last_hai, std::int8_t from_wind, std::int8_t own_wind,
                                std::int8_t round_wind, std::int8_t meld_count, std::int8_t special_win,
                                std::int8_t reach_turn, std::int8_t red_five_1, std::int8_t red_five_2,
                                std::int8_t red_five_3, const DoraList& dora, std::int8_t dora_extra) {
    DoraTallies tallies;
    tally_dora(tallies.dora, dora, DORA_FIRST, dora_extra);
    if (reach_turn != 0) tally_dora(tallies.ura, dora, URA_DORA_FIRST, dora_extra);
    ReadingDora counted{};
    return score_tallied(point, decomp, seven_pairs, last_hai, from_wind, own_wind, round_wind, meld_count,
                         special_win, reach_turn, red_five_1, red_five_2, red_five_3, tallies, counted);
}

ScoreSheet& score_tallied(ScoreSheet& point, const Decomposition& decomp, std::int8_t seven_pairs,
                          std::int8_t last_hai, std::int8_t from_wind, std::int8_t own_wind, std::int8_t round_wind,
                          std::int8_t meld_count, std::int8_t special_win, std::int8_t reach_turn,
                          std::int8_t red_five_1, std::int8_t red_five_2, std::int8_t red_five_3,
                          const DoraTallies& tallies, ReadingDora& counted) {
    for (int i = 1; i < SCORE_SHEET_SIZE; ++i) point[i] = 0;

    ScoreContext c{};
    c.d = &decomp;
    c.seven_pairs = seven_pairs != 0;
    c.last_hai = last_hai;
    c.own_wind = own_wind;
    c.round_wind = round_wind;
    c.special_win = special_win;
    c.reach_turn = reach_turn;
    c.meld_count = meld_count;
    c.self_draw = from_wind == own_wind;
    c.han = 0;

    if (c.seven_pairs) {
        c.fu = FU_SEVEN_PAIRS;
    } else {
        read_sets(c);
        c.fu = count_fu(c);
    }
    point[SC_FU] = c.fu;

    score_common_items(point, c);
    if (!c.seven_pairs) {
        score_set_items(point, c);
        score_pattern_items(point, c);
    }
    score_limits(point, c, red_five_1, red_five_2, red_five_3, tallies, counted);
    return point;
}
