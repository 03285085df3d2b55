// Completion probability and expected value of one target hand.
#include "engine/calc_prob.h"

#include <cstdint>

#include "common/types.h"
#include "engine/calc_prob_exact.h"
#include "engine/calc_prob_value.h"
#include "engine/code_runs.h"
#include "engine/eval_win.h"
#include "engine/prob_record.h"
#include "probtable/lookup_prob.h"

namespace {

// A list and a key can hold every tile kind, although a key records only PROB_KEY_KINDS
// and the engine's targets need at most seven; no input can run past the arrays.
constexpr int KIND_LIST_SIZE = 1 + TILE_KINDS + 1;
static_assert(KIND_LIST_SIZE >= HITU2_SIZE && KIND_LIST_SIZE >= H2_SIZE, "key arrays hold a full key");

constexpr bool is_tile_code(int c) { return c % 10 != 0; }  // within 11..47: skips 20, 30 and 40

// The kinds a target needs, in ascending code order, with the copies they need in all; impossible
// when a kind needs more copies than are unseen.
struct NeedScan {
    int n;
    int total_need;
    bool impossible;
};

void scan_needs_one_by_one(const MeiTable& mei, const std::int8_t* hitu, std::int8_t* list, NeedScan& out) {
    for (int c = HAI_CODE_MIN; c <= HAI_CODE_MAX; ++c) {
        if (!is_tile_code(c)) continue;
        if (4 - mei[c] - hitu[c] < 0) out.impossible = true;
        if (hitu[c] >= 1) {
            list[++out.n] = static_cast<std::int8_t>(c);
            out.total_need += hitu[c];
        }
    }
}

// The same eight codes at a time (code runs). Taken only while every count is 0..7, so that no field
// carries into the next; other counts go one by one.
constexpr std::uint64_t ONES = 0x0101010101010101ull;

// The fields of a run that hold tile codes (not 20, 30 or 40, nor past 47).
constexpr std::uint64_t tile_fields(int run) {
    std::uint64_t m = 0;
    for (int b = 0; b < CODE_RUN_LEN; ++b) {
        const int c = HAI_CODE_MIN + CODE_RUN_LEN * run + b;
        if (c <= HAI_CODE_MAX && is_tile_code(c)) m |= std::uint64_t{0xFF} << (8 * b);
    }
    return m;
}
constexpr std::uint64_t TILE_FIELDS[CODE_RUNS] = {tile_fields(0), tile_fields(1), tile_fields(2), tile_fields(3),
                                                  tile_fields(4)};

void load_tile_runs(const std::int8_t* table, std::uint64_t (&runs)[CODE_RUNS]) {
    load_code_runs(table, runs);
    for (int r = 0; r < CODE_RUNS; ++r) runs[r] &= TILE_FIELDS[r];
}

void scan_needs(const MeiTable& mei, const std::int8_t* hitu, std::int8_t* list, NeedScan& out) {
    std::uint64_t seen[CODE_RUNS], need[CODE_RUNS];
    load_tile_runs(mei.c, seen);
    load_tile_runs(hitu, need);
    std::uint64_t wide = 0;
    for (int r = 0; r < CODE_RUNS; ++r) wide |= seen[r] | need[r];
    if ((wide & 0xF8 * ONES) != 0) {
        scan_needs_one_by_one(mei, hitu, list, out);
        return;
    }
    for (int r = 0; r < CODE_RUNS; ++r) {
        // seen + need > 4 exactly when seen + need + 3 reaches 8 (at most 17: bit 3 or 4).
        if (((seen[r] + need[r] + 3 * ONES) & 0x18 * ONES & TILE_FIELDS[r]) != 0) out.impossible = true;
        if (need[r] == 0) continue;
        out.total_need += static_cast<int>((need[r] * ONES) >> 56);  // at most 8 x 7
        for (std::uint64_t held = (need[r] + 0x7F * ONES) & 0x80 * ONES; held != 0; held &= held - 1) {
            const int b = __builtin_ctzll(held) / 8;
            list[++out.n] = static_cast<std::int8_t>(HAI_CODE_MIN + CODE_RUN_LEN * r + b);
        }
    }
}

std::int8_t unseen_of(const MeiTable& mei, int code) { return static_cast<std::int8_t>(4 - mei[code]); }

// The positions 1..n of the needed kinds ordered ascending by need, then by unseen copies, equal
// entries keeping their code order.
void order_by_need(int n, const std::int8_t* need, const std::int8_t* unseen, std::int8_t* order) {
    const auto after = [&](int a, int b) { return need[a] > need[b] || (need[a] == need[b] && unseen[a] > unseen[b]); };
    for (int i = 1; i <= n; ++i) {
        int j = i;
        for (; j > 1 && after(order[j - 1], i); --j) order[j] = order[j - 1];
        order[j] = static_cast<std::int8_t>(i);
    }
}

// The canonical key of kind `last` (1-based in the list): that kind first, the others ascending
// by need, then by unseen copies, equal entries in code order. (A bubble sort of the others that
// never swaps equal entries gives that order, which is the order of all kinds with `last` taken out.)
// Writes entries 1..n; the entries after them stay as the caller cleared them (0).
void build_key(const std::int8_t* order, int n, int last, const std::int8_t* need, const std::int8_t* unseen,
               std::int8_t* hitu2, std::int8_t* h2) {
    hitu2[1] = need[last];
    h2[1] = unseen[last];
    for (int i = 1, at = 2; i <= n; ++i) {
        if (order[i] == last) continue;
        hitu2[at] = need[order[i]];
        h2[at] = unseen[order[i]];
        ++at;
    }
}

}  // namespace

