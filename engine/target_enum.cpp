// Target enumeration: hand tables, the anchor and shape odometers of four sets and a pair, seven pairs.
#include "engine/target_enum.h"

#include <cstring>

#include "engine/tile.h"

namespace {

constexpr int CODE_SPAN = HAI_CODE_MAX - HAI_CODE_MIN + 1;  // codes 11..47
constexpr int HONOUR_MIN = 40;                              // codes above are honours; runs stay below
constexpr int QUAD_BONUS_LIMIT = 38;
constexpr int SUIT_FIVES[3] = {15, 25, 35};
constexpr int NEED_BOUND = 1 + 3 * (BLOCK_MAX - 1);  // largest need of a target: the pair's one, three a block

// Per slot byte: 1 + suit for the 5-tile of a suit, else 0.
struct FiveSuitTable {
    std::uint8_t of[256];
};
constexpr FiveSuitTable make_five_suit_table() {
    FiveSuitTable t{};
    for (int suit = 0; suit < 3; ++suit) t.of[SUIT_FIVES[suit]] = static_cast<std::uint8_t>(1 + suit);
    return t;
}
constexpr FiveSuitTable FIVE_SUIT = make_five_suit_table();

void copy_counts(std::int8_t* dst, const std::int8_t* src) {
    std::memcpy(dst + HAI_CODE_MIN, src + HAI_CODE_MIN, CODE_SPAN);
}

void clear_counts(std::int8_t* table) { std::memset(table + HAI_CODE_MIN, 0, CODE_SPAN); }

int anchor_of(const TargetEnum& e, int block) { return e.haisyu[e.p[block]]; }

// Copies of x the player holds or can still draw.
int obtainable(const TargetEnum& e, int x) { return (4 - (*e.mei)[x]) + e.nokori[x]; }

// First tile of a run of the given shape code around anchor a.
int run_base(int a, int shape) { return a - shape + 1; }

// Block limit and target limit; both read the live reference shanten.
bool over_block_limit(const TargetEnum& e, int r) {
    return r > *e.v.ref_syanten + e.v.slack + 1.0 || r > e.draws + 1 || r > e.max_need + 2.0;
}

bool over_target_limit(const TargetEnum& e, int need) {
    return need > *e.v.ref_syanten + e.v.slack + 1.0 || need > e.draws || need > e.max_need + 1.0;
}

// An attempt of this need is not handed out: it is over the target limit, or it could not lower
// the reference shanten of a caller that only lowers it.
bool need_cut(const TargetEnum& e, int need) {
    return over_target_limit(e, need) || (e.v.lowering_only && !(need - 1 < *e.v.ref_syanten));
}

// Smallest need (0..NEED_BOUND + 1) that need_cut rejects; every larger need is rejected too.
// Worked out again only when the reference shanten has moved since the last time.
int target_need_cap(TargetEnum& e) {
    const double ref = *e.v.ref_syanten;
    if (!e.cap_known || !(ref == e.cap_ref)) {
        int n = 0;
        while (n <= NEED_BOUND && !need_cut(e, n)) ++n;
        e.need_cap = n;
        e.cap_ref = ref;
        e.cap_known = true;
    }
    return e.need_cap;
}

// Shape choice of one block: a triplet by the remaining count, then the runs at the offsets -2, -1
// and 0 around the anchor. At -2 a run missing one tile replaces a triplet missing one; at the later
// offsets only a run missing fewer tiles replaces the shape chosen so far.
void choose_shape(const std::int8_t* left, int a, int c, std::int8_t* pm) {
    int missing, shape = SHAPE_TRIPLET;
    std::int8_t f0 = 0, f1 = 0, f2 = 0;
    if (c >= 3) {
        missing = 0, f0 = f1 = f2 = 1;
    } else if (c == 2) {
        missing = 1, f0 = f1 = 1;
    } else if (c == 1) {
        missing = 2, f0 = 1;
    } else {
        missing = 3;
    }
    if (a < HONOUR_MIN) {
        const int d = a % 10;
        for (int o = -2; o <= 0; ++o) {
            if (d + o < 1 || d + o + 2 > 9) continue;
            const int x = a + o;
            const bool X = left[x] > 0, Y = left[x + 1] > 0, Z = left[x + 2] > 0;
            const int T = o == -2 ? 0 : 1;
            int nm = -1;
            std::int8_t g0 = 0, g1 = 0, g2 = 0;
            if (missing > 0 && X && Y && Z) {
                nm = 0, g0 = g1 = g2 = 1;
            } else if (missing > T && X && Y && !Z) {
                nm = 1, g0 = g1 = 1;
            } else if (missing > T && X && !Y && Z) {
                nm = 1, g0 = g2 = 1;
            } else if (missing > 1 && !X && Y && Z) {
                nm = 1, g1 = g2 = 1;
            } else if (missing > 2 && X && !Y && !Z) {
                nm = 2, g0 = 1;
            } else if (missing > 2 && !X && Y && !Z) {
                nm = 2, g1 = 1;
            } else if (missing > 2 && !X && !Y && Z) {
                nm = 2, g2 = 1;
            }
            if (nm >= 0) {
                missing = nm, shape = 1 - o;
                f0 = g0, f1 = g1, f2 = g2;
            }
        }
    }
    pm[PM_MISSING] = static_cast<std::int8_t>(missing);
    pm[PM_SHAPE] = static_cast<std::int8_t>(shape);
    pm[PM_FLAGS] = f0;
    pm[PM_FLAGS + 1] = f1;
    pm[PM_FLAGS + 2] = f2;
}

// Moves the own copies of the shaped block pm on anchor a: sign -1 takes them from left, +1 puts
// them back.
void shift_shaped_copies(std::int8_t* left, int a, const std::int8_t* pm, int sign) {
    if (pm[PM_SHAPE] == SHAPE_TRIPLET) {
        left[a] = static_cast<std::int8_t>(left[a] + sign * (pm[PM_FLAGS] + pm[PM_FLAGS + 1] + pm[PM_FLAGS + 2]));
    } else {
        const int x = run_base(a, pm[PM_SHAPE]);
        for (int q = 0; q < 3; ++q) left[x + q] = static_cast<std::int8_t>(left[x + q] + sign * pm[PM_FLAGS + q]);
    }
}

// Takes the shaped blocks from position i on back out of shape_left, the latest first.
void unshape_blocks(TargetEnum& e, int i) {
    for (int k = e.shaped; k >= i; --k) shift_shaped_copies(e.shape_left, anchor_of(e, k), e.pmem + 5 * k, +1);
    if (e.shaped >= i) e.shaped = i - 1;
}

// Positions after i of the anchor odometer, refilled from the grown value p[i]: consecutive kinds
// when there are more kinds than blocks; otherwise each kind anchors at most two blocks, and a
// value past the last kind is held there and marks the combination skipped (three blocks on it).
void refill_anchors(TargetEnum& e, int i) {
    static constexpr int REPEAT_STEP[BLOCK_MAX] = {0, 1, 1, 2, 2};
    const int v = e.p[i];
    for (int q = i + 1; q <= e.blocks; ++q) {
        int value;
        if (e.kinds > e.blocks) {
            value = v + (q - i);
        } else {
            value = v + REPEAT_STEP[q - i - 1];
            if (value > e.kinds) value = e.kinds, e.skipped = true;
        }
        e.p[q] = static_cast<std::int8_t>(value);
    }
}

// Anchor odometer step after a combination; sets finished after the last one. A step that cannot
// move any position (only after a prune at block 1 with out-of-range limits) ends the loop too.
void step_anchors(TargetEnum& e) {
    const int n = e.kinds, B = e.blocks, j = e.j;
    const bool last = n >= B ? e.p[1] == n - B + 1 : e.p[1] == n;
    e.skipped = false;
    bool moved = false;
    if (e.p[j] < n - B + j) {
        unshape_blocks(e, j);
        ++e.p[j];
        refill_anchors(e, j);
        moved = true;
    } else {
        for (int i = j - 1; i >= 1; --i) {
            const int top = n > B ? n - B + i : n;
            if (e.p[i] < top) {
                unshape_blocks(e, i);
                ++e.p[i];
                refill_anchors(e, i);
                moved = true;
                break;
            }
        }
    }
    if (last || !moved) e.finished = true;
}

// True when a block of type y on anchor a cannot be formed at all: a triplet needs three obtainable
// copies, a run its three kinds within one suit with at least one obtainable copy each.
bool shape_unobtainable(const TargetEnum& e, int a, int y) {
    if (y == SHAPE_TRIPLET) return obtainable(e, a) < 3;
    const int d = a % 10;
    if (a > HONOUR_MIN) return true;
    if (y == SHAPE_RUN_LOW && d > 7) return true;
    if (y == SHAPE_RUN_MID && (d > 8 || d < 2)) return true;
    if (y == SHAPE_RUN_HIGH && d < 3) return true;
    const int x = run_base(a, y);
    return obtainable(e, x) == 0 || obtainable(e, x + 1) == 0 || obtainable(e, x + 2) == 0;
}

// The impossible and first-shape tables of the whole enumeration: the hand and the visible copies
// do not change while it runs. Every entry is filled, so that any anchor reads what the test gives.
void fill_impossible_shapes(TargetEnum& e) {
    std::memset(e.impossible, 0, sizeof e.impossible);
    for (int a = 0; a < CODE_TABLE_SIZE; ++a)
        for (int y = SHAPE_TRIPLET; y <= SHAPE_RUN_HIGH; ++y)
            if (shape_unobtainable(e, a, y)) e.impossible[a] = static_cast<std::uint8_t>(e.impossible[a] | 1 << y);
    for (int a = 0; a < CODE_TABLE_SIZE; ++a) {
        std::int8_t y = SHAPE_TRIPLET;
        while (y < SHAPE_RUN_HIGH && (e.impossible[a] >> y & 1) != 0) ++y;
        e.first_shape[a] = y;
    }
}

bool shape_impossible(const TargetEnum& e, int a, int y) { return (e.impossible[a] >> y & 1) != 0; }

// Numbers the non-pair blocks into s and starts the shape odometer: its first position at the lowest
// formable shape, as walk_shapes enters every later one.
void start_pair_block(TargetEnum& e) {
    int pos = 0;
    for (int k = 1; k <= e.blocks; ++k) {
        if (k == e.pair_block) {
            e.s[k] = 0;
        } else {
            e.s[k] = static_cast<std::int8_t>(++pos);
            e.pos_anchor[pos] = static_cast<std::int8_t>(anchor_of(e, k));
        }
    }
    if (e.blocks > 1) e.t[1] = e.first_shape[e.pos_anchor[1]];
}

// Takes the blocks at positions formed down to q back out of the counts, the latest first.
void unform_blocks(TargetEnum& e, int q) {
    for (int pos = e.formed; pos >= q; --pos) {
        const FormedBlock& fb = e.formed_block[pos];
        std::int8_t* sy = e.syanten + fb.base;
        std::int8_t* hi = e.hituhai + fb.base;
        sy[0] = fb.syanten[0], sy[1] = fb.syanten[1], sy[2] = fb.syanten[2];
        hi[0] = fb.hituhai[0], hi[1] = fb.hituhai[1], hi[2] = fb.hituhai[2];
    }
    if (e.formed >= q) e.formed = q - 1;
}

void finish_pair_block(TargetEnum& e) {
    if (++e.pair_block > e.blocks) {
        e.pair_block = 0;
        step_anchors(e);
    } else {
        start_pair_block(e);
    }
}

// The counts with the pair block alone: formed entry 0.
void form_pair(TargetEnum& e) {
    clear_counts(e.hituhai);
    copy_counts(e.syanten, e.nokori);
    int need = 0;
    const int pa = anchor_of(e, e.pair_block);
    if (e.nokori[pa] == 1) {
        need = 1;
        e.hituhai[pa] = 1;
        e.syanten[pa] = 0;
    } else if (e.nokori[pa] >= 2) {
        e.syanten[pa] = static_cast<std::int8_t>(e.syanten[pa] - 2);
    }
    e.formed_block[0].need = need;
    e.formed = 0;
}

// Copies a block of type y on anchor a would lack with the unassigned counts sy.
int lack_in(const std::int8_t* sy, int a, int y) {
    if (y == SHAPE_TRIPLET) return sy[a] >= 3 ? 0 : 3 - sy[a];
    const std::int8_t* x = sy + run_base(a, y);
    return (x[0] == 0) + (x[1] == 0) + (x[2] == 0);
}

// Fewest copies a formable block on anchor a could lack with the unassigned counts sy;
// NEED_BOUND + 1 when no shape can be formed on it.
int least_lack_in(const TargetEnum& e, const std::int8_t* sy, int a) {
    int least = NEED_BOUND + 1;
    for (int y = SHAPE_TRIPLET; y <= SHAPE_RUN_HIGH; ++y) {
        if (shape_impossible(e, a, y)) continue;
        const int lack = lack_in(sy, a, y);
        if (lack < least) least = lack;
    }
    return least;
}

// The least lacks of the shape positions from each position on, with the pair alone formed. Forming
// blocks only takes copies away, so a later block lacks at least as many: the sum bounds from below
// what the positions still to be formed add to the need. The pair changes only its own code, so an
// anchor more than two codes from it keeps the least lack it has with the whole hand unassigned.
void fill_rest_lack(TargetEnum& e) {
    const int last = e.blocks - 1;
    const int pa = anchor_of(e, e.pair_block);
    e.rest_lack[last + 1] = 0;
    for (int pos = last; pos >= 1; --pos) {
        const int a = e.pos_anchor[pos];
        const int least = a - pa > 2 || pa - a > 2 ? e.hand_least_lack[a] : least_lack_in(e, e.syanten, a);
        e.rest_lack[pos] = e.rest_lack[pos + 1] + least;
    }
}

// Forms the block of type y on anchor a at position pos: takes its copies from syanten, the lacking
// ones go to hituhai and are added to the need; what it overwrites is kept to take it back.
int form_block(TargetEnum& e, int pos, int a, int y, int need) {
    FormedBlock& fb = e.formed_block[pos];
    // A triplet changes one code; its three kept codes stay inside the table.
    const int base = y == SHAPE_TRIPLET ? (a < CODE_TABLE_SIZE - 3 ? a : CODE_TABLE_SIZE - 3) : run_base(a, y);
    fb.base = static_cast<std::int8_t>(base);
    const std::int8_t* sy = e.syanten + base;
    const std::int8_t* hi = e.hituhai + base;
    fb.syanten[0] = sy[0], fb.syanten[1] = sy[1], fb.syanten[2] = sy[2];
    fb.hituhai[0] = hi[0], fb.hituhai[1] = hi[1], fb.hituhai[2] = hi[2];
    if (y == SHAPE_TRIPLET) {
        const int rc = e.syanten[a];
        if (rc >= 3) {
            e.syanten[a] = static_cast<std::int8_t>(rc - 3);
        } else {
            need += 3 - rc;
            e.hituhai[a] = static_cast<std::int8_t>(e.hituhai[a] + 3 - rc);
            e.syanten[a] = 0;
        }
    } else {
        for (int q = base; q < base + 3; ++q) {
            if (e.syanten[q] == 0) {
                ++need;
                ++e.hituhai[q];
            } else {
                --e.syanten[q];
            }
        }
    }
    fb.need = need;
    e.formed = pos;
    return need;
}

// First formed position whose need the limit now rejects, or 0. The blocks kept from an attempt
// handed out earlier were formed under the limit of then, which the caller may have moved since.
// Needs only grow from position to position, so one can be rejected only when the last one is.
int first_rejected_formed(const TargetEnum& e, int cap) {
    if (e.formed <= 0 || e.formed_block[e.formed].need < cap) return 0;
    int pos = 1;
    while (e.formed_block[pos].need < cap) ++pos;
    return pos;
}

// Walks the shape odometer of the current pair block depth first, from position pos with the blocks
// before it formed: with step_first the shape t[pos] was handed out or rejected and the odometer
// steps on from it (its block and the later ones are taken back out), else t[pos] is tried. A shape
// that cannot be formed on its anchor, or whose need reaches cap, is passed over with every shape
// after it at the later positions; a position is entered at its lowest formable shape. True with a
// block formed at every position (need, syanten and hituhai describe the attempt); false when the
// pair block is finished.
bool walk_shapes(TargetEnum& e, int pos, bool step_first, int cap) {
    const int last = e.blocks - 1;
    if (pos == 0) return false;  // the pair alone was handed out
    if (pos > last) {            // the pair alone: no other block
        e.need = e.formed_block[0].need;
        return true;
    }
    if (step_first) unform_blocks(e, pos);
    int need = e.formed_block[pos - 1].need;
    bool try_shape = !step_first;
    for (;;) {
        if (try_shape) {
            const int a = e.pos_anchor[pos];
            const int y = e.t[pos];
            // Every attempt of the branch lacks at least the later positions' least lacks more.
            if (!shape_impossible(e, a, y) && need + lack_in(e.syanten, a, y) + e.rest_lack[pos + 1] < cap) {
                need = form_block(e, pos, a, y, need);
                if (pos == last) {
                    e.need = need;
                    return true;
                }
                ++pos;
                e.t[pos] = e.first_shape[e.pos_anchor[pos]];
                continue;
            }
        }
        try_shape = true;
        // The next shape at pos, else back to the earlier positions.
        while (e.t[pos] >= SHAPE_RUN_HIGH) {
            if (--pos == 0) return false;
            unform_blocks(e, pos);
        }
        ++e.t[pos];
        need = e.formed_block[pos - 1].need;
    }
}

// The target's tiles in block order, then sorted: for hands with codes outside the tile range.
void write_blocks_and_sort(TargetEnum& e) {
    int slot = 1;
    for (int k = 1; k <= e.blocks; ++k) {
        const int a = anchor_of(e, k);
        if (k == e.pair_block) {
            e.tehai[slot++] = static_cast<std::int8_t>(a);
            e.tehai[slot++] = static_cast<std::int8_t>(a);
            continue;
        }
        const int y = e.t[e.s[k]];
        for (int q = 0; q < 3; ++q)
            e.tehai[slot++] = static_cast<std::int8_t>(y == SHAPE_TRIPLET ? a : run_base(a, y) + q);
    }
    e.tehai[HP_MELD_COUNT] = static_cast<std::int8_t>(e.m);
    sort_tehai(e.tehai);
}

// Puts tile c into the sorted tiles[0..count), after the equal ones, and counts it.
void insert_tile(std::int8_t* tiles, int& count, int c) {
    int i = count++;
    for (; i > 0 && tiles[i - 1] > c; --i) tiles[i] = tiles[i - 1];
    tiles[i] = static_cast<std::int8_t>(c);
}

}  // namespace

