// Scoring items that need no fu gate: flushes, closed items, pinfu, simples, special codes, terminal
// family, seven pairs, double sequences, value honours and straights.
#include "engine/score_internal.h"

namespace {

// Turns one reading of a hand, held in a ScoreContext, into entries on the score sheet through
// add_item, which most scorers call once per item found. The four functions at the end are the
// entry points; the helpers before them look at set_tile, set_sequence and the raw tile slots. The
// score slots are also state for later steps: the all green, nine gates and wind checks read the
// flush slots, and the dragon check reads the value honours slot. These items must therefore be
// scored before score_pattern_items and score_reading_gated_items run.
constexpr int SUIT_NONE = 0;
constexpr int HAN_SINGLE = 1;

// Han of a two-valued item: the closed value, one less when the hand is open.
std::int32_t closed_or_open(const ScoreContext& c, std::int32_t closed) { return c.open ? closed - 1 : closed; }

// A suited code holds its suit in the tens and its digit in the units: 35 is the 5 of suit 3.
bool is_suit(int t) { return t < WIND_CODE_BASE; }
int digit(int t) { return t % 10; }

// First tile of every set and of the pair (of every pair for seven pairs).
int first_tiles(const ScoreContext& c, int (&tiles)[PAIR_COUNT]) {
    const Decomposition& d = *c.d;
    if (c.seven_pairs) {
        for (int p = 0; p < PAIR_COUNT; ++p) tiles[p] = d[2 * p + 1];
        return PAIR_COUNT;
    }
    // One tile per set is enough to judge suits, because a set never crosses from one suit to
    // another.
    for (int k = 0; k < SET_COUNT; ++k) tiles[k] = c.set_tile[k];
    tiles[SET_COUNT] = d[DC_PAIR];
    return SET_COUNT + 1;
}

void score_flush(ScoreSheet& sheet, ScoreContext& c) {
    int tiles[PAIR_COUNT];
    const int n = first_tiles(c, tiles);
    int suit = SUIT_NONE;
    bool mixed = false;
    bool honour = false;
    for (int i = 0; i < n; ++i) {
        if (!is_suit(tiles[i])) {
            honour = true;
            continue;
        }
        // Suited tiles give 1 to 3 here, so a real suit never equals SUIT_NONE.
        const int s = tiles[i] / 10;
        if (suit == SUIT_NONE)
            suit = s;
        else if (s != suit)
            mixed = true;
    }
    // No suit seen means that every tile was an honour. First tiles 11, 14, 17, 41 and pair 19
    // leave suit 1 with honour set: a half flush, 3 han closed or 2 open.
    if (suit == SUIT_NONE)
        add_item(sheet, c, ITEM_ALL_HONOURS, 1, HAN_LIMIT);
    else if (mixed)
        return;
    else if (honour)
        add_item(sheet, c, ITEM_HALF_FLUSH, 1, closed_or_open(c, 3));
    else
        add_item(sheet, c, ITEM_FULL_FLUSH, 1, closed_or_open(c, 6));
}

// The closed items of one evaluation.
void score_closed(ScoreSheet& sheet, ScoreContext& c) {
    if (c.open) return;
    if (c.reach_turn != 0) add_item(sheet, c, ITEM_REACH, 1, HAN_SINGLE);
    // The sign and the size of reach_turn are separate facts: 1 or -1 marks the double form, and a
    // negative value adds ippatsu. So -1 yields 1 + 1 + 1 = 3 han, with the plain reach slot
    // cleared.
    if (c.reach_turn == 1 || c.reach_turn == -1) {
        add_item(sheet, c, ITEM_DOUBLE_REACH, 1, HAN_SINGLE);
        sheet[ITEM_REACH] = 0;  // its han stays: two in all
    }
    if (c.reach_turn < 0) add_item(sheet, c, ITEM_IPPATSU, 1, HAN_SINGLE);
    if (c.self_draw) add_item(sheet, c, ITEM_TUMO, 1, HAN_SINGLE);
}

bool all_simples(const ScoreContext& c) {
    const Decomposition& d = *c.d;
    if (c.seven_pairs) {
        for (int p = 0; p < PAIR_COUNT; ++p)
            if (!is_simple(d[2 * p + 1])) return false;
        return true;
    }
    for (int k = 0; k < SET_COUNT; ++k) {
        if (!is_simple(c.set_tile[k])) return false;
        // The last tile needs its own test: 17-18-19 starts on a simple tile but ends on a
        // terminal.
        if (c.set_sequence[k] && !is_simple(c.set_tile[k] + 2)) return false;
    }
    return is_simple(d[DC_PAIR]);
}

// Special codes 1..4; the first-turn code 5 counts only on a self-draw (score_first_turn).
void score_special(ScoreSheet& sheet, ScoreContext& c) {
    // Codes map onto consecutive slots, code 3 to ITEM_SPECIAL_1 + 2, so those four slots must
    // stay adjacent and in code order.
    if (c.special_win >= 1 && c.special_win <= 4) add_item(sheet, c, ITEM_SPECIAL_1 + c.special_win - 1, 1, HAN_SINGLE);
}

void score_first_turn(ScoreSheet& sheet, ScoreContext& c) {
    if (c.special_win == SPECIAL_FIRST_TURN && c.self_draw) add_item(sheet, c, ITEM_FIRST_TURN, 1, HAN_LIMIT);
}

void score_terminals(ScoreSheet& sheet, ScoreContext& c) {
    const Decomposition& d = *c.d;
    if (c.seven_pairs) {
        for (int p = 0; p < PAIR_COUNT; ++p)
            if (is_simple(d[2 * p + 1])) return;
        add_item(sheet, c, ITEM_TERMINALS_HONOURS, 1, 2);
        return;
    }
    bool outside = true;            // every set and the pair hold a terminal or honour
    bool terminal_triplets = true;  // no sequence, every set and the pair of terminals or honours
    bool honour = false;
    for (int k = 0; k < SET_COUNT; ++k) {
        const int t = c.set_tile[k];
        if (c.set_sequence[k]) {
            terminal_triplets = false;
            // Only 1-2-3 and 7-8-9 pass: first digit 7 gives 9 at t + 2, while 4 gives 6 and
            // fails.
            if (digit(t) != 1 && digit(t + 2) != 9) outside = false;
        } else {
            if (is_simple(t)) outside = terminal_triplets = false;
            if (is_honour(t)) honour = true;
        }
    }
    const int pair = d[DC_PAIR];
    if (is_simple(pair)) outside = terminal_triplets = false;
    if (is_honour(pair)) honour = true;

    // terminal_triplets implies outside, so the triplet cases must be tested first or such a hand
    // would score as an outside hand.
    if (terminal_triplets && !honour)
        add_item(sheet, c, ITEM_ALL_TERMINALS, 1, HAN_LIMIT);
    else if (terminal_triplets)
        add_item(sheet, c, ITEM_TERMINALS_HONOURS, 1, 2);
    else if (outside && !honour)
        add_item(sheet, c, ITEM_PURE_OUTSIDE, 1, closed_or_open(c, 3));
    else if (outside)
        add_item(sheet, c, ITEM_OUTSIDE, 1, closed_or_open(c, 2));
}

// Identical concealed sequences sit next to each other in the reading.
void score_double_sequences(ScoreSheet& sheet, ScoreContext& c) {
    if (c.open) return;
    const Decomposition& d = *c.d;
    // Melds occupy the first sets, so the search starts behind them; a closed hand can still have
    // closed kans there. It stops one short because set k is compared with set k + 1.
    for (int k = c.meld_count; k < SET_COUNT - 1; ++k) {
        const int a = 3 * k + 1;
        // The second tile is compared too, since a triplet 11-11-11 and a sequence 11-12-13 share
        // their first tile.
        if (d[a] != d[a + 3] || d[a + 1] != d[a + 4]) continue;
        add_item(sheet, c, ITEM_DOUBLE_SEQUENCE, 1, HAN_SINGLE);
        // Sets 2 and 3 start at slots 7 and 10. Two double sequences need all four sets, so only a
        // match at set 0 can lead here.
        if (k == 0 && d[7] == d[10] && d[8] == d[11]) {
            add_item(sheet, c, ITEM_TWO_DOUBLE_SEQUENCES, 1, 2);
            sheet[ITEM_DOUBLE_SEQUENCE] = 0;  // its han stays: three in all
        }
        // Stopping at the first match keeps three identical sequences at one double sequence.
        return;
    }
}

void score_value_honours(ScoreSheet& sheet, ScoreContext& c) {
    const int seat = WIND_CODE_BASE + c.own_wind;
    const int round = WIND_CODE_BASE + c.round_wind;
    std::int32_t count = 0;
    for (int k = 0; k < SET_COUNT; ++k) {
        const int t = c.set_tile[k];
        if (!is_honour(t)) continue;
        if (is_dragon(t) || t == seat) ++count;
        // A separate test, not an else: a triplet of a wind that is both seat and round counts
        // twice. With a dragon triplet beside it the count is 3, which is both the slot value and
        // the han.
        if (t == round) ++count;
    }
    if (count > 0) add_item(sheet, c, ITEM_VALUE_HONOURS, count, count);
}

bool holds(const int* list, int n, int t) {
    for (int i = 0; i < n; ++i)
        if (list[i] == t) return true;
    return false;
}

// Both straights over the first tiles of all sequences, concealed ones and chi melds alike.
void score_straights(ScoreSheet& sheet, ScoreContext& c) {
    int s[SET_COUNT];
    int n = 0;
    for (int k = 0; k < SET_COUNT; ++k)
        if (c.set_sequence[k]) s[n++] = c.set_tile[k];

    bool three_colour = false;
    for (int i = 0; i < n; ++i) {
        const int t = s[i];
        // Only the first suit is tried as the start, since a match needs one sequence there: 12
        // looks for 22 and 32.
        if (t > 10 && t < 20 && holds(s, n, t + 10) && holds(s, n, t + 20)) three_colour = true;
    }
    bool straight = false;
    // For base 20 the sequences must start at 21, 24 and 27. This and the three-colour form would
    // need five sequences together, so four sets never give both.
    for (int base = 10; base <= 30; base += 10)
        if (holds(s, n, base + 1) && holds(s, n, base + 4) && holds(s, n, base + 7)) straight = true;

    if (three_colour) add_item(sheet, c, ITEM_THREE_COLOUR_STRAIGHT, 1, closed_or_open(c, 2));
    if (straight) add_item(sheet, c, ITEM_STRAIGHT, 1, closed_or_open(c, 2));
}

}  // namespace

