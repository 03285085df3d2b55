// Win test: scores every decomposition under the scoring mode and reports the best ones.
#include "engine/eval_win.h"

#include "engine/eval_win_internal.h"
#include "engine/score_internal.h"

namespace {

constexpr std::int32_t THIRTEEN_POINTS = 8000;
constexpr std::int32_t THIRTEEN_WAIT13_POINTS = 16000;
constexpr std::int32_t THIRTEEN_HAN = 100;
constexpr std::int32_t THIRTEEN_WAIT13_HAN = 200;
constexpr int WR_CLEARED_NOT_COMPLETE = WR_HAN_B;  // elements 1..7
constexpr int WR_CLEARED_COMPLETE = 19;            // elements 1..19
constexpr std::int8_t RIICHI_AT_TURN_2 = 2;        // riichi without double riichi or ippatsu

// Source wind and riichi code of one evaluation.
struct Evaluation {
    std::int8_t from_wind;
    std::int8_t reach_turn;
};

// The two evaluations of a scoring mode. Answers false for a value that is no scoring mode.
bool read_mode(double mode, const Haipai& h, Evaluation& a, Evaluation& b, bool& b_is_a) {
    const std::int8_t own = h[HP_OWN_WIND];
    const std::int8_t other = static_cast<std::int8_t>(5 - own);  // never own_wind: a ron
    b_is_a = false;
    if (mode == SCORE_MODE_DEFAULT || mode == SCORE_MODE_RIICHI) {
        a = {own, 0};
        b = {other, RIICHI_AT_TURN_2};
    } else if (mode == SCORE_MODE_SILENT) {
        a = {own, 0};
        b = {other, 0};
    } else if (mode == SCORE_MODE_ACTUAL) {
        a = {h[HP_FROM_WIND], h[HP_REACH_TURN]};
        b = a;
        b_is_a = true;
    } else if (mode == SCORE_MODE_REACH_STATE) {
        a = {own, h[HP_REACH_TURN]};
        b = {other, h[HP_REACH_TURN]};
    } else {
        return false;
    }
    return true;
}

ReadingArgs reading_args(const Decomposition& d, std::int32_t kind1, const Haipai& h) {
    return {&d,
            static_cast<std::int8_t>(kind1 == KIND_SEVEN_PAIRS ? 1 : 0),
            h[HP_LAST_HAI],
            h[HP_OWN_WIND],
            h[HP_ROUND_WIND],
            h[HP_MELD_COUNT],
            h[HP_SPECIAL_WIN],
            h[HP_RED_FIVE_1],
            h[HP_RED_FIVE_2],
            h[HP_RED_FIVE_3]};
}

bool is_thirteen(std::int32_t kind1) { return kind1 == KIND_THIRTEEN || kind1 == KIND_THIRTEEN_WAIT13; }

void set_thirteen_values(DecompositionInfo& info, const Haipai& h) {
    const bool wait13 = info[DI_KIND1] == KIND_THIRTEEN_WAIT13;
    std::int32_t points = wait13 ? THIRTEEN_WAIT13_POINTS : THIRTEEN_POINTS;
    if (h[HP_OWN_WIND] == 1) points = points * 3 / 2;
    const std::int32_t han = wait13 ? THIRTEEN_WAIT13_HAN : THIRTEEN_HAN;
    info[DI_POINT_A] = info[DI_POINT_B] = points;
    info[DI_HAN_A] = info[DI_HAN_B] = han;
}

// Evaluations A and B of one record from its scored reading part, which evaluation B completes
// in place; a value below min_han scores 0 points. `counted` keeps the reading's dora counts.
void score_evaluations(ScoreSheet& reading, ScoreContext& reading_context, DecompositionInfo& info,
                       const DoraTallies& dora, const EngineParam& param, const Evaluation& a, const Evaluation& b,
                       bool b_is_a, ReadingDora& counted) {
    if (b_is_a) {
        score_evaluation(reading, reading_context, a.from_wind, a.reach_turn, dora, counted);
        info[DI_POINT_A] = info[DI_POINT_B] = reading[SC_BASIC_POINTS];
        info[DI_HAN_A] = info[DI_HAN_B] = reading[SC_HAN];
    } else {
        ScoreSheet sheet = reading;
        ScoreContext c = reading_context;
        score_evaluation(sheet, c, a.from_wind, a.reach_turn, dora, counted);
        info[DI_POINT_A] = sheet[SC_BASIC_POINTS];
        info[DI_HAN_A] = sheet[SC_HAN];
        score_evaluation(reading, reading_context, b.from_wind, b.reach_turn, dora, counted);
        info[DI_POINT_B] = reading[SC_BASIC_POINTS];
        info[DI_HAN_B] = reading[SC_HAN];
    }
    if (param[EP_MIN_HAN] > static_cast<double>(info[DI_HAN_A])) info[DI_POINT_A] = 0;
    if (param[EP_MIN_HAN] > static_cast<double>(info[DI_HAN_B])) info[DI_POINT_B] = 0;
}

// Evaluations A and B of one record with the last tile of `h`.
void score_record(const Decomposition& d, DecompositionInfo& info, const Haipai& h, const DoraTallies& dora,
                  const EngineParam& param, const Evaluation& a, const Evaluation& b, bool b_is_a) {
    ScoreSheet reading;
    ScoreContext reading_context;
    score_reading(reading, reading_context, reading_args(d, info[DI_KIND1], h));
    ReadingDora counted{};
    score_evaluations(reading, reading_context, info, dora, param, a, b, b_is_a, counted);
}

// Highest points, then highest han, the earliest among full ties.
int best_record(const DecompositionList& list, int point_at, int han_at) {
    int best = 0;
    for (int n = 1; n < list.count; ++n) {
        const DecompositionInfo& x = list.type[n];
        const DecompositionInfo& y = list.type[best];
        if (x[point_at] > y[point_at] || (x[point_at] == y[point_at] && x[han_at] > y[han_at])) best = n;
    }
    return best;
}

// The scored items of the chosen record, ascending from element WR_ITEMS on.
void list_items(WinResult& point, const DecompositionList& list, int best, const Haipai& h, const DoraTallies& dora,
                const Evaluation& a) {
    const Decomposition ha3 = list.ha2[best];
    const std::int32_t kind1 = list.type[best][DI_KIND1];
    ScoreSheet sheet{};
    if (is_thirteen(kind1)) {
        sheet[ITEM_THIRTEEN_ORPHANS] = kind1 == KIND_THIRTEEN_WAIT13 ? 2 : 1;
    } else {
        ScoreContext c;
        score_reading_once(sheet, c, reading_args(ha3, kind1, h), a.from_wind, a.reach_turn, dora);
    }
    int e = WR_ITEMS;
    for (int k = ITEM_FIRST; k <= ITEM_LAST; ++k)
        if (sheet[k] != 0) point[e++] = k;
}

// What scoring a call's records needs besides the records and the last tile: the two evaluations
// of the mode and the dora tallies.
struct Scoring {
    Evaluation a;
    Evaluation b;
    bool b_is_a;
    bool known_mode;  // outside the five modes nothing is scored: the records keep 0 points and 0 han
    bool test_only;
    DoraTallies tallies;
};

void prepare_scoring(Scoring& s, const Haipai& haipai, const DoraList& dora, const EngineParam& param) {
    s.a = Evaluation{};
    s.b = Evaluation{};
    s.b_is_a = false;
    s.known_mode = read_mode(param[EP_SCORE_MODE], haipai, s.a, s.b, s.b_is_a);
    s.test_only = haipai[HP_ENGINE_BYTE] == WIN_TEST_ONLY;
    // Both dora groups once for every reading of the call.
    if (s.known_mode && !s.test_only)
        tally_dora_groups(s.tallies, dora, haipai[HP_DORA_EXTRA], s.a.reach_turn != 0 || s.b.reach_turn != 0);
}

// Points and han of every record, with the last tile of `haipai`.
void score_records(DecompositionList& list, const Haipai& haipai, const Scoring& s, const EngineParam& param) {
    for (int n = 0; n < list.count; ++n) {
        DecompositionInfo& info = list.type[n];
        if (!s.known_mode) continue;
        if (is_thirteen(info[DI_KIND1]))
            set_thirteen_values(info, haipai);
        else if (!s.test_only)
            score_record(list.ha2[n], info, haipai, s.tallies, param, s.a, s.b, s.b_is_a);
    }
}

// Everything of a reading's wait on one last tile that its evaluations read: two last tiles with
// the same wait give the same points and han. A winning tile in a concealed sequence leaves the
// triplet adjustment and the pair wait unread: the key holds them as 0 and false then.
struct WaitKey {
    int shape_fu;
    int triplet_adjustment;
    bool pinfu_shape;
    bool win_in_sequence;
    bool pair_win;
    bool nine_gates_double;
};

bool same_wait(const WaitKey& x, const WaitKey& y) {
    return x.shape_fu == y.shape_fu && x.triplet_adjustment == y.triplet_adjustment &&
           x.pinfu_shape == y.pinfu_shape && x.win_in_sequence == y.win_in_sequence && x.pair_win == y.pair_win &&
           x.nine_gates_double == y.nine_gates_double;
}

WaitKey wait_key(const ScoreContext& c) {
    return {c.shape_fu,
            c.win_in_sequence ? 0 : c.triplet_adjustment,
            c.pinfu_shape,
            c.win_in_sequence,
            !c.win_in_sequence && wins_on_pair(c),
            wins_nine_gates_double(c)};
}

// Waits of one record already scored, with the values they gave.
constexpr int WAITS_KEPT = 8;
struct ScoredWait {
    WaitKey key;
    std::int32_t point_a;
    std::int32_t han_a;
    std::int32_t point_b;
    std::int32_t han_b;
};

// The part of a record's scoring that is the same for every last tile: the reading without its
// wait, the reading's dora counts once they are asked, and the waits scored so far.
struct RecordBase {
    ScoreSheet sheet;
    ScoreContext c;
    ReadingDora counted;
    int waits;
    ScoredWait wait[WAITS_KEPT];
};

// Scores the base part of every record (none of them thirteen orphans) once for all last tiles.
void score_record_bases(RecordBase* bases, const DecompositionList& list, const Haipai& haipai) {
    for (int n = 0; n < list.count; ++n) {
        score_reading_base(bases[n].sheet, bases[n].c, reading_args(list.ha2[n], list.type[n][DI_KIND1], haipai));
        bases[n].counted = ReadingDora{};
        bases[n].waits = 0;
    }
}

// The values of a wait already scored on the record, if any.
bool take_scored_wait(const RecordBase& base, const WaitKey& key, DecompositionInfo& info) {
    for (int i = 0; i < base.waits; ++i) {
        const ScoredWait& w = base.wait[i];
        if (!same_wait(w.key, key)) continue;
        info[DI_POINT_A] = w.point_a;
        info[DI_HAN_A] = w.han_a;
        info[DI_POINT_B] = w.point_b;
        info[DI_HAN_B] = w.han_b;
        return true;
    }
    return false;
}

void keep_scored_wait(RecordBase& base, const WaitKey& key, const DecompositionInfo& info) {
    if (base.waits == WAITS_KEPT) return;
    base.wait[base.waits++] = {key, info[DI_POINT_A], info[DI_HAN_A], info[DI_POINT_B], info[DI_HAN_B]};
}

// score_records for the last tile `last` from the bases of the records: each record's wait is
// scored, and evaluated unless the record met the same wait before.
void score_records_from_bases(DecompositionList& list, RecordBase* bases, std::int8_t last, const Scoring& s,
                              const EngineParam& param) {
    for (int n = 0; n < list.count; ++n) {
        RecordBase& base = bases[n];
        DecompositionInfo& info = list.type[n];
        score_wait_fu(base.c, last);  // rewrites every wait value of the base context
        const WaitKey key = wait_key(base.c);
        if (take_scored_wait(base, key, info)) continue;
        ScoreContext reading_context = base.c;
        ScoreSheet reading = base.sheet;
        score_wait_items(reading, reading_context);
        score_evaluations(reading, reading_context, info, s.tallies, param, s.a, s.b, s.b_is_a, base.counted);
        keep_scored_wait(base, key, info);
    }
}

// The record whose values the result reports: the best of evaluation B for an actual ron, else of A.
int chosen_record(const Haipai& haipai, const EngineParam& param, int best_a, int best_b) {
    const bool actual = param[EP_SCORE_MODE] == SCORE_MODE_ACTUAL;
    const bool ron = haipai[HP_FROM_WIND] != haipai[HP_OWN_WIND];
    return actual && ron ? best_b : best_a;
}

bool has_thirteen_record(const DecompositionList& list) {
    for (int n = 0; n < list.count; ++n)
        if (is_thirteen(list.type[n][DI_KIND1])) return true;
    return false;
}

}  // namespace