void init_target_enum(TargetEnum& e, const Haipai& hand, const MeiTable& mei, std::int8_t draws,
                      const EngineParam& param, const EnumVariant& v, HandForm form) {
    e.v = v;
    e.mei = &mei;
    e.draws = draws;
    e.max_need = param[EP_MAX_NEED];
    e.m = hand[HP_MELD_COUNT];
    e.blocks = BLOCK_MAX - e.m;
    const int last13 = 13 - 3 * e.m;
    e.form14 = form == HandForm::FOURTEEN ||
               !(hand[last13 + 1] == HAI_NONE && (hand[last13] == HAI_NONE || hand[last13] >= HAI_CODE_MIN));
    e.concealed = e.form14 ? last13 + 1 : last13;

    std::memset(e.haisyu, 0, sizeof e.haisyu);
    e.kinds = 0;
    for (int i = 1; i <= e.concealed; ++i)
        if (e.kinds == 0 || hand[i] != e.haisyu[e.kinds]) e.haisyu[++e.kinds] = hand[i];

    e.codes_in_range = true;
    for (int k = 1; k <= e.kinds; ++k)
        if (e.haisyu[k] < HAI_CODE_MIN || e.haisyu[k] > HAI_CODE_MAX) e.codes_in_range = false;

    std::memset(e.nokori, 0, sizeof e.nokori);
    std::memset(e.syanten, 0, sizeof e.syanten);
    std::memset(e.hituhai, 0, sizeof e.hituhai);
    for (int i = 1; i <= e.concealed; ++i) ++e.nokori[hand[i]];

    e.tehai = Haipai{};
    for (int i = 1; i <= HP_TILE_SLOTS; ++i) e.tehai[i] = hand[i];
    fill_impossible_shapes(e);
    // The unassigned counts of a pair block before its pair, as form_pair sets them.
    std::int8_t unassigned[CODE_TABLE_SIZE] = {};
    copy_counts(unassigned, e.nokori);
    for (int k = 1; k <= e.kinds; ++k)
        e.hand_least_lack[e.haisyu[k]] = static_cast<std::int8_t>(least_lack_in(e, unassigned, e.haisyu[k]));
    std::memset(e.shape_left, 0, sizeof e.shape_left);
    copy_counts(e.shape_left, e.nokori);
    e.shape_r[0] = -1;
    e.shaped = 0;
    e.formed = -1;
    e.cap_ref = 0.0;
    e.need_cap = 0;
    e.cap_known = false;

    std::memset(e.p, 0, sizeof e.p);
    std::memset(e.t, 0, sizeof e.t);
    std::memset(e.s, 0, sizeof e.s);
    std::memset(e.pmem, 0, sizeof e.pmem);
    static constexpr std::int8_t FEW_KINDS_ANCHORS[BLOCK_MAX + 1] = {0, 1, 1, 2, 2, 3};
    for (int k = 1; k <= e.blocks; ++k)
        e.p[k] = e.kinds < e.blocks ? FEW_KINDS_ANCHORS[k] : static_cast<std::int8_t>(k);

    e.need = 0;
    e.run_missing = -1;
    e.j = e.blocks;
    e.pair_block = 0;
    e.skipped = false;
    e.finished = false;
    e.step_pending = false;
}

