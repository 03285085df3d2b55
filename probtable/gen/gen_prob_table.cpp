// Build-time generator of the draw-probability table: sorted keys, exact values and key index as C++ source.
//
// Usage: gen_prob_table <output.cpp>
//
// For every (wall, draws) group of the agent's horizons it enumerates the canonical keys,
// leaves out the keys the table does not hold, and computes each value in exact integer
// arithmetic: over the common denominator W(W-1)...(W-t+1) <= 78^7 < 2^53 every term and
// the sum are integers, so numerator and denominator are exact doubles and one IEEE
// division gives the correctly rounded probability. Values are written as hexadecimal
// float literals formatted here digit by digit, so the output is byte-identical on every
// platform. A plain program with no dependencies: it also runs under an emulator in a
// cross build.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "probtable/prob_key.h"

namespace {

constexpr int KINDS_MAX = PROB_DRAWS_MAX;  // a key holds at most `draws` kinds
constexpr int GROUPS = PROB_DRAWS_MAX;
constexpr int ENTRIES_MAX = 8192;

struct Key {
    int wall;
    int draws;
    int n;
    int need[KINDS_MAX + 1];    // 1-based
    int unseen[KINDS_MAX + 1];  // 1-based
};

struct Entry {
    std::uint64_t packed;
    double value;
};

// Expected sizes of each group: keys of the domain and entries the table holds.
constexpr int DOMAIN_COUNT[GROUPS + 1] = {0, 4, 23, 89, 273, 725, 1726, 3786};
constexpr int ENTRY_COUNT[GROUPS + 1] = {0, 4, 23, 89, 272, 720, 1706, 3710};

// Keys left out one by one: wall, draws, n, then need/unseen per entry.
struct Listed {
    int wall, draws, n;
    int pairs[2 * 5];
};
constexpr Listed LEFT_OUT[] = {
    {66, 4, 1, {4, 4}},
    {70, 5, 1, {4, 4}},
    {70, 5, 2, {1, 1, 4, 4}},
    {70, 5, 2, {4, 4, 1, 1}},
    {74, 6, 2, {1, 1, 4, 4}},
    {74, 6, 2, {3, 4, 3, 4}},
    {74, 6, 2, {4, 4, 1, 1}},
    {74, 6, 3, {1, 1, 1, 1, 4, 4}},
    {74, 6, 3, {4, 4, 1, 1, 1, 1}},
    {78, 7, 2, {3, 3, 4, 4}},
    {78, 7, 2, {4, 4, 2, 3}},
    {78, 7, 2, {4, 4, 3, 3}},
    {78, 7, 3, {1, 4, 3, 4, 3, 4}},
    {78, 7, 3, {2, 4, 2, 4, 3, 4}},
    {78, 7, 3, {3, 4, 1, 4, 3, 4}},
    {78, 7, 3, {3, 4, 2, 4, 2, 4}},
    {78, 7, 5, {1, 4, 1, 4, 1, 4, 1, 4, 3, 4}},
    {78, 7, 5, {3, 4, 1, 4, 1, 4, 1, 4, 1, 4}},
};

bool is_listed(const Key& k) {
    for (const Listed& l : LEFT_OUT) {
        if (l.wall != k.wall || l.draws != k.draws || l.n != k.n) continue;
        bool same = true;
        for (int i = 1; i <= k.n; ++i)
            if (l.pairs[2 * (i - 1)] != k.need[i] || l.pairs[2 * (i - 1) + 1] != k.unseen[i]) same = false;
        if (same) return true;
    }
    return false;
}

// One entry needs all four of four unseen copies while another entry has four unseen.
bool has_full_need_beside_four(const Key& k) {
    for (int i = 1; i <= k.n; ++i) {
        if (k.need[i] != 4 || k.unseen[i] != 4) continue;
        for (int j = 1; j <= k.n; ++j)
            if (j != i && k.unseen[j] == 4) return true;
    }
    return false;
}

std::uint64_t falling(std::uint64_t x, int k) {
    std::uint64_t r = 1;
    for (int i = 0; i < k; ++i) r *= x - static_cast<std::uint64_t>(i);
    return r;
}

std::uint64_t factorial(int k) { return falling(static_cast<std::uint64_t>(k), k); }

// Sum over the counts k_2..k_n of the other kinds drawn before draw N (kind 1's last copy).
struct Sum {
    const Key* key;
    int total_unseen;
    int count[KINDS_MAX + 1];
    std::uint64_t numerator;
};

void add_terms(Sum& s, int i) {
    const Key& k = *s.key;
    if (i <= k.n) {
        for (int x = k.need[i]; x <= k.unseen[i]; ++x) {
            s.count[i] = x;
            add_terms(s, i + 1);
        }
        return;
    }
    int fixed = k.need[1] - 1;
    for (int j = 2; j <= k.n; ++j) fixed += s.count[j];
    const std::uint64_t W = static_cast<std::uint64_t>(k.wall);
    for (int N = fixed + 1; N <= k.draws; ++N) {
        const int rest = N - 1 - fixed;  // draws of no needed kind before draw N
        std::uint64_t ways = factorial(N - 1) / factorial(k.need[1] - 1) / factorial(rest);
        std::uint64_t tiles = falling(static_cast<std::uint64_t>(k.unseen[1]), k.need[1]);
        for (int j = 2; j <= k.n; ++j) {
            ways /= factorial(s.count[j]);
            tiles *= falling(static_cast<std::uint64_t>(k.unseen[j]), s.count[j]);
        }
        tiles *= falling(W - static_cast<std::uint64_t>(s.total_unseen), rest);
        tiles *= falling(W - static_cast<std::uint64_t>(N), k.draws - N);  // the draws after N
        s.numerator += ways * tiles;
    }
}

// The probability of the key as numerator / W(W-1)...(W-t+1), both below 2^53.
bool exact_value(const Key& k, double& value) {
    Sum s{};
    s.key = &k;
    for (int i = 1; i <= k.n; ++i) s.total_unseen += k.unseen[i];
    add_terms(s, 2);
    const std::uint64_t denominator = falling(static_cast<std::uint64_t>(k.wall), k.draws);
    const std::uint64_t limit = std::uint64_t{1} << 53;
    if (denominator >= limit || s.numerator >= limit || s.numerator == 0) return false;
    value = static_cast<double>(static_cast<std::int64_t>(s.numerator)) /
            static_cast<double>(static_cast<std::int64_t>(denominator));
    return true;
}

std::uint64_t pack(const Key& k) {
    std::uint64_t p = prob_key_head(k.wall, k.draws);
    for (int i = 1; i <= k.n; ++i) p |= prob_key_entry(i, k.need[i], k.unseen[i]);
    return p;
}

struct Generator {
    Entry entries[ENTRIES_MAX];
    int count;
    int domain[GROUPS + 1];
    int kept[GROUPS + 1];
    bool failed;
    std::int16_t index[PROB_INDEX_SIZE];
};

void visit(Generator& g, const Key& k) {
    ++g.domain[k.draws];
    if (has_full_need_beside_four(k) || is_listed(k)) return;
    double value = 0.0;
    if (!exact_value(k, value) || g.count >= ENTRIES_MAX) {
        g.failed = true;
        return;
    }
    g.entries[g.count].packed = pack(k);
    g.entries[g.count].value = value;
    ++g.count;
    ++g.kept[k.draws];
}

// Entries 2..n ascend by need, then unseen copies; entry 1 is free.
void enumerate(Generator& g, Key& k, int i, int need_sum) {
    if (i >= 1) visit(g, k);
    if (i == k.draws || i >= KINDS_MAX) return;
    for (int d = 1; d <= PROB_COUNT_MAX; ++d) {
        if (need_sum + d > k.draws) break;
        for (int c = d; c <= PROB_COUNT_MAX; ++c) {
            if (i >= 2 && (d < k.need[i] || (d == k.need[i] && c < k.unseen[i]))) continue;
            k.need[i + 1] = d;
            k.unseen[i + 1] = c;
            k.n = i + 1;
            enumerate(g, k, i + 1, need_sum + d);
        }
    }
    k.n = i;
}

// Appends the hexadecimal digits of v, `digits` of them, most significant first.
char* put_hex(char* p, std::uint64_t v, int digits) {
    for (int i = digits - 1; i >= 0; --i) *p++ = "0123456789abcdef"[(v >> (4 * i)) & 0xF];
    return p;
}

char* put_int(char* p, int v) {
    char tmp[16];
    int len = 0;
    unsigned u = v < 0 ? static_cast<unsigned>(-v) : static_cast<unsigned>(v);
    do {
        tmp[len++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u != 0);
    *p++ = v < 0 ? '-' : '+';
    while (len > 0) *p++ = tmp[--len];
    return p;
}

// A normal positive double as an exact literal 0x1.<13 digits>p<exponent>.
void format_double(char* out, double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
    char* p = out;
    *p++ = '0';
    *p++ = 'x';
    *p++ = '1';
    *p++ = '.';
    p = put_hex(p, bits & ((std::uint64_t{1} << 52) - 1), 13);
    *p++ = 'p';
    p = put_int(p, exponent);
    *p = '\0';
}

// The key index of the sorted table (see prob_key.h).
void build_index(Generator& g) {
    for (int i = 0; i < g.count; ++i) {
        unsigned s = prob_key_slot(g.entries[i].packed);
        while (g.index[s] != 0) s = prob_next_slot(s);
        g.index[s] = static_cast<std::int16_t>(i + 1);
    }
}

bool write_source(const Generator& g, const char* path) {
    std::FILE* f = std::fopen(path, "wb");
    if (f == nullptr) return false;
    std::fputs(
        "// Draw-probability table generated at build time by gen_prob_table: do not edit.\n"
        "#include \"probtable/prob_table_data.h\"\n"
        "#include \"probtable/prob_key.h\"\n\n"
        "const std::uint64_t PROB_TABLE_KEYS[PROB_TABLE_SIZE] = {\n",
        f);
    char buf[64];
    for (int i = 0; i < g.count; ++i) {
        char* p = buf;
        *p++ = '0';
        *p++ = 'x';
        p = put_hex(p, g.entries[i].packed, 16);
        *p++ = 'u';
        *p++ = ',';
        *p = '\0';
        std::fputs(i % 4 == 0 ? "    " : " ", f);
        std::fputs(buf, f);
        if (i % 4 == 3 || i + 1 == g.count) std::fputs("\n", f);
    }
    std::fputs("};\n\nconst double PROB_TABLE_VALUES[PROB_TABLE_SIZE] = {\n", f);
    for (int i = 0; i < g.count; ++i) {
        format_double(buf, g.entries[i].value);
        std::fputs(i % 4 == 0 ? "    " : " ", f);
        std::fputs(buf, f);
        std::fputs(",", f);
        if (i % 4 == 3 || i + 1 == g.count) std::fputs("\n", f);
    }
    std::fputs("};\n\nconst std::int16_t PROB_TABLE_INDEX[PROB_INDEX_SIZE] = {\n", f);
    for (int s = 0; s < PROB_INDEX_SIZE; ++s) {
        std::snprintf(buf, sizeof buf, "%d,", static_cast<int>(g.index[s]));
        std::fputs(s % 16 == 0 ? "    " : " ", f);
        std::fputs(buf, f);
        if (s % 16 == 15) std::fputs("\n", f);
    }
    std::fputs("};\n", f);
    const bool ok = std::ferror(f) == 0;
    return std::fclose(f) == 0 && ok;
}

Generator g_gen;  // large: kept out of the stack

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: gen_prob_table <output.cpp>\n", stderr);
        return 2;
    }
    Generator& g = g_gen;
    for (int t = PROB_DRAWS_MIN; t <= PROB_DRAWS_MAX; ++t) {
        Key k{};
        k.wall = PROB_WALL_BASE + PROB_WALL_STEP * t;
        k.draws = t;
        enumerate(g, k, 0, 0);
    }
    for (int t = PROB_DRAWS_MIN; t <= PROB_DRAWS_MAX; ++t) {
        if (g.domain[t] != DOMAIN_COUNT[t] || g.kept[t] != ENTRY_COUNT[t]) {
            std::fprintf(stderr, "gen_prob_table: draws %d: %d keys, %d entries; expected %d and %d\n", t, g.domain[t],
                         g.kept[t], DOMAIN_COUNT[t], ENTRY_COUNT[t]);
            g.failed = true;
        }
    }
    if (g.failed) {
        std::fputs("gen_prob_table: table not generated\n", stderr);
        return 1;
    }
    std::sort(g.entries, g.entries + g.count, [](const Entry& a, const Entry& b) { return a.packed < b.packed; });
    for (int i = 1; i < g.count; ++i)
        if (g.entries[i - 1].packed == g.entries[i].packed) {
            std::fputs("gen_prob_table: duplicate key\n", stderr);
            return 1;
        }
    build_index(g);
    if (!write_source(g, argv[1])) {
        std::fprintf(stderr, "gen_prob_table: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