void eval_win_lasts(WinValue* values, const Haipai& haipai, const std::int8_t* lasts, int n, const DoraList& dora,
                    const EngineParam& param) {
    DecompositionList list;
    find_decompositions(haipai, list);
    if (list.count == 0) {
        for (int k = 0; k < n; ++k) values[k] = WinValue{0, 0, 0};
        return;
    }
    if (has_thirteen_record(list)) {  // its kind depends on the last tile: one whole test per tile
        Haipai h = haipai;
        for (int k = 0; k < n; ++k) {
            h[HP_LAST_HAI] = lasts[k];
            WinResult point{};
            eval_win(point, h, dora, param);
            values[k] = WinValue{point[WR_POINT_A], point[WR_POINT_B], point[WR_HAN_B]};
        }
        return;
    }
    Scoring s;
    prepare_scoring(s, haipai, dora, param);
    // Outside the five modes or for the test alone the records keep the values the search gave.
    const bool scored = s.known_mode && !s.test_only;
    RecordBase bases[DECOMP_MAX];
    if (scored) score_record_bases(bases, list, haipai);
    for (int k = 0; k < n; ++k) {
        if (scored) score_records_from_bases(list, bases, lasts[k], s, param);
        const int best_a = best_record(list, DI_POINT_A, DI_HAN_A);
        const int best_b = best_record(list, DI_POINT_B, DI_HAN_B);
        const DecompositionInfo& chosen = list.type[chosen_record(haipai, param, best_a, best_b)];
        values[k] = WinValue{chosen[DI_POINT_A], list.type[best_b][DI_POINT_B], list.type[best_b][DI_HAN_B]};
    }
}