ThirteenCount count_thirteen(TargetEnum& e) {
    ThirteenCount tc{0, 0, 0};
    for (int k = 1; k <= THIRTEEN_KINDS; ++k) {
        const std::int8_t c = get_terminal_honour_hai(static_cast<std::int8_t>(k));
        if (e.nokori[c] == 0) {
            ++tc.missing;
            e.hituhai[c] = 1;
        }
        if (e.nokori[c] >= 2) tc.pair_k = k;
        e.tehai[k] = c;
    }
    tc.syanten = tc.pair_k > 0 ? tc.missing - 1 : tc.missing;
    return tc;
}

bool shape_combination(TargetEnum& e) {
    e.j = e.blocks;
    // The blocks kept from the last combination were checked against the limit of then.
    for (int k = 1; k <= e.shaped; ++k) {
        if (over_block_limit(e, e.shape_r[k])) {
            e.j = k;
            e.run_missing = e.shape_r[k];
            return false;
        }
    }
    std::int8_t* left = e.shape_left;
    int r = e.shape_r[e.shaped];
    e.run_missing = r;
    for (int k = e.shaped + 1; k <= e.blocks; ++k) {
        const int a = anchor_of(e, k);
        const int c = left[a];
        std::int8_t* pm = e.pmem + 5 * k;
        choose_shape(left, a, c, pm);
        if (e.v.four_copy_bonus && c == 4 && a < QUAD_BONUS_LIMIT) --r;
        if (k >= 2) {
            const std::int8_t* prev = e.pmem + 5 * (k - 1);
            const int pa = anchor_of(e, k - 1);
            const bool close = e.v.near_run_bonus ? a < pa + 4 : pa + 3 == a;
            if (prev[PM_SHAPE] == SHAPE_RUN_LOW && left[pa] == 1 && close && pa / 10 == a / 10) --r;
        }
        shift_shaped_copies(left, a, pm, -1);
        r += pm[PM_MISSING];
        e.run_missing = r;
        e.shape_r[k] = r;
        e.shaped = k;
        if (over_block_limit(e, r)) {
            e.j = k;
            return false;
        }
    }
    return !e.skipped;
}

