// Completion probability and expected value: special cases, keys, exact path, value step, record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "common/types.h"
#include "engine/calc_prob.h"
#include "engine/calc_prob_exact.h"
#include "engine/calc_prob_value.h"
#include "engine/engine_param.h"
#include "engine/prob_record.h"
#include "probtable/lookup_prob.h"
#include "probtable/prob_key.h"
#include "probtable/prob_table_data.h"

namespace {

double rel_diff(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

// ---------------------------------------------------------------------------
// calc_perm and the value step
// ---------------------------------------------------------------------------
TEST(CalcPerm, FallingProducts) {
    const struct {
        int a, b;
        double expected;
    } cases[] = {
        {5, 3, 12.0}, {5, 1, 1.0}, {5, 0, 1.0}, {5, -2, 1.0}, {1, 1, 1.0}, {7, 7, 720.0}, {78, 2, 77.0},
    };
    for (const auto& c : cases) EXPECT_EQ(calc_perm(c.a, c.b), c.expected) << c.a << "," << c.b;
}

TEST(CompletionValue, RoundedPoints) {
    const struct {
        int a, r;
    } cases[] = {
        {0, 100}, {27, 100}, {28, 200}, {250, 1000}, {252, 1000}, {253, 1100}, {640, 2600}, {480, 2000},
    };
    for (const auto& c : cases) EXPECT_EQ(round_completion_points(c.a), c.r) << "point_a " << c.a;
}

TEST(CompletionValue, TermWithSquareWeight) {
    const double p = 0.3188320451478346;
    const double expected = 1.3502 * (0.5 * p * p + 0.5 * p) * 6000;
    EXPECT_LT(rel_diff(add_completion_value(0.0, p, 0.5, 2000, 2000, 2), expected), 1e-15);
    EXPECT_LT(rel_diff(add_completion_value(10.0, p, 0.5, 2000, 2000, 2), expected + 10.0), 1e-15);
    // With the default weight 0.05 the linear part dominates.
    const double linear = 1.35 * (0.05 * p * p + 0.95 * p) * 300;
    EXPECT_LT(rel_diff(add_completion_value(0.0, p, 0.05, 100, 100, 0), linear), 1e-15);
}

// ---------------------------------------------------------------------------
// The exact computation against the table and against closed forms
// ---------------------------------------------------------------------------
struct UnpackedKey {
    int wall, draws, n;
    std::int8_t need[8], unseen[8];
};

UnpackedKey unpack(std::uint64_t packed) {
    UnpackedKey k{};
    k.wall = static_cast<int>(packed >> 56);
    k.draws = static_cast<int>((packed >> PROB_KEY_ENTRIES_TOP) & 0xFF);
    for (int i = 1; i <= 7; ++i) {
        const int bits = static_cast<int>((packed >> (PROB_KEY_ENTRIES_TOP - PROB_KEY_ENTRY_BITS * i)) & 0x3F);
        if (bits == 0) break;
        k.need[i] = static_cast<std::int8_t>(bits >> 3);
        k.unseen[i] = static_cast<std::int8_t>(bits & 7);
        k.n = i;
    }
    return k;
}

std::string show(const UnpackedKey& k) {
    std::string s = "(" + std::to_string(k.wall) + ", " + std::to_string(k.draws) + ";";
    for (int i = 1; i <= k.n; ++i)
        s += (i > 1 ? ", " : " ") + std::to_string(k.need[i]) + "/" + std::to_string(k.unseen[i]);
    return s + ")";
}

TEST(CalcProbExact, AgreesWithTheTableOnEveryKey) {
    for (int e = 0; e < PROB_TABLE_SIZE; ++e) {
        const UnpackedKey k = unpack(PROB_TABLE_KEYS[e]);
        const double stored = PROB_TABLE_VALUES[e];
        // Kind 1 of the key completed last, as the lowest code and as the highest code.
        const double first = calc_prob_exact(k.wall, k.draws, k.n, k.need, k.unseen, 1);
        EXPECT_LT(rel_diff(first, stored), 2e-15) << show(k);
        std::int8_t need[8] = {}, unseen[8] = {};
        for (int i = 2; i <= k.n; ++i) {
            need[i - 1] = k.need[i];
            unseen[i - 1] = k.unseen[i];
        }
        need[k.n] = k.need[1];
        unseen[k.n] = k.unseen[1];
        const double last = calc_prob_exact(k.wall, k.draws, k.n, need, unseen, k.n);
        EXPECT_LT(rel_diff(last, stored), 2e-15) << show(k) << " kind last in code order";
    }
}

TEST(CalcProbExact, ClosedFormsOffTheTable) {
    const struct {
        const char* name;
        int wall, draws;
        std::vector<int> need, unseen;
        int last;
        double expected;
    } cases[] = {
        {"1 of 4 in 7 from 111",
         111,
         7,
         {1},
         {4},
         1,
         (111.0 * 110 * 109 * 108 - 104.0 * 103 * 102 * 101) / (111.0 * 110 * 109 * 108)},
        {"1 of 3 in 1 from 107", 107, 1, {1}, {3}, 1, 3.0 / 107},
        {"2 of 2 in 2 from 20", 20, 2, {2}, {2}, 1, 2.0 / (20 * 19)},
        // Both of two single copies within two draws, the first kind drawn second.
        {"1/1 then 1/1 in 2 from 30", 30, 2, {1, 1}, {1, 1}, 1, 1.0 / (30 * 29)},
        // 4/4 within 4 draws: all four copies in the first four, in any order.
        {"4 of 4 in 4 from 66", 66, 4, {4}, {4}, 1, 24.0 / (66.0 * 65 * 64 * 63)},
    };
    for (const auto& c : cases) {
        std::int8_t need[8] = {}, unseen[8] = {};
        for (std::size_t i = 0; i < c.need.size(); ++i) {
            need[i + 1] = static_cast<std::int8_t>(c.need[i]);
            unseen[i + 1] = static_cast<std::int8_t>(c.unseen[i]);
        }
        const double p = calc_prob_exact(c.wall, c.draws, static_cast<int>(c.need.size()), need, unseen, c.last);
        EXPECT_LT(rel_diff(p, c.expected), 2e-15) << c.name << " " << p;
    }
}

// ---------------------------------------------------------------------------
// calc_prob itself, each test in a fresh temporary working directory
// ---------------------------------------------------------------------------
// A closed target for the seat South in an East round, no dora.
Haipai make_target(std::initializer_list<int> tiles) {
    Haipai h{};
    int i = 1;
    for (int t : tiles) h[i++] = static_cast<std::int8_t>(t);
    h[HP_FROM_WIND] = 2;
    h[HP_OWN_WIND] = 2;
    h[HP_ROUND_WIND] = 1;
    return h;
}

std::string show(const Haipai& h) {
    std::string s;
    for (int i = 1; i <= HP_TILE_SLOTS; ++i) s += std::to_string(h[i]) + (i < HP_TILE_SLOTS ? " " : "");
    return s;
}

struct Needs {
    std::int8_t hitu[CODE_TABLE_SIZE];
    MeiTable mei;
};

// Each entry: tile code, copies needed, copies visible.
Needs make_needs(std::initializer_list<std::pair<int, std::pair<int, int>>> entries) {
    Needs n{};
    for (const auto& e : entries) {
        n.hitu[e.first] = static_cast<std::int8_t>(e.second.first);
        n.mei[e.first] = static_cast<std::int8_t>(e.second.second);
    }
    return n;
}

namespace fs = std::filesystem;

class CalcProb : public ::testing::Test {
   protected:
    void SetUp() override {
        old_dir_ = fs::current_path();
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir_ = fs::temp_directory_path() / ("orvek-calc-prob-" + name + "-" + std::to_string(std::random_device{}()));
        ASSERT_TRUE(fs::create_directory(dir_));
        fs::current_path(dir_);
        param_ = ENGINE_PARAM_DEFAULT;
        param_[EP_SCORE_MODE] = SCORE_MODE_DEFAULT;
    }
    void TearDown() override {
        fs::current_path(old_dir_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    ProbResult run(std::int32_t wall, std::int8_t draws, const Needs& needs, Haipai& target) {
        ProbResult r{};
        r[PR_MIN_BONUS] = -7.0;  // shows whether element 3 is written
        calc_prob(r, wall, draws, needs.mei, sute_, needs.hitu, target, dora_, param_);
        return r;
    }

    fs::path old_dir_, dir_;
    EngineParam param_{};
    SuteTable sute_{};
    DoraList dora_{};
};

// Text mode: the line ends are the platform's.
std::string read_file(const char* name) {
    std::ifstream in(name);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool file_exists(const char* name) { return fs::exists(name); }

std::string key_text(int wall, const std::string& lead, int draws) {
    char w[8], d[8];
    std::snprintf(w, sizeof w, "%3d", wall);
    std::snprintf(d, sizeof d, "%2d", draws);
    return std::string(w) + "," + lead + std::string(18 - lead.size(), '0') + "," + d;
}

// 12 13 14, 16 17 18, 22 23 24, 35 36 37 and the pair 28 28: all simples, sequences only,
// no three-colour sequences.
Haipai simples_target() { return make_target({12, 13, 14, 16, 17, 18, 22, 23, 24, 28, 28, 35, 36, 37}); }

TEST_F(CalcProb, NothingNeeded) {
    Haipai target = simples_target();
    target[HP_LAST_HAI] = 33;
    const Haipai before = target;
    Needs needs = make_needs({});
    needs.hitu[20] = 1;  // bytes between the suits are no tile kinds
    needs.hitu[30] = 1;
    needs.hitu[40] = 1;
    needs.mei[20] = 5;  // nor are their visible counts
    needs.mei[30] = 7;
    const ProbResult r = run(78, 7, needs, target);
    EXPECT_EQ(r[PR_WIN_PROB], 1.0);
    EXPECT_EQ(r[PR_EXP_VALUE], 1.0);
    EXPECT_EQ(r[PR_MIN_BONUS], -7.0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(target.b), HAIPAI_SIZE),
              std::string(reinterpret_cast<const char*>(before.b), HAIPAI_SIZE));
}

TEST_F(CalcProb, ImpossibleTargets) {
    const struct {
        const char* name;
        Needs needs;
        std::int8_t draws;
    } cases[] = {
        {"3 needed of 2 unseen", make_needs({{14, {3, 2}}}), 7},
        {"an impossible kind beside a possible one", make_needs({{14, {1, 0}}, {28, {2, 3}}}), 7},
        {"4 needed in 3 draws", make_needs({{14, {2, 0}}, {28, {2, 0}}}), 3},
        {"1 needed, no draws", make_needs({{14, {1, 0}}}), 0},
        {"five visible of a kind not needed", make_needs({{14, {1, 0}}, {45, {0, 5}}}), 7},
        {"more needed than a kind has", make_needs({{14, {9, 0}}}), 7},
    };
    for (const auto& c : cases) {
        Haipai target = simples_target();
        const ProbResult r = run(111, c.draws, c.needs, target);
        EXPECT_EQ(r[PR_WIN_PROB], 0.0) << c.name;
        EXPECT_EQ(r[PR_EXP_VALUE], 0.0) << c.name;
        EXPECT_EQ(r[PR_MIN_BONUS], -7.0) << c.name;
        EXPECT_EQ(target[HP_LAST_HAI], 0) << c.name;
    }
    EXPECT_FALSE(file_exists(PROB_FILE_NAME));
}

// Counts outside 0..4 on kinds the target does not need change nothing.
TEST_F(CalcProb, OddCountsOfOtherKindsChangeNothing) {
    Haipai plain_target = simples_target();
    const ProbResult plain = run(78, 7, make_needs({{14, {1, 1}}}), plain_target);
    ASSERT_GT(plain[PR_WIN_PROB], 0.0);
    for (int odd : {-1, -2, -100}) {
        Needs needs = make_needs({{14, {1, 1}}, {47, {0, odd}}, {11, {odd, 0}}});
        Haipai target = simples_target();
        const ProbResult r = run(78, 7, needs, target);
        EXPECT_EQ(r[PR_WIN_PROB], plain[PR_WIN_PROB]) << odd;
        EXPECT_EQ(r[PR_EXP_VALUE], plain[PR_EXP_VALUE]) << odd;
        EXPECT_EQ(r[PR_MIN_BONUS], plain[PR_MIN_BONUS]) << odd;
        EXPECT_EQ(target[HP_LAST_HAI], 14) << odd;
    }
}

// The completions below are scored by the rules: South's closed hand in an East round,
// evaluation A a self-draw without riichi, B a win on a discard with riichi, no dora.
// Winning the simples target on 14 (two-sided, 12-13 waiting): A = self-draw, pinfu, all
// simples, 3 han 20 fu = 640; B = riichi, pinfu, all simples, 3 han 30 fu = 960.
TEST_F(CalcProb, OneKindValuedWithSquareWeight) {
    Haipai target = simples_target();
    const Haipai before = target;
    param_[EP_SQUARE_WEIGHT] = 0.5;
    const ProbResult r = run(78, 7, make_needs({{14, {1, 0}}}), target);
    const double p = 0.3188320451478346;
    EXPECT_LT(rel_diff(r[PR_WIN_PROB], p), 4e-16) << show(target);
    EXPECT_LT(rel_diff(r[PR_EXP_VALUE], 1.3503 * (0.5 * p * p + 0.5 * p) * (640 + 2 * 960)), 1e-15);
    EXPECT_EQ(r[PR_MIN_BONUS], 960.0);
    EXPECT_EQ(target[HP_LAST_HAI], 14);
    target[HP_LAST_HAI] = before[HP_LAST_HAI];
    EXPECT_EQ(show(target), show(before));
    EXPECT_FALSE(file_exists(PROB_FILE_NAME));  // the table answered
}

TEST_F(CalcProb, MinimumValueDecidesWhetherACompletionCounts) {
    // r of point_a 640 is 2600: it counts from min_point 2600 on; the bonus is taken either way.
    const struct {
        double min_point;
        bool counts;
    } cases[] = {{2600.0, true}, {2600.5, false}};
    for (const auto& c : cases) {
        param_[EP_MIN_POINT] = c.min_point;
        Haipai target = simples_target();
        const ProbResult r = run(78, 7, make_needs({{14, {1, 0}}}), target);
        EXPECT_EQ(r[PR_WIN_PROB] > 0.0, c.counts) << c.min_point;
        EXPECT_EQ(r[PR_EXP_VALUE] > 0.0, c.counts) << c.min_point;
        if (!c.counts) {
            EXPECT_EQ(r[PR_WIN_PROB], 0.0);
            EXPECT_EQ(r[PR_EXP_VALUE], 0.0);
        }
        EXPECT_EQ(r[PR_MIN_BONUS], 960.0) << c.min_point;
    }
}

TEST_F(CalcProb, CompletionWithoutScoringItemsCountsNothing) {
    // Open (a chi of 16-17-18) with a terminal pair: no item in either evaluation, so
    // point_a 0 gives r = 100, below the default minimum of 101.
    Haipai target = make_target({12, 13, 14, 19, 19, 22, 23, 24, 35, 36, 37, 16, MELD_CHI, 0});
    target[HP_MELD_COUNT] = 1;
    const ProbResult r = run(78, 7, make_needs({{14, {1, 0}}}), target);
    EXPECT_EQ(r[PR_WIN_PROB], 0.0) << show(target);
    EXPECT_EQ(r[PR_EXP_VALUE], 0.0);
    EXPECT_EQ(r[PR_MIN_BONUS], 0.0);
    EXPECT_EQ(target[HP_LAST_HAI], 14);
}

TEST_F(CalcProb, LowerKindThatScoresNothingAddsNothing) {
    // 12 12, 15 16 17, 22 23 24, 26 27 28, 32 33 34 needing a 12 (3 unseen) and a 28 (4 unseen).
    // Won on 12 (pair wait): self-draw and all simples, 2 han, below min_han 3: point_a 0
    // and point_b 0. Won on 28 (two-sided): A = self-draw, pinfu, all simples, 3 han 20 fu =
    // 640; B = riichi, pinfu, all simples, 3 han 30 fu = 960.
    param_[EP_MIN_HAN] = 3.0;
    Haipai target = make_target({12, 12, 15, 16, 17, 22, 23, 24, 26, 27, 28, 32, 33, 34});
    const ProbResult r = run(78, 7, make_needs({{12, {1, 1}}, {28, {1, 0}}}), target);
    std::int8_t hitu2[HITU2_SIZE] = {0, 1, 1};
    std::int8_t h2[H2_SIZE] = {0, 4, 3};
    const double p28 = lookup_prob(78, 7, hitu2, h2);
    ASSERT_GT(p28, 0.0);
    const double w = param_[EP_SQUARE_WEIGHT];
    EXPECT_EQ(r[PR_WIN_PROB], p28) << show(target);
    EXPECT_LT(rel_diff(r[PR_EXP_VALUE], 1.3503 * (w * p28 * p28 + (1 - w) * p28) * (640 + 2 * 960)), 1e-15);
    EXPECT_EQ(r[PR_MIN_BONUS], 960.0);
    EXPECT_EQ(target[HP_LAST_HAI], 28);
}

TEST_F(CalcProb, BonusIsTheSmallestOverAllKinds) {
    // The same target with min_point 2300: the 12 (A = 2 han 24 -> 30 fu = 480, r 2000) does
    // not count, but its B = riichi, all simples, 2 han 32 -> 40 fu = 640 is the bonus.
    param_[EP_MIN_POINT] = 2300.0;
    Haipai target = make_target({12, 12, 15, 16, 17, 22, 23, 24, 26, 27, 28, 32, 33, 34});
    const ProbResult r = run(78, 7, make_needs({{12, {1, 1}}, {28, {1, 0}}}), target);
    std::int8_t hitu2[HITU2_SIZE] = {0, 1, 1};
    std::int8_t h2[H2_SIZE] = {0, 4, 3};
    EXPECT_EQ(r[PR_WIN_PROB], lookup_prob(78, 7, hitu2, h2)) << show(target);
    EXPECT_EQ(r[PR_MIN_BONUS], 640.0);
}

// Keys as calc_prob builds them, read back from the records of a horizon the table lacks.
TEST_F(CalcProb, KeysOfEachKindInTheRecord) {
    // 13 14 15, 21 22 23, 31 32 33, 41 41 41, 46 46: closed, so every completion scores.
    const Haipai winds = make_target({13, 14, 15, 21, 22, 23, 31, 32, 33, 41, 41, 41, 46, 46});
    const Haipai pairs = make_target({12, 12, 13, 14, 15, 22, 23, 24, 32, 33, 34, 36, 37, 38});
    const struct {
        const char* name;
        Haipai target;
        Needs needs;
        std::vector<std::string> leads;  // key digits per kind, in code order
        int last_hai;
    } cases[] = {
        {"15 of 3, 23 of 1", winds, make_needs({{15, {1, 1}}, {23, {1, 3}}}), {"1311", "1113"}, 23},
        {"15 of 3, 23 of 1, 31 of 2",
         winds,
         make_needs({{15, {1, 1}}, {23, {1, 3}}, {31, {1, 2}}}),
         {"131112", "111213", "121113"},
         31},
        {"12 twice of 2, 13 of 4", pairs, make_needs({{12, {2, 2}}, {13, {1, 0}}}), {"2214", "1422"}, 13},
    };
    for (const auto& c : cases) {
        std::remove(PROB_FILE_NAME);
        Haipai target = c.target;
        const ProbResult r = run(111, 7, c.needs, target);
        const std::vector<std::string> lines = lines_of(read_file(PROB_FILE_NAME));
        ASSERT_EQ(lines.size(), c.leads.size()) << c.name;
        double sum = 0.0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].substr(0, PROB_KEY_LEN), key_text(111, c.leads[i], 7)) << c.name;
            ASSERT_GT(lines[i].size(), static_cast<std::size_t>(PROB_KEY_LEN + 1));
            EXPECT_EQ(lines[i][PROB_KEY_LEN], ',');
            const double p = std::strtod(lines[i].c_str() + PROB_KEY_LEN + 1, nullptr);
            EXPECT_GT(p, 0.0) << c.name;
            sum = i == 0 ? p : sum + p;
        }
        EXPECT_EQ(r[PR_WIN_PROB], sum) << c.name;
        EXPECT_EQ(target[HP_LAST_HAI], c.last_hai) << c.name;
    }
}

TEST_F(CalcProb, TableMissIsComputedAndRecordedOnce) {
    const double expected = (111.0 * 110 * 109 * 108 - 104.0 * 103 * 102 * 101) / (111.0 * 110 * 109 * 108);
    Haipai target = simples_target();
    const ProbResult first = run(111, 7, make_needs({{14, {1, 0}}}), target);
    EXPECT_LT(rel_diff(first[PR_WIN_PROB], expected), 2e-15);
    const std::string once = read_file(PROB_FILE_NAME);
    char line[128];
    std::snprintf(line, sizeof line, "%s,%21.19e\n", key_text(111, "14", 7).c_str(), first[PR_WIN_PROB]);
    EXPECT_EQ(once, line);
    const ProbResult second = run(111, 7, make_needs({{14, {1, 0}}}), target);
    EXPECT_EQ(read_file(PROB_FILE_NAME), once);
    EXPECT_EQ(second[PR_WIN_PROB], first[PR_WIN_PROB]);
    EXPECT_EQ(second[PR_EXP_VALUE], first[PR_EXP_VALUE]);
}

TEST_F(CalcProb, NoRecordForAZeroProbabilityOrATableHit) {
    Haipai target = simples_target();
    param_[EP_MIN_POINT] = 1e9;  // nothing counts: P is 0.0 after the value step
    run(111, 7, make_needs({{14, {1, 0}}}), target);
    EXPECT_FALSE(file_exists(PROB_FILE_NAME));
    param_[EP_MIN_POINT] = ENGINE_PARAM_DEFAULT[EP_MIN_POINT];
    run(78, 7, make_needs({{14, {1, 0}}}), target);
    EXPECT_FALSE(file_exists(PROB_FILE_NAME));
}

TEST_F(CalcProb, ResultsDoNotDependOnTheFile) {
    Haipai target = simples_target();
    const ProbResult free = run(111, 7, make_needs({{14, {1, 0}}, {28, {1, 2}}}), target);
    std::remove(PROB_FILE_NAME);
    ASSERT_TRUE(fs::create_directory(PROB_FILE_NAME));  // cannot be read or appended to
    const ProbResult blocked = run(111, 7, make_needs({{14, {1, 0}}, {28, {1, 2}}}), target);
    for (int i = PR_WIN_PROB; i <= PR_MIN_BONUS; ++i) EXPECT_EQ(blocked[i], free[i]) << "element " << i;
    EXPECT_TRUE(fs::is_directory(PROB_FILE_NAME));
}

}  // namespace