WinResult& eval_win(WinResult& point, const Haipai& haipai, const DoraList& dora, const EngineParam& param) {
    DecompositionList list;
    find_decompositions(haipai, list);
    if (list.count == 0) {
        for (int i = 1; i <= WR_CLEARED_NOT_COMPLETE; ++i) point[i] = 0;
        return point;
    }

    Scoring s;
    prepare_scoring(s, haipai, dora, param);
    score_records(list, haipai, s, param);

    for (int i = 1; i <= WR_CLEARED_COMPLETE; ++i) point[i] = 0;
    const int best_a = best_record(list, DI_POINT_A, DI_HAN_A);
    const int best_b = best_record(list, DI_POINT_B, DI_HAN_B);
    const DecompositionInfo& chosen = list.type[chosen_record(haipai, param, best_a, best_b)];
    point[WR_COMPLETE] = chosen[DI_PAIRPOS];
    point[WR_KIND1] = chosen[DI_KIND1];
    point[WR_KIND2] = chosen[DI_KIND2];
    point[WR_POINT_A] = chosen[DI_POINT_A];
    point[WR_HAN_A] = chosen[DI_HAN_A];
    point[WR_POINT_B] = list.type[best_b][DI_POINT_B];
    point[WR_HAN_B] = list.type[best_b][DI_HAN_B];

    if (param[EP_SCORE_MODE] == SCORE_MODE_ACTUAL && !s.test_only) list_items(point, list, best_a, haipai, s.tallies, s.a);
    if (point[WR_COMPLETE] == 0) point[WR_COMPLETE] = 1;
    return point;
}