bool next_four_sets_attempt(TargetEnum& e) {
    // The live reference shanten only moves between calls: one cap serves the whole walk of a call.
    const int cap = target_need_cap(e);
    if (e.step_pending) {
        e.step_pending = false;
        const int r = first_rejected_formed(e, cap);
        if (walk_shapes(e, r != 0 ? r : e.blocks - 1, true, cap)) {
            e.step_pending = true;
            return true;
        }
        finish_pair_block(e);
    }
    for (;;) {
        if (e.pair_block == 0) {
            if (e.finished) return false;
            if (!shape_combination(e)) {
                step_anchors(e);
                continue;
            }
            e.pair_block = 1;
            start_pair_block(e);
        }
        form_pair(e);
        fill_rest_lack(e);
        if (walk_shapes(e, 1, false, cap)) {
            e.step_pending = true;
            return true;
        }
        finish_pair_block(e);
    }
}

void assemble_four_sets_target(TargetEnum& e) {
    if (!e.codes_in_range) {
        write_blocks_and_sort(e);
        return;
    }
    // The target holds each block's tiles, its own copies and the needed ones alike. The blocks come
    // in ascending anchor order, so their tiles are nearly sorted: each is put in its place as it comes.
    std::int8_t* tiles = &e.tehai[1];
    int count = 0;
    for (int k = 1; k <= e.blocks; ++k) {
        const int a = anchor_of(e, k);
        if (k == e.pair_block) {
            insert_tile(tiles, count, a);
            insert_tile(tiles, count, a);
            continue;
        }
        const int y = e.t[e.s[k]];
        if (y == SHAPE_TRIPLET) {
            for (int q = 0; q < 3; ++q) insert_tile(tiles, count, a);
        } else {
            const int x = run_base(a, y);
            for (int q = 0; q < 3; ++q) insert_tile(tiles, count, x + q);
        }
    }
    e.tehai[HP_MELD_COUNT] = static_cast<std::int8_t>(e.m);
}

