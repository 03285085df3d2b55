// Fallback discard picker: shape rules of thumb, flush aim and dora, lowest priority wins.
#include "engine/choose_sute_prio.h"

#include "engine/tile.h"

namespace {

// Tile classes of the shape rules.
enum class Cls { OTHER_HONOUR, VALUE_HONOUR, DIGIT_1_9, DIGIT_2_8, DIGIT_3_7, DIGIT_4_6 };
// Shape tests: Single and Pair for honours; Alone, Gap g and Edge g, c for suit tiles.
enum class Shape { SINGLE, PAIR, ALONE, GAP, EDGE };

struct ShapeRule {
    std::int32_t value;
    Cls cls;
    Shape shape;
    int g;  // Gap: steps to the partner; Edge: steps from the terminal to its partner
    int c;  // Edge: bound on the tile behind the partner
};

// Lower values are discarded sooner. Several rules may add to one slot.
constexpr ShapeRule SHAPE_RULES[] = {
    // value, tile class, test, gap or edge steps, edge bound; the shapes it covers
    {1, Cls::OTHER_HONOUR, Shape::SINGLE, 0, 0},  // a lone guest wind or dragon
    {2, Cls::DIGIT_1_9, Shape::ALONE, 0, 0},      // a lone terminal
    {3, Cls::DIGIT_1_9, Shape::GAP, 8, 0},        // 1 with 9; 9 with 1
    {4, Cls::DIGIT_1_9, Shape::GAP, 7, 0},        // 1 with 8; 9 with 2
    {5, Cls::DIGIT_1_9, Shape::GAP, 6, 0},        // 1 with 7; 9 with 3
    {6, Cls::DIGIT_2_8, Shape::ALONE, 0, 0},      // a lone 2 or 8
    {7, Cls::DIGIT_1_9, Shape::GAP, 5, 0},        // 1 with 6; 9 with 4
    {8, Cls::DIGIT_2_8, Shape::GAP, 7, 0},        // 2 with 9; 8 with 1
    {9, Cls::VALUE_HONOUR, Shape::SINGLE, 0, 0},  // a lone own wind, source wind or dragon
    {10, Cls::DIGIT_1_9, Shape::GAP, 4, 0},       // 1 with 5; 9 with 5
    {11, Cls::DIGIT_2_8, Shape::GAP, 6, 0},       // 2 with 8; 8 with 2
    {12, Cls::DIGIT_2_8, Shape::GAP, 5, 0},       // 2 with 7; 8 with 3
    {13, Cls::DIGIT_1_9, Shape::GAP, 3, 0},       // 1 with 4; 9 with 6
    {14, Cls::OTHER_HONOUR, Shape::PAIR, 0, 0},   // exactly two of a guest wind or dragon
    {15, Cls::DIGIT_3_7, Shape::ALONE, 0, 0},     // a lone 3 or 7
    {15, Cls::DIGIT_3_7, Shape::GAP, 6, 0},       // 3 with 9; 7 with 1
    {16, Cls::DIGIT_1_9, Shape::EDGE, 1, 2},      // 1 with 2; 9 with 8
    {17, Cls::DIGIT_1_9, Shape::EDGE, 2, 4},      // 1 with 3; 9 with 7
    {18, Cls::DIGIT_2_8, Shape::GAP, 4, 0},       // 2 with 6; 8 with 4
    {19, Cls::DIGIT_3_7, Shape::GAP, 5, 0},       // 3 with 8; 7 with 2
    {20, Cls::DIGIT_2_8, Shape::GAP, 3, 0},       // 2 with 5; 8 with 5
    {21, Cls::DIGIT_3_7, Shape::GAP, 4, 0},       // 3 with 7; 7 with 3
    {22, Cls::DIGIT_4_6, Shape::ALONE, 0, 0},     // a lone 4 or 6
    {23, Cls::DIGIT_3_7, Shape::GAP, 3, 0},       // 3 with 6; 7 with 4
    {24, Cls::DIGIT_2_8, Shape::GAP, 2, 0},       // 2 with 4; 8 with 6
};

constexpr int GROUPS = 5;  // col entries 1..3 the suits, 4 the honours
constexpr int HONOUR_GROUP = 4;
constexpr int DORA_READ_LAST = 10;

enum class Aim { NONE, HALF_FLUSH, FULL_FLUSH };

int digit_of(int x) { return ((x % 10) + 10) % 10; }
int suit_of(int x) { return x - digit_of(x); }
bool is_suit(int x) { return x < WIND_CODE_BASE; }
bool is_honour(int x) { return x > WIND_CODE_BASE; }

// Group of a byte for the counts: 1..3 for the suits, 4 for honours, 0 for none.
int group_of(int b) {
    if (b >= 11 && b <= 19) return 1;
    if (b >= 21 && b <= 29) return 2;
    if (b >= 31 && b <= 39) return 3;
    if (b > WIND_CODE_BASE) return HONOUR_GROUP;
    return 0;
}

// One slot and its neighbours as the record holds them (bytes outside 1..n included).
struct Around {
    int i, n;
    int t, p, nx, p2, n2;  // tile, bytes i-1, i+1, i-2, i+2
    int own_wind, from_wind;
};

int byte_at(const Haipai& h, int k) { return k >= 0 && k < HAIPAI_SIZE ? h[k] : 0; }

bool in_class(const Around& a, Cls cls) {
    const int t = a.t;
    const int d = digit_of(t);
    switch (cls) {
        case Cls::OTHER_HONOUR:
            return is_honour(t) && t != WIND_CODE_BASE + a.own_wind && t != WIND_CODE_BASE + a.from_wind;
        case Cls::VALUE_HONOUR:
            return is_honour(t) && (t == WIND_CODE_BASE + a.own_wind || t == WIND_CODE_BASE + a.from_wind || t > 44);
        case Cls::DIGIT_1_9:
            return is_suit(t) && (d == 1 || d == 9);
        case Cls::DIGIT_2_8:
            return is_suit(t) && (d == 2 || d == 8);
        case Cls::DIGIT_3_7:
            return is_suit(t) && (d == 3 || d == 7);
        case Cls::DIGIT_4_6:
            return is_suit(t) && (d == 4 || d == 6);
    }
    return false;
}

bool test_single(const Around& a) { return (a.i == 1 || a.p != a.t) && (a.i == a.n || a.nx != a.t); }

bool test_pair(const Around& a) {
    if (a.i == 1) return a.nx == a.t && a.n2 != a.t;
    if (a.i == a.n) return a.p == a.t && a.p2 != a.t;
    return (a.nx == a.t && a.n2 != a.t && a.p != a.t) || (a.p == a.t && a.p2 != a.t && a.nx != a.t);
}

bool test_alone(const Around& a) {
    const int s = suit_of(a.t);
    const bool first = a.i == 1;
    const bool last = a.i == a.n;
    switch (digit_of(a.t)) {
        case 1:
            return (last || suit_of(a.nx) != s) && (first || a.p != a.t);
        case 9:
            return (first || suit_of(a.p) != s) && (last || a.nx != a.t);
        default:
            return (last || suit_of(a.nx) != s) && (first || suit_of(a.p) != s);
    }
}

// The next tile of the suit lies g steps away (above for 1..3, below for 7..9).
bool test_gap(const Around& a, int g) {
    const int t = a.t;
    const int d = digit_of(t);
    if (d <= 3) {
        if (a.i >= a.n || a.nx != t + g) return false;
        if (a.i == 1) return true;
        if (d == 1) return a.p != t;
        if (d == 2) return a.p != t && a.p != t - 1;
        return a.p < suit_of(t);
    }
    if (a.i <= 1 || a.p != t - g) return false;
    if (a.i == a.n) return true;
    if (d == 9) return a.nx != t;
    if (d == 8) return a.nx != t && a.nx != t + 1;
    return suit_of(a.nx) > suit_of(t);
}

// A terminal with a partner g steps inside; answers how many of its branches pass
// (two at once only with four melds, where both name the same slot).
int count_edge(const Around& a, int g, int c) {
    const int t = a.t;
    const int i = a.i;
    const int n = a.n;
    int passes = 0;
    if (digit_of(t) == 1) {
        if (i == 1 && a.nx == t + g && a.n2 > t + c) ++passes;
        if (i == n - 1 && a.nx == t + g && a.p < t) ++passes;
        if (i > 1 && i < n - 1 && a.nx == t + g && a.n2 > t + c && a.p < t) ++passes;
    } else {
        if (i == n && a.p == t - g && a.p2 < t - c) ++passes;
        if (i == 2 && a.p == t - g && a.nx > t) ++passes;
        if (i > 2 && i < n && a.p == t - g && a.p2 < t - c && a.nx > t) ++passes;
    }
    return passes;
}

int count_rule(const Around& a, const ShapeRule& r) {
    if (!in_class(a, r.cls)) return 0;
    switch (r.shape) {
        case Shape::SINGLE:
            return test_single(a) ? 1 : 0;
        case Shape::PAIR:
            return test_pair(a) ? 1 : 0;
        case Shape::ALONE:
            return test_alone(a) ? 1 : 0;
        case Shape::GAP:
            return test_gap(a, r.g) ? 1 : 0;
        case Shape::EDGE:
            return count_edge(a, r.g, r.c);
    }
    return 0;
}

// Bonus of one dora entry D for tile t: the tile itself, and suit tiles up to three
// steps away inside the dora's suit.
std::int32_t dora_bonus(int t, int dora) {
    if (t == dora) return 20;
    if (!is_suit(t)) return 0;
    const int d = digit_of(t);
    if (t == dora + 1 && d > 1) return 16;
    if (t == dora + 2 && d > 2) return 12;
    if (t == dora + 3 && d > 3) return 10;
    if (t == dora - 1 && d < 9) return 16;
    if (t == dora - 2 && d < 8) return 12;
    if (t == dora - 3 && d < 7) return 10;
    return 0;
}

int concealed_slots(const Haipai& h) {
    const int n = 14 - 3 * h[HP_MELD_COUNT];
    return n < 0 ? 0 : n > HP_TILE_SLOTS ? HP_TILE_SLOTS : n;
}

}  // namespace

