// Offline drivers: the self-play wall, horizon, points and record texts, and the position records.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/choose_sute.h"
#include "harness/position_test.h"
#include "harness/selfplay_parts.h"

namespace {

// Checks the parts the offline drivers are built from, then one driver run as a whole. The
// self-play tests go from tile identifiers and the shuffled wall through the draw horizon and
// point rounding to the texts written for a win. There score_selfplay_win has to run first,
// because it fills the result that format_win_records prints. The position tests compare the
// driver's answer with a direct choose_sute call on the same position built by hand, and parse the
// captured console text.
TEST(SelfplayWall, IdentifierToCode) {
    const struct { int identifier, code; } cases[] = {
        {1, 11}, {4, 11}, {5, 12}, {36, 19}, {37, 21}, {72, 29}, {73, 31}, {108, 39}, {109, 41}, {136, 47},
    };
    // Four consecutive identifiers share a code, and codes ending in 0 are skipped: 37 is the
    // tenth kind and becomes 21, not 20.
    for (const auto& c : cases) EXPECT_EQ(code_of_identifier(c.identifier), c.code) << c.identifier;
}

// Values in 1 to 136 with no repeat over 136 places can only be a permutation, so these checks
// suffice without comparing against a particular order.
TEST(SelfplayWall, ShuffleIsAPermutationWithFourCopiesPerCode) {
    // One element more than the wall, because positions and identifiers both count from 1.
    int yama[WALL_TILES + 1] = {};
    shuffle_identifiers(yama);
    bool seen[WALL_TILES + 1] = {};
    int copies[CODE_TABLE_SIZE] = {};
    for (int i = 1; i <= WALL_TILES; ++i) {
        // The range is asserted before the value is used as an index into seen.
        ASSERT_GE(yama[i], 1);
        ASSERT_LE(yama[i], WALL_TILES);
        EXPECT_FALSE(seen[yama[i]]) << "identifier twice: " << yama[i];
        seen[yama[i]] = true;
        ++copies[code_of_identifier(yama[i])];
    }
    // 20, 30 and 40 lie in the range but name no tile, so they must have no copies.
    for (int c = 11; c <= 47; ++c) EXPECT_EQ(copies[c], c % 10 == 0 ? 0 : 4) << c;
}

TEST(SelfplayHorizon, WallAndDrawsByDraw) {
    // Draws 1..11: 111/7, 12: 110/6, 13: 109/5, 14: 108/4, 15..18: 107/3.
    const struct { int draw, wall, draws; } cases[] = {
        {1, 111, 7}, {11, 111, 7}, {12, 110, 6}, {13, 109, 5}, {14, 108, 4}, {15, 107, 3}, {18, 107, 3},
    };
    for (const auto& c : cases) {
        // k follows the draw but is held between 11 and 15: draw 1 gives 11, so 122 - 11 = 111 and
        // 18 - 11 = 7, while draw 18 gives 15, so 107 and 3. Both figures come from one k and
        // therefore fall together.
        const int k = horizon_of_draw(c.draw);
        EXPECT_EQ(122 - k, c.wall) << c.draw;
        EXPECT_EQ(18 - k, c.draws) << c.draw;
    }
}

// point_a is raised by a third, rounded up to a hundred and then paid three times: 720 becomes
// 960, then 1000, then 3000. Rounding after the tripling would give 2900 instead. A value of 0
// still pays 100 three times.
TEST(SelfplayPoints, ThreeRoundedPayments) {
    const struct { int point_a, points; } cases[] = {{360, 1500}, {3000, 12000}, {720, 3000}, {0, 300}};
    for (const auto& c : cases) EXPECT_EQ(selfplay_points(c.point_a), c.points) << c.point_a;
}

// Fills slots from 1 in the order given, without sorting, and leaves the other fields 0; callers
// pass the tiles in ascending order.
Haipai hand_of(std::initializer_list<int> tiles) {
    Haipai h{};
    int i = 1;
    for (int t : tiles) h[i++] = static_cast<std::int8_t>(t);
    return h;
}

// Honours are printed by their last digit under j, so 41 41 41 42 43 reads 11123j. A suit without
// tiles is left out together with its comma, as the second hand shows.
TEST(SelfplayText, HandLine) {
    char line[64];
    format_hand_line(hand_of({11, 12, 13, 24, 25, 26, 37, 38, 39, 41, 41, 41, 42, 43}), line, sizeof line);
    EXPECT_STREQ(line, "123m,456p,789s,11123j\n");
    format_hand_line(hand_of({11, 11, 12, 13, 14, 15, 16, 17, 18, 19, 19, 19, 21, 21}), line, sizeof line);
    EXPECT_STREQ(line, "112345678999m,11p\n");
}

// Zero counts are printed too, so a tile is found by its place: nine per suit and seven honours,
// with no place for the codes ending in 0.
TEST(SelfplayText, VisibleCounts) {
    MeiTable mei{};
    mei[11] = 1;
    mei[19] = 2;
    mei[21] = 3;
    mei[47] = 4;
    char line[160];
    format_visible_counts(mei, line, sizeof line);
    EXPECT_STREQ(line, "[1,0,0,0,0,0,0,0,2][3,0,0,0,0,0,0,0,0][0,0,0,0,0,0,0,0,0][0,0,0,0,0,0,4]\n");
}

TEST(SelfplayText, ItemsInBothFiles) {
    // A win with the items 5 and 7 (riichi, self-draw); and one with 12 besides.
    WinResult point{};
    // The item elements left at 0 after these two must add nothing to either text.
    point[WR_ITEMS] = 5;
    point[WR_ITEMS + 1] = 7;
    char res[64];
    char log[64];
    format_res_items(point, res, sizeof res);
    format_log_items(point, log, sizeof log);
    EXPECT_STREQ(res, "0507");
    EXPECT_STREQ(log, "57");
    // A two-digit item shows the difference: the res text pads to two digits and can be split
    // again, while the log text runs 5, 7 and 12 together as 5712.
    point[WR_ITEMS + 2] = 12;
    format_res_items(point, res, sizeof res);
    format_log_items(point, log, sizeof log);
    EXPECT_STREQ(res, "050712");
    EXPECT_STREQ(log, "5712");
}

// A closed dealer hand, 30 fu: the runs 11 12 13, 25 26 27 and 33 34 35, the pair 22 and a
// concealed triplet of 37; won by drawing 13. With riichi and the self-draw it is 2 han (720 for the
// dealer); the dora 44 is not in the hand.
Haipai won_hand(int reach_turn) {
    // The winning 13 is already among the 14 tiles, and equal from and own winds make the win a
    // self-draw.
    Haipai h = hand_of({11, 12, 13, 22, 22, 25, 26, 27, 33, 34, 35, 37, 37, 37});
    h[HP_LAST_HAI] = 13;
    h[HP_FROM_WIND] = 1;
    h[HP_OWN_WIND] = 1;
    h[HP_ROUND_WIND] = 1;
    h[HP_REACH_TURN] = static_cast<std::int8_t>(reach_turn);
    h[HP_ENGINE_BYTE] = 8;
    return h;
}

// Lists the nonzero items in stored order, with a space after each, the last included; expected
// strings such as "5 7 " need that trailing space.
std::string items_of(const WinResult& point) {
    std::string out;
    for (int k = WR_ITEMS; k <= 19; ++k)
        if (point[k] != 0) out += std::to_string(point[k]) + " ";
    return out;
}

// Scores the same hand under different riichi turns, winning turns and ura-dora tiles, then
// formats the result, so an error in either step shows in the texts.
TEST(SelfplayWin, ScoringAndRecords) {
    const struct {
        const char* name;
        // Ippatsu depends on reach_turn being exactly t - 1: 8 with a win at 9 qualifies, 7 does
        // not.
        int reach_turn, t, ura;
        int point_a;
        const char* items;
        // State left in the hand by the scoring: the riichi turn turns negative for ippatsu, and a
        // first-draw win sets the special code.
        int reach_after, special_after;
        const char* console;
        // The log gives the points in hundreds, so 11700 appears as p117, while the console and
        // res texts print them in full.
        const char* log;
        const char* res;
    } cases[] = {
        // Riichi at draw 5, win at draw 9: 720 -> a 960 -> 3000.
        {"riichi four draws back", 5, 9, 23, 720, "5 7 ", 5, 0, "turn9,3000pt,ura23\n\n", "u23t9p30,57\n",
         ",3000,0507,"},
        {"riichi two draws back", 7, 9, 23, 720, "5 7 ", 7, 0, "turn9,3000pt,ura23\n\n", "u23t9p30,57\n",
         ",3000,0507,"},
        // Riichi on the previous draw: negated, ippatsu; 3 han 30 fu = 960 x 1.5 = 1440 -> a 1920 -> 6000.
        {"ippatsu", 8, 9, 23, 1440, "5 6 7 ", -8, 0, "turn9,6000pt,ura23\n\n", "u23t9p60,567\n",
         ",6000,050607,"},
        // The ura-dora tile is the pair: +2, 4 han 30 fu = 1920 x 1.5 = 2880 -> a 3840 -> 11700.
        {"ura-dora on the pair", 5, 9, 22, 2880, "5 7 51 ", 5, 0, "turn9,11700pt,ura22\n\n",
         "u22t9p117,5751\n", ",11700,050751,"},
        // A win on the first draw: the first-turn limit alone, 8000 x 1.5 = 12000 -> a 16000 -> 48000.
        {"first draw", 0, 1, 23, 12000, "41 ", 0, SPECIAL_FIRST_TURN, "turn1,48000pt,ura23\n\n",
         "u23t1p480,41\n", ",48000,41,"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, since the scoring writes the riichi turn and the special-win
        // code into it.
        Haipai tehai = won_hand(c.reach_turn);
        DoraList dora{};
        // Only the open dora is set here; the ura-dora must be put in by the scoring call, which
        // is checked after it.
        dora[DORA_FIRST] = 44;
        EngineParam param = {{0, 0, 0.05, 0.5, 1.0, 101.0, 6.0, 0, 0, 0, 0}};
        WinResult point;
        for (int k = 0; k < WIN_RESULT_SIZE; ++k) point[k] = 99;  // cleared before the scoring
        score_selfplay_win(point, tehai, dora, c.t, c.ura, param);
        EXPECT_EQ(dora[URA_DORA_FIRST], c.ura);
        EXPECT_EQ(param[EP_SCORE_MODE], SCORE_MODE_DEFAULT);
        EXPECT_EQ(tehai[HP_REACH_TURN], c.reach_after);
        EXPECT_EQ(tehai[HP_SPECIAL_WIN], c.special_after);
        EXPECT_EQ(point[WR_POINT_A], c.point_a);
        EXPECT_EQ(items_of(point), c.items);
        // eval_win leaves elements above 19 alone, so the 99 here disappears only if the whole
        // record is cleared before scoring.
        EXPECT_EQ(point[20], 0);

        char console[64];
        char log[64];
        char res[64];
        // A single size is passed for three buffers, so they must all be as large as console.
        format_win_records(c.t, point, c.ura, console, log, res, sizeof console);
        EXPECT_STREQ(console, c.console);
        EXPECT_STREQ(log, c.log);
        EXPECT_STREQ(res, c.res);
    }
}

// The result is filled by hand, which tests the texts apart from the scoring.
TEST(SelfplayWin, RecordsOfTheTurnNineExample) {
    WinResult point{};
    point[WR_POINT_A] = 720;
    point[WR_ITEMS] = ITEM_REACH;
    point[WR_ITEMS + 1] = ITEM_TUMO;
    char console[64];
    char log[64];
    char res[64];
    format_win_records(9, point, 23, console, log, res, sizeof console);
    EXPECT_STREQ(console, "turn9,3000pt,ura23\n\n");
    EXPECT_STREQ(log, "u23t9p30,57\n");
    EXPECT_STREQ(res, ",3000,0507,");
}

// Splits at newlines and keeps empty lines. A final newline adds no empty entry, so the last
// element is the last printed line; text after the last newline is kept as a line of its own.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// Shift-JIS (code page 932) pieces of the console lines.
const std::string SJIS_DISCARD = "\x82\xf0\x8e\xcc\x82\xc4\x82\xdc\x82\xb5\x82\xe5\x82\xa4\x81\x42";  // を捨てましょう。
// A hex escape takes in all hex digits that follow it; the bracket is none, so it ends the escape
// here.
const std::string SJIS_CALL = "\x96\xc2\x82\xab[";  // 鳴き[
const std::string SJIS_CALL_MID = "]\x82\xb5\x82\xc4";  // ]して
// Also the ending of SJIS_DISCARD, which is why one suffix finds the advice line with or without a
// call.
const std::string SJIS_ADVICE_END = "\x82\xdc\x82\xb5\x82\xe5\x82\xa4\x81\x42";  // ましょう。
const std::string SJIS_SECONDS = "\x95\x62(";  // 秒(
const std::string SJIS_TIMING_END = "\x95\xaa)\x82\xbe\x82\xaf\x82\xa9\x82\xa9\x82\xe8\x82\xdc\x82\xb5\x82\xbd\x81\x42";  // 分)だけかかりました。

// Refuses an empty string, so a missing number fails, and a minus sign as well.
bool all_digits(const std::string& s) {
    if (s.empty()) return false;
    for (char ch : s)
        if (ch < '0' || ch > '9') return false;
    return true;
}

// "%.3f=%d秒(%d分)だけかかりました。"
bool is_timing_line(const std::string& line) {
    const std::size_t eq = line.find('=');
    const std::size_t sec = line.find(SJIS_SECONDS);
    if (eq == std::string::npos || sec == std::string::npos || sec < eq) return false;
    const std::string clock = line.substr(0, eq);
    const std::size_t dot = clock.find('.');
    // In "0.125=" the '=' is at 5 and the dot at 1, and 5 - 1 - 1 = 3 decimals, as required.
    if (dot == std::string::npos || !all_digits(clock.substr(0, dot)) || clock.size() - dot - 1 != 3 ||
        !all_digits(clock.substr(dot + 1)))
        return false;
    if (!all_digits(line.substr(eq + 1, sec - eq - 1))) return false;
    const std::size_t minutes = sec + SJIS_SECONDS.size();
    // Keeps the unsigned arithmetic below in range: on a shorter line end would wrap round or fall
    // before minutes, and the length end - minutes would be huge.
    if (line.size() < minutes + SJIS_TIMING_END.size()) return false;
    const std::size_t end = line.size() - SJIS_TIMING_END.size();
    return line.compare(end, std::string::npos, SJIS_TIMING_END) == 0 &&
           all_digits(line.substr(minutes, end - minutes));
}

TEST(PositionTest, CallBranchAdviceTimingAndAnswer) {
    // The same position built here: the dealer holds 11 12 21 21 22 23 23 24 25 32 33 45 45 and the
    // next player discards the third 45; dora 33, one more 45 already seen.
    Haipai haipai = hand_of({11, 12, 21, 21, 22, 23, 23, 24, 25, 32, 33, 45, 45, 45});
    haipai[HP_LAST_HAI] = 45;
    // Differs from the own wind, which makes the last tile another player's discard and not a
    // draw.
    haipai[HP_FROM_WIND] = 2;
    haipai[HP_OWN_WIND] = 1;
    haipai[HP_ROUND_WIND] = 1;
    haipai[HP_ENGINE_BYTE] = SYANTEN_UNKNOWN;
    DoraList dora{};
    dora[DORA_FIRST] = 33;
    MeiTable mei{};
    // Counts include the hand itself: 45 stands at 4 for the three in the record and the one seen
    // before, 33 at 2 for the one held and one outside.
    for (auto [code, n] : {std::pair{11, 1}, {12, 1}, {21, 2}, {22, 1}, {23, 2}, {24, 1}, {25, 1}, {32, 1},
                           {33, 2}, {45, 4}})
        mei[code] = static_cast<std::int8_t>(n);
    SuteTable sute{};
    EngineParam param = {{0.0, 0.0, 0.02, 0.5, 1.0, 101.0, 6.0, 0.0, 0.0, 0.0, 0.0}};
    // Whatever this first call prints is captured and dropped, so that the second capture holds
    // the driver's output alone.
    testing::internal::CaptureStdout();
    // A wall of 111 with 7 draws is the horizon of draws 1 to 11.
    const int expected = choose_sute(haipai, 2, dora, mei, sute, nullptr, 111, 7, param);
    testing::internal::GetCapturedStdout();

    testing::internal::CaptureStdout();
    const int d = run_position_test();
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(d, expected);
    // The branch for another player's discard: no call answers the offered tile itself, a call
    // can only be a pon of the green dragon.
    EXPECT_TRUE(d == 45 || (d / CALL_BASE == CALLTYPE_PON && d % CALL_BASE > 10)) << d;

    // A call is coded as type times CALL_BASE plus the tile to discard, so division and remainder
    // recover the two numbers in the text; a plain answer is the tile itself.
    const std::string advice = d > CALL_BASE ? SJIS_CALL + std::to_string(d / CALL_BASE) + SJIS_CALL_MID +
                                                   std::to_string(d % CALL_BASE) + SJIS_DISCARD
                                             : std::to_string(d) + SJIS_DISCARD;
    const std::vector<std::string> lines = lines_of(out);
    // Asserted because the second line from the end is indexed below.
    ASSERT_GE(lines.size(), 2u) << out;
    int advice_lines = 0;
    for (const std::string& line : lines)
        if (line.size() >= SJIS_ADVICE_END.size() &&
            line.compare(line.size() - SJIS_ADVICE_END.size(), std::string::npos, SJIS_ADVICE_END) == 0)
            ++advice_lines;
    EXPECT_EQ(advice_lines, 1) << out;
    // The advice has to stand directly before the timing line, with any other output ahead of
    // both.
    EXPECT_EQ(lines[lines.size() - 2], advice) << out;
    EXPECT_TRUE(is_timing_line(lines.back())) << lines.back();
    // lines_of gives the same lines with or without a final newline, so it is checked on the raw
    // text.
    EXPECT_EQ(out.back(), '\n');
}

// Ties the driver's built-in position to the one rebuilt in the test above, whose comparison of
// answers means something only while the two agree.
TEST(PositionTest, BuiltInRecords) {
    PositionRecords r;
    build_position(r);
    EXPECT_EQ(r.haipai[HP_FROM_WIND], 2);
    EXPECT_EQ(r.haipai[HP_OWN_WIND], 1);
    EXPECT_EQ(r.haipai[HP_LAST_HAI], 45);
    EXPECT_EQ(r.haipai[HP_ENGINE_BYTE], SYANTEN_UNKNOWN);
    EXPECT_EQ(r.param[EP_KEEP_RATIO], 0.02);
    EXPECT_EQ(r.param[EP_MIN_POINT], 101.0);
    int expected[CODE_TABLE_SIZE] = {};
    for (auto [code, n] : {std::pair{11, 1}, {12, 1}, {21, 2}, {22, 1}, {23, 2}, {24, 1}, {25, 1}, {32, 1},
                           {33, 2}, {45, 4}})
        expected[code] = n;
    // Goes over the whole table, so a count on a tile that should have none fails as well.
    for (int c = 0; c < CODE_TABLE_SIZE; ++c) EXPECT_EQ(r.mei[c], expected[c]) << "code " << c;
}

}  // namespace