void start_seven_pairs(TargetEnum& e) {
    for (int k = 1; k <= PAIRS_CHOSEN; ++k) e.p[k] = static_cast<std::int8_t>(k);
    e.finished = false;
}

bool next_seven_pairs_target(TargetEnum& e) {
    const int n = e.kinds;
    while (!e.finished) {
        clear_counts(e.hituhai);
        int need = 0;
        for (int k = 1; k <= PAIRS_CHOSEN; ++k) {
            const std::int8_t c = e.haisyu[e.p[k]];
            e.tehai[2 * k - 1] = c;
            e.tehai[2 * k] = c;
            const int lack = 2 - e.nokori[c];
            if (lack > 0) {
                e.hituhai[c] = static_cast<std::int8_t>(lack);
                need += lack;
            }
        }
        e.tehai[HP_MELD_COUNT] = static_cast<std::int8_t>(e.m);

        if (e.p[1] == n - 6) e.finished = true;
        if (e.p[PAIRS_CHOSEN] < n) {
            ++e.p[PAIRS_CHOSEN];
        } else {
            for (int i = PAIRS_CHOSEN - 1; i >= 1; --i) {
                if (e.p[i] < n - PAIRS_CHOSEN + i) {
                    ++e.p[i];
                    for (int q = i + 1; q <= PAIRS_CHOSEN; ++q) e.p[q] = static_cast<std::int8_t>(e.p[q - 1] + 1);
                    break;
                }
            }
        }

        if (need - 1 > *e.v.ref_syanten + e.v.slack || need > e.draws || need > e.max_need + 1.0) continue;
        e.need = need;
        return true;
    }
    return false;
}

void set_target_header(Haipai& tehai, const Haipai& hand) {
    for (int i = HP_LAST_HAI; i <= HP_DORA_EXTRA; ++i) tehai[i] = hand[i];
    // The 5-tiles of each suit in one pass over the slots: entry 1 + suit counts them, entry 0 the rest.
    int fives[4] = {0, 0, 0, 0};
    for (int i = 1; i <= HP_TILE_SLOTS; ++i) ++fives[FIVE_SUIT.of[static_cast<std::uint8_t>(tehai[i])]];
    for (int suit = 0; suit < 3; ++suit) {
        const int held = hand[HP_RED_FIVE_1 + suit];
        tehai[HP_RED_FIVE_1 + suit] = static_cast<std::int8_t>(held < fives[1 + suit] ? held : fives[1 + suit]);
    }
}

bool beats_reference(const CompRecord& comp, double prob, double value) {
    return prob > comp[CR_REF_PROB] || (prob == comp[CR_REF_PROB] && value > comp[CR_REF_VALUE]);
}
