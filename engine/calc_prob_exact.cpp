// Exact completion probability: enumeration of the other kinds' draw counts, term by term.
#include "engine/calc_prob_exact.h"

#include <cstdint>

#include "common/types.h"
#include "engine/calc_prob.h"

namespace {

constexpr int KINDS_MAX = TILE_KINDS;  // needed kinds a list can hold

// One term: the draws of kind `last`'s final copy at draw N, with the other kinds' counts x
// fixed. Factors in order: the arrangements of the m - 1 fixed draws among the first N - 1,
// the N - m draws of no needed kind, then the fixed copies kind by kind in code order.
double term(std::int32_t wall, int n, const std::int8_t* unseen, int last, int total_unseen, const int* count, int m,
            int N) {
    double t = 1.0;
    t = calc_perm(N, m) * t;
    t = static_cast<double>(unseen[last]) * t;
    t = t / static_cast<double>(wall);
    for (int i = 1; i <= N - m; ++i) {
        t = static_cast<double>(wall - total_unseen - i + 1) * t;
        t = t / static_cast<double>(wall - m - i + 1);
    }
    int q = 1;
    for (int kind = 1; kind <= n; ++kind) {
        for (int j = 1; j <= count[kind]; ++j) {
            const int copies = kind == last ? unseen[kind] - j : unseen[kind] - j + 1;
            t = static_cast<double>(copies) * t;
            t = t / static_cast<double>(j);
            t = t / static_cast<double>(wall - q);
            ++q;
        }
    }
    return t;
}

}  // namespace

double calc_prob_exact(std::int32_t wall, std::int32_t draws, int n, const std::int8_t* need, const std::int8_t* unseen,
                       int last) {
    // count[kind]: copies drawn before the final draw; kind `last` has need - 1 of them, the
    // others run from their need up to their unseen copies. other[j] lists the other kinds
    // o_1..o_{n-1} in code order.
    int count[KINDS_MAX + 1] = {};
    int other[KINDS_MAX + 1] = {};
    int total_unseen = 0;
    int others = 0;
    for (int kind = 1; kind <= n; ++kind) {
        total_unseen += unseen[kind];
        count[kind] = need[kind];
        if (kind != last) other[++others] = kind;
    }
    count[last] = need[last] - 1;

    double p = 0.0;
    for (;;) {
        if (n >= 2 && count[last] + count[other[1]] >= draws) break;
        int fixed = 0;
        for (int kind = 1; kind <= n; ++kind) fixed += count[kind];
        const int limit = fixed >= draws ? n - 2 : n - 1;
        const int m = fixed + 1;
        for (int N = m; N <= draws; ++N) p = p + term(wall, n, unseen, last, total_unseen, count, m, N);
        if (n == 1) break;
        int pos = limit;
        while (pos >= 1 && count[other[pos]] >= unseen[other[pos]]) --pos;
        if (pos < 1) break;
        ++count[other[pos]];
        for (int j = pos + 1; j <= others; ++j) count[other[j]] = need[other[j]];
    }
    return p;
}
