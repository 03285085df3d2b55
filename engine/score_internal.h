// Working record and steps of score_decomposition, shared by its source files.
#pragma once

#include <cstdint>

#include "common/types.h"
#include "engine/tile.h"

constexpr int SET_COUNT = 4;   // sets of a four-sets-and-a-pair reading
constexpr int PAIR_COUNT = 7;  // pairs of the seven-pairs form
constexpr int FU_BASE = 20;
constexpr int FU_SEVEN_PAIRS = 25;
constexpr int FU_OPEN_PINFU = 30;
constexpr std::int32_t HAN_LIMIT = 100;  // a total of this or more marks a limit hand
constexpr std::int32_t HAN_CAP = 13;     // ordinary totals above this are cut to it
constexpr int GATED_READING_MAX = 5;     // fu-gated items of the reading alone: at most one per family

// Entries of one dora group per value: counted for 0..DORA_TALLY_SIZE - 1 (every byte above 0 and
// the two values after a chi's first tile), read from the list for any other value.
constexpr int DORA_TALLY_SIZE = 128 + 2;
struct DoraTally {
    std::int8_t n[DORA_TALLY_SIZE];
    const DoraList* list;
    int first;    // first entry of the group
    int entries;  // entries in the group, 0 or less for none
};
// The dora and the ura-dora group of one call, counted once and shared by every reading scored.
struct DoraTallies {
    DoraTally dora;
    DoraTally ura;
};
// Dora counts of one reading, kept between its evaluations: they do not depend on the evaluation.
struct ReadingDora {
    bool dora_counted;
    bool ura_counted;
    std::int32_t dora;
    std::int32_t ura;
};
// Counts the entries first .. first + dora_extra (at most DORA_MAX of them) per byte value.
void tally_dora(DoraTally& tally, const DoraList& dora, int first, std::int8_t dora_extra);
// Tallies the dora group, and the ura-dora group when `ura` (an evaluation of the call reads it).
void tally_dora_groups(DoraTallies& tallies, const DoraList& dora, std::int8_t dora_extra, bool ura);

// One scoring call: its arguments, a view of the sets and the values the steps hand on. The
// reading part (all but self_draw, reach_turn, fu and the evaluation's han) is the same for
// every evaluation of a reading; of that, the base part (all but last_hai, the wait values and
// the han of the wait items) is the same for every winning tile.
struct ScoreContext {
    const Decomposition* d;
    bool seven_pairs;
    std::int8_t last_hai;
    std::int8_t own_wind;
    std::int8_t round_wind;
    std::int8_t special_win;
    std::int8_t red_five[3];
    int meld_count;
    // The evaluation: who gave the winning tile, and the riichi code.
    std::int8_t reach_turn;
    bool self_draw;

    // Sets 0..3 of a four-sets reading: first tile, sequence or not, MELD_ type (0 = concealed).
    std::int8_t set_tile[SET_COUNT];
    bool set_sequence[SET_COUNT];
    std::int8_t set_meld[SET_COUNT];

    bool open;                   // a chi, pon or open kan
    int set_fu;                  // fu of the sets and the pair, before the wait
    unsigned nine_gates_double;  // with nine gates: bit w for each digit w whose winning tile doubles it
    // The fu-gated items that depend on the reading alone (all triplets, kans, three-colour
    // triplets, dragons, winds), scored with the reading and written by each evaluation past the gate.
    int gated_count;
    std::int8_t gated_slot[GATED_READING_MAX];
    std::int32_t gated_value[GATED_READING_MAX];
    std::int32_t gated_han;
    bool pinfu_shape;        // fu left at 20 with a two-sided reading
    bool win_in_sequence;    // the winning tile lies in a concealed sequence
    int shape_fu;            // fu of the sets, the pair and the wait, before the evaluation's terms
    int triplet_adjustment;  // fu of a concealed triplet that a ron on its tile makes open
    int fu;                  // wider than a byte, so that fu above 127 is counted as it is
    std::int32_t han;        // running total
};

// The arguments of one reading that stay the same for all its evaluations.
struct ReadingArgs {
    const Decomposition* d;
    std::int8_t seven_pairs;
    std::int8_t last_hai;
    std::int8_t own_wind;
    std::int8_t round_wind;
    std::int8_t meld_count;
    std::int8_t special_win;
    std::int8_t red_five_1;
    std::int8_t red_five_2;
    std::int8_t red_five_3;
};