void score_common_items(ScoreSheet& sheet, ScoreContext& c) {
    score_flush(sheet, c);
    const bool simples = all_simples(c);
    if (simples) add_item(sheet, c, ITEM_ALL_SIMPLES, 1, HAN_SINGLE);
    score_special(sheet, c);
    if (!simples) score_terminals(sheet, c);
    if (c.seven_pairs) add_item(sheet, c, ITEM_SEVEN_PAIRS, 1, HAN_SINGLE);
}

void score_pinfu(ScoreSheet& sheet, ScoreContext& c) {
    if (c.open) return;
    // The meld count is checked besides the open flag because a closed kan leaves the hand closed
    // but is still a meld.
    if (!c.seven_pairs && c.pinfu_shape && c.meld_count == 0) add_item(sheet, c, ITEM_PINFU, 1, HAN_SINGLE);
}

// These items depend on how the hand was won (reach, self-draw, special code) and not on how its
// tiles are split into sets.
void score_evaluation_items(ScoreSheet& sheet, ScoreContext& c) {
    score_closed(sheet, c);
    score_first_turn(sheet, c);
}

void score_set_items(ScoreSheet& sheet, ScoreContext& c) {
    score_double_sequences(sheet, c);
    score_value_honours(sheet, c);
    score_straights(sheet, c);
}
