// Scoring of one reading of a complete hand: the order of the steps and the shared helpers.
#include "engine/score_decomposition.h"

#include "engine/score_internal.h"
#include "engine/tile.h"

// Triples start at element 1, so set 2 is read from elements 7 and 8. Melds must come first in the
// reading: the first meld_count triples are taken as melds, the rest as concealed sets.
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
            // Two tiles are enough to tell: 23, 24 is a sequence and 23, 23 a triplet.
            c.set_sequence[k] = first != second;
        }
    }
}

void add_item(ScoreSheet& sheet, ScoreContext& c, int slot, std::int32_t value, std::int32_t han) {
    sheet[slot] = value;
    c.han += han;
}

void score_reading_base(ScoreSheet& sheet, ScoreContext& c, const ReadingArgs& r) {
    for (int i = 1; i < SCORE_SHEET_SIZE; ++i) sheet[i] = 0;

    c = ScoreContext{};
    c.d = r.d;
    c.seven_pairs = r.seven_pairs != 0;
    c.own_wind = r.own_wind;
    c.round_wind = r.round_wind;
    c.special_win = r.special_win;
    c.red_five[0] = r.red_five_1;
    c.red_five[1] = r.red_five_2;
    c.red_five[2] = r.red_five_3;
    c.meld_count = r.meld_count;
    c.han = 0;

    if (!c.seven_pairs) {
        read_sets(c);
        // Needs the set view from read_sets, and also sets c.open, which finish_fu reads later.
        c.set_fu = count_set_fu(c);
    }

    score_common_items(sheet, c);
    if (!c.seven_pairs) {
        score_set_items(sheet, c);
        score_pattern_items(sheet, c);
        // Runs after the flush and value-honour items are in the sheet, because it reads them from
        // there.
        score_reading_gated_items(sheet, c);
    }
}

void score_wait_fu(ScoreContext& c, std::int8_t last_hai) {
    c.last_hai = last_hai;
    // count_wait_fu starts from set_fu rather than the previous shape_fu, so a second winning tile
    // does not add to the first one's fu.
    c.shape_fu = c.seven_pairs ? FU_SEVEN_PAIRS : count_wait_fu(c);
}

void score_wait_items(ScoreSheet& sheet, ScoreContext& c) {
    if (c.seven_pairs) return;
    score_pinfu(sheet, c);
    score_nine_gates_double(sheet, c);
}

void score_wait(ScoreSheet& sheet, ScoreContext& c, std::int8_t last_hai) {
    score_wait_fu(c, last_hai);
    score_wait_items(sheet, c);
}

void score_reading(ScoreSheet& sheet, ScoreContext& c, const ReadingArgs& r) {
    score_reading_base(sheet, c, r);
    score_wait(sheet, c, r.last_hai);
}

void score_evaluation(ScoreSheet& sheet, ScoreContext& c, std::int8_t from_wind, std::int8_t reach_turn,
                      const DoraTallies& tallies, ReadingDora& counted) {
    c.reach_turn = reach_turn;
    c.self_draw = from_wind == c.own_wind;
    // self_draw must be set by now. Three sequences, one concealed triplet of simples and a plain
    // pair give shape_fu 24 when the winning tile completes the triplet; a closed ron then makes
    // 24 - 2 + 10 = 32 and a self-draw 24 + 2 = 26.
    c.fu = c.seven_pairs ? c.shape_fu : finish_fu(c);
    sheet[SC_FU] = c.fu;

    score_evaluation_items(sheet, c);
    if (!c.seven_pairs) score_gated_items(sheet, c);
    score_limits(sheet, c, tallies, counted);
}

void score_reading_once(ScoreSheet& sheet, ScoreContext& c, const ReadingArgs& r, std::int8_t from_wind,
                        std::int8_t reach_turn, const DoraTallies& tallies) {
    score_reading(sheet, c, r);
    ReadingDora counted{};
    score_evaluation(sheet, c, from_wind, reach_turn, tallies, counted);
}

ScoreSheet& score_decomposition(ScoreSheet& point, const Decomposition& decomp, std::int8_t seven_pairs,
                                std::int8_t last_hai, std::int8_t from_wind, std::int8_t own_wind,
                                std::int8_t round_wind, std::int8_t meld_count, std::int8_t special_win,
                                std::int8_t reach_turn, std::int8_t red_five_1, std::int8_t red_five_2,
                                std::int8_t red_five_3, const DoraList& dora, std::int8_t dora_extra) {
    DoraTallies tallies;
    // Without riichi the ura tally is not asked for, so score_limits may read it only when
    // reach_turn is not 0.
    tally_dora_groups(tallies, dora, dora_extra, reach_turn != 0);
    // Filled by position, and nine of the ten fields share one type, so a swapped pair would still
    // compile.
    const ReadingArgs r{&decomp,    seven_pairs, last_hai,   own_wind,   round_wind,
                        meld_count, special_win, red_five_1, red_five_2, red_five_3};
    ScoreContext c;
    score_reading_once(point, c, r, from_wind, reach_turn, tallies);
    return point;
}