// First part of score_decomposition: clears elements 1..51 of `sheet` and scores what no
// evaluation changes (the set view, the fu of the shape and every item that depends neither on
// the source of the winning tile nor on the riichi code). The win test scores this part once and
// completes copies of `sheet` and `c` for each of its evaluations. It is score_reading_base
// followed by score_wait.
void score_reading(ScoreSheet& sheet, ScoreContext& c, const ReadingArgs& r);
// The part of score_reading that does not read r.last_hai: the set view, the fu of the sets and
// the pair, and every item but those of the wait. Scored once for a reading that is completed
// with several winning tiles.
void score_reading_base(ScoreSheet& sheet, ScoreContext& c, const ReadingArgs& r);
// The rest of score_reading for the winning tile `last_hai`: the fu of the wait, pinfu and the
// doubled nine gates.
void score_wait(ScoreSheet& sheet, ScoreContext& c, std::int8_t last_hai);
// The two steps of score_wait: the wait values and the fu of the shape (the context alone; every
// wait value is rewritten, so one base context can take several winning tiles in turn), then the
// items of the wait.
void score_wait_fu(ScoreContext& c, std::int8_t last_hai);
void score_wait_items(ScoreSheet& sheet, ScoreContext& c);
// Second part: fu, the riichi and self-draw items, the fu-gated items, dora and limits for one
// evaluation. The dora groups come tallied (ura-dora read only when reach_turn is not 0);
// `counted` starts cleared for each reading and keeps its dora counts for the next evaluation.
void score_evaluation(ScoreSheet& sheet, ScoreContext& c, std::int8_t from_wind, std::int8_t reach_turn,
                      const DoraTallies& tallies, ReadingDora& counted);
// score_reading and one score_evaluation: the whole scoring of a reading for one evaluation.
void score_reading_once(ScoreSheet& sheet, ScoreContext& c, const ReadingArgs& r, std::int8_t from_wind,
                        std::int8_t reach_turn, const DoraTallies& tallies);

// Fills the set view of a four-sets reading.
void read_sets(ScoreContext& c);
// Scores an item: writes `value` into `slot` and adds `han` to the running total.
void add_item(ScoreSheet& sheet, ScoreContext& c, int slot, std::int32_t value, std::int32_t han);

// Fu of the sets and the pair of a four-sets reading, before the wait; sets open.
int count_set_fu(ScoreContext& c);
// Fu of the shape from set_fu and the wait on last_hai; sets pinfu_shape, win_in_sequence and
// triplet_adjustment.
int count_wait_fu(ScoreContext& c);
// The fu of one evaluation from shape_fu: self-draw, closed ron, open pinfu shape.
int finish_fu(const ScoreContext& c);
// Flush family, all simples, special codes 1..4, terminal family, seven pairs.
void score_common_items(ScoreSheet& sheet, ScoreContext& c);
// Pinfu, from the wait.
void score_pinfu(ScoreSheet& sheet, ScoreContext& c);
// Riichi family, self-draw and the first-turn win of one evaluation.
void score_evaluation_items(ScoreSheet& sheet, ScoreContext& c);
// Double sequences, value honours and straights of a four-sets reading.
void score_set_items(ScoreSheet& sheet, ScoreContext& c);
// All green and nine gates of a four-sets reading (nine_gates_double for the doubled form).
void score_pattern_items(ScoreSheet& sheet, ScoreContext& c);
// The doubled nine gates, when last_hai is one of the digits of nine_gates_double.
void score_nine_gates_double(ScoreSheet& sheet, ScoreContext& c);
// The fu-gated items of a four-sets reading that depend on the reading alone, kept in `c`; reads
// the value-honour and flush items of `sheet`.
void score_reading_gated_items(const ScoreSheet& sheet, ScoreContext& c);
// The fu-gated items of a four-sets reading for one evaluation: the kept ones and the concealed triplets.
void score_gated_items(ScoreSheet& sheet, ScoreContext& c);
// Dora, red fives, ura-dora (its tally is read only when reach_turn is not 0), limits and basic points.
void score_limits(ScoreSheet& sheet, ScoreContext& c, const DoraTallies& tallies, ReadingDora& counted);

// The winning tile completes the pair.
inline bool wins_on_pair(const ScoreContext& c) { return (*c.d)[DC_PAIR] == c.last_hai; }
// The winning tile is a digit of nine_gates_double: the doubled nine gates.
inline bool wins_nine_gates_double(const ScoreContext& c) {
    const int w = c.last_hai > 10 && c.last_hai < WIND_CODE_BASE ? c.last_hai % 10 : 0;
    return ((c.nine_gates_double >> w) & 1u) != 0;
}

// Tile tests of the scoring rules, on the byte value of `t`. Inline: asked per tile per reading.
inline bool is_simple(int t) { return classify_hai(static_cast<std::int8_t>(t)) == HAI_CLASS_SIMPLE; }
inline bool is_honour(int t) { return classify_hai(static_cast<std::int8_t>(t)) >= HAI_CLASS_WIND; }
inline bool is_dragon(int t) { return classify_hai(static_cast<std::int8_t>(t)) == HAI_CLASS_DRAGON; }
inline bool is_wind(int t) { return classify_hai(static_cast<std::int8_t>(t)) == HAI_CLASS_WIND; }
