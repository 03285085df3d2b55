// Fu of a four-sets-and-a-pair reading, with the wait analysis that pinfu and the gated items use.
#include "engine/score_internal.h"

namespace {

constexpr int FU_TRIPLET_SIMPLE = 4;  // concealed triplet; a terminal or honour doubles it
constexpr int FU_PON_SIMPLE = 2;
constexpr int FU_OPEN_KAN_SIMPLE = 8;
constexpr int FU_CLOSED_KAN_SIMPLE = 16;
constexpr int FU_VALUE_PAIR = 2;
constexpr int FU_BAD_WAIT = 2;
constexpr int FU_SELF_DRAW = 2;
constexpr int FU_CLOSED_RON = 10;

// Doubles the value of a set of terminals or honours.
int set_fu(int simple_value, int tile) { return is_simple(tile) ? simple_value : 2 * simple_value; }

}  // namespace

int count_set_fu(ScoreContext& c) {
    const Decomposition& d = *c.d;
    int fu = FU_BASE;
    c.open = false;

    for (int k = c.meld_count; k < SET_COUNT; ++k)
        if (!c.set_sequence[k]) fu += set_fu(FU_TRIPLET_SIMPLE, c.set_tile[k]);

    for (int k = 0; k < c.meld_count && k < SET_COUNT; ++k) {
        const int t = c.set_tile[k];
        switch (c.set_meld[k]) {
            case MELD_CHI:
                c.open = true;
                break;
            case MELD_PON:
                c.open = true;
                fu += set_fu(FU_PON_SIMPLE, t);
                break;
            case MELD_OPEN_KAN:
                c.open = true;
                fu += set_fu(FU_OPEN_KAN_SIMPLE, t);
                break;
            case MELD_CLOSED_KAN:
                fu += set_fu(FU_CLOSED_KAN_SIMPLE, t);
                break;
            default:
                break;
        }
    }

    const int pair = d[DC_PAIR];
    const int seat = WIND_CODE_BASE + c.own_wind;
    const int round = WIND_CODE_BASE + c.round_wind;
    if (is_dragon(pair) || pair == seat || pair == round) fu += FU_VALUE_PAIR;
    if (pair == seat && pair == round) fu += FU_VALUE_PAIR;
    return fu;
}

int count_wait_fu(ScoreContext& c) {
    const int last = c.last_hai;
    int fu = c.set_fu;
    int adjustment = 0;  // a concealed triplet completed by the winning tile
    bool two_sided = false;
    bool bad_wait = false;

    c.pinfu_shape = false;
    c.win_in_sequence = false;

    for (int k = c.meld_count; k < SET_COUNT; ++k) {
        const int t = c.set_tile[k];
        if (!c.set_sequence[k]) {
            if (t == last) adjustment = set_fu(FU_TRIPLET_SIMPLE, t) / 2;
            continue;
        }
        // Every reading of the winning tile in a sequence counts.
        if (t + 1 == last) {  // closed wait
            c.win_in_sequence = true;
            bad_wait = true;
        }
        if (t == last) {  // two-sided unless the other end is a terminal (edge wait)
            c.win_in_sequence = true;
            if (is_simple(t + 2))
                two_sided = true;
            else
                bad_wait = true;
        }
        if (t + 2 == last) {
            c.win_in_sequence = true;
            if (is_simple(t))
                two_sided = true;
            else
                bad_wait = true;
        }
    }

    if (wins_on_pair(c)) bad_wait = true;  // pair wait

    if (fu == FU_BASE && two_sided)
        c.pinfu_shape = true;
    else if (bad_wait)
        fu += FU_BAD_WAIT;
    c.triplet_adjustment = adjustment;
    return fu;
}

int finish_fu(const ScoreContext& c) {
    int fu = c.shape_fu;
    const int adjustment = c.triplet_adjustment;
    // On a ron a triplet completed by the winning tile counts as an open one.
    if (!c.self_draw && !c.win_in_sequence) fu -= adjustment;
    if (c.self_draw && !c.pinfu_shape) fu += FU_SELF_DRAW;
    if (!c.open && !c.self_draw) fu += FU_CLOSED_RON;
    // Only chi melds leave the fu at 20: such a hand gets exactly 30.
    if (c.pinfu_shape && c.meld_count > 0) fu = FU_OPEN_PINFU;
    return fu;
}