void calc_sute_prio(SutePrio& prio, const Haipai& haipai, const DoraList& dora) {
    for (int i = 0; i < SUTE_PRIO_SIZE; ++i) prio[i] = PRIO_KEEP;

    // Group counts over the concealed tiles and the meld triples; a meld's type byte
    // adds two more to the group of its tile, so every meld counts three.
    int col[GROUPS] = {};
    for (int k = 1; k <= HP_TILE_SLOTS; ++k) {
        const int b = haipai[k];
        if (b >= 1 && b <= 9) {
            col[group_of(haipai[k - 1])] += 2;
        } else {
            col[group_of(b)] += 1;
        }
    }
    col[0] = 0;  // bytes of no group

    // Majority suit (the lower suit on a tie) and the flush aim on it.
    int major = 0;
    int best = 0;
    for (int s = 1; s <= 3; ++s) {
        if (col[s] > best) {
            major = s;
            best = col[s];
        }
    }
    Aim aim = Aim::NONE;
    if (major != 0) {
        if (col[major] >= 9) {
            aim = Aim::FULL_FLUSH;
        } else if (col[major] + col[HONOUR_GROUP] >= 10) {
            aim = Aim::HALF_FLUSH;
        }
    }

    int entries = haipai[HP_DORA_EXTRA] + 1;
    if (entries > DORA_READ_LAST) entries = DORA_READ_LAST;

    const int n = concealed_slots(haipai);
    for (int i = 1; i <= n; ++i) {
        Around a{};
        a.i = i;
        a.n = n;
        a.t = haipai[i];
        a.p = byte_at(haipai, i - 1);
        a.nx = byte_at(haipai, i + 1);
        a.p2 = byte_at(haipai, i - 2);
        a.n2 = byte_at(haipai, i + 2);
        a.own_wind = haipai[HP_OWN_WIND];
        a.from_wind = haipai[HP_FROM_WIND];

        std::int32_t v = PRIO_KEEP;
        for (const ShapeRule& r : SHAPE_RULES) v += r.value * count_rule(a, r);
        if (v == PRIO_KEEP) continue;  // kept tiles get no adjustment

        const bool of_major = major != 0 && is_suit(a.t) && group_of(a.t) == major;
        if (aim == Aim::HALF_FLUSH && of_major) v += 15;
        if (aim == Aim::HALF_FLUSH && is_honour(a.t)) v += 10;
        if (aim == Aim::FULL_FLUSH && of_major) v += 22;
        for (int k = DORA_FIRST; k <= entries; ++k) v += dora_bonus(a.t, pass_dora_hai(dora[k]));
        prio[i] = v;
    }
}

std::int8_t choose_sute_prio(const Haipai& haipai, const DoraList& dora) {
    SutePrio prio;
    calc_sute_prio(prio, haipai, dora);
    std::int32_t lowest = PRIO_LIMIT;
    int chosen = 0;
    for (int i = 1; i <= concealed_slots(haipai); ++i) {
        if (prio[i] != PRIO_KEEP && prio[i] < lowest) {
            lowest = prio[i];
            chosen = i;
        }
    }
    return chosen == 0 ? HAI_NONE : haipai[chosen];
}