double calc_perm(std::int32_t a, std::int32_t b) {
    double r = 1.0;
    for (std::int32_t c = a - 1; c >= a - b + 1; --c) r = static_cast<double>(c) * r;
    return r;
}

ProbResult& calc_prob(ProbResult& result, std::int32_t wall, std::int8_t draws, const MeiTable& mei,
                      const SuteTable& /*sute*/, const std::int8_t* hitu, Haipai& target, const DoraList& dora,
                      const EngineParam& param) {
    calc_prob_path(result, wall, draws, mei, hitu, target, dora, param);
    return result;
}

ProbPath calc_prob_path(ProbResult& result, std::int32_t wall, std::int8_t draws, const MeiTable& mei,
                        const std::int8_t* hitu, Haipai& target, const DoraList& dora, const EngineParam& param) {
    // Needed kinds in ascending code order.
    std::int8_t list[KIND_LIST_SIZE] = {};
    NeedScan scan{0, 0, false};
    scan_needs(mei, hitu, list, scan);
    const int n = scan.n;
    if (scan.impossible || draws < scan.total_need) {
        result[PR_WIN_PROB] = 0.0;
        result[PR_EXP_VALUE] = 0.0;
        return ProbPath::NOT_COMPLETABLE;
    }
    if (n == 0) {
        result[PR_WIN_PROB] = 1.0;
        result[PR_EXP_VALUE] = 1.0;
        return ProbPath::NOTHING_NEEDED;
    }

    std::int8_t need[KIND_LIST_SIZE] = {};
    std::int8_t unseen[KIND_LIST_SIZE] = {};
    for (int i = 1; i <= n; ++i) {
        need[i] = hitu[list[i]];
        unseen[i] = unseen_of(mei, list[i]);
    }
    double exp_value = 0.0;
    double min_bonus = 0.0;
    const double square_weight = param[EP_SQUARE_WEIGHT];
    double probx[KIND_LIST_SIZE] = {};
    std::int8_t order[KIND_LIST_SIZE] = {};
    order_by_need(n, need, unseen, order);
    // The win test of the target with each needed kind as its last tile.
    WinValue point[KIND_LIST_SIZE];
    eval_win_lasts(point + 1, target, list + 1, n, dora, param);
    const std::int32_t draws_arg = static_cast<std::uint8_t>(draws);

    std::int8_t hitu2[KIND_LIST_SIZE] = {};  // entries 1..n rewritten for every kind, 0 after them
    std::int8_t h2[KIND_LIST_SIZE] = {};
    for (int k = 1; k <= n; ++k) {
        build_key(order, n, k, need, unseen, hitu2, h2);

        double p = lookup_prob(wall, draws_arg, hitu2, h2);
        const bool table_miss = p == PROB_MISS;
        if (p < 0.0) p = calc_prob_exact(wall, draws, n, need, unseen, k);

        target[HP_LAST_HAI] = list[k];
        const std::int32_t a = point[k].point_a;
        const std::int32_t b = point[k].point_b;
        const std::int32_t h = point[k].han_b;
        if (static_cast<double>(round_completion_points(a)) >= param[EP_MIN_POINT])
            exp_value = add_completion_value(exp_value, p, square_weight, a, b, h);
        else
            p = 0.0;

        if (b > 0 && (min_bonus > b || min_bonus == 0.0)) min_bonus = b;

        if (table_miss && p != 0.0) record_prob(wall, draws, hitu2, h2, p);
        probx[k] = p;
    }

    double win_prob = probx[1];
    for (int k = 2; k <= n; ++k) win_prob = win_prob + probx[k];
    result[PR_WIN_PROB] = win_prob;
    result[PR_EXP_VALUE] = exp_value;
    result[PR_MIN_BONUS] = min_bonus;
    return ProbPath::VALUED;
}
