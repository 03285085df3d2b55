// Win test: the decomposition search with its record order, and eval_win's modes and result.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "engine/eval_win.h"
#include "engine/eval_win_internal.h"
#include "tests/unit/score_test_notation.h"

namespace {

// Runs the decomposition search and the win evaluation on hands written in tile notation and
// compares the results with tables worked out beforehand. make_hand turns a table row into the
// hand record both functions take. The first table checks the readings the search lists, in exact
// order; the second checks which of those readings eval_win reports, with its two scores and the
// item list. The result record is filled with SENTINEL before the call, so an element left alone
// can be told from one set to zero. Order matters in both tables, since a tie between readings
// goes to the earlier one.
constexpr std::int32_t SENTINEL = 0x5A5A;
constexpr std::int8_t NO_ENGINE_BYTE = SYANTEN_UNKNOWN;

// Concealed tiles sorted ascending (the 14th among them), then the meld triples up to slot 14.
Haipai make_hand(const char* tiles, const char* melds, const char* last, int from, int own, int round, int reach,
                 std::int8_t engine_byte, std::int8_t dora_extra) {
    // Starts from all zeros, so fields not set below, and element 0, stay 0.
    Haipai h{};
    // The text must already include the winning tile, and tiles plus meld triples must come to 14,
    // because i is not bounded: "33s" with four melds gives 2 + 12.
    std::vector<int> concealed = notation::tiles(tiles);
    // Expected pair positions are slots of the ascending hand, so an unsorted row would shift
    // them. The melds are appended after this sort and keep the order in which they were written.
    std::sort(concealed.begin(), concealed.end());
    int i = 1;
    for (int t : concealed) h[i++] = static_cast<std::int8_t>(t);
    for (int b : notation::melds(melds)) h[i++] = static_cast<std::int8_t>(b);
    h[HP_LAST_HAI] = static_cast<std::int8_t>(notation::tile(last));
    // Equal from and own mean a self-draw and different ones a ron: the rows with 2, 2 list
    // ITEM_TUMO, the one with 3, 2 does not.
    h[HP_FROM_WIND] = static_cast<std::int8_t>(from);
    h[HP_OWN_WIND] = static_cast<std::int8_t>(own);
    h[HP_ROUND_WIND] = static_cast<std::int8_t>(round);
    h[HP_MELD_COUNT] = static_cast<std::int8_t>(notation::meld_count(melds));
    h[HP_REACH_TURN] = static_cast<std::int8_t>(reach);
    h[HP_ENGINE_BYTE] = engine_byte;
    h[HP_DORA_EXTRA] = dora_extra;
    return h;
}

// Builds a test name out of free text. GoogleTest accepts only letters, digits and underscores
// there, so other characters become '_'; the index in front keeps two texts apart that turn out
// equal after the replacement.
std::string case_name(const char* text, std::size_t index) {
    std::string name;
    // The cast matters because isalnum is undefined for a negative char other than EOF.
    for (const char* p = text; *p != '\0'; ++p) name += (std::isalnum(static_cast<unsigned char>(*p)) != 0) ? *p : '_';
    return std::to_string(index) + "_" + name;
}

// ---------------------------------------------------------------------------
// The decomposition search: which readings, in which order, with which set order.
// ---------------------------------------------------------------------------
struct FoundRecord {
    // pairpos is the slot of the pair's first tile in the sorted hand: in 11223344556677m the pair
    // 4-4 starts at slot 7. It is 0 for seven pairs and thirteen orphans. The kinds match the sets
    // counted back from the pair: 333m 222m 123m 111m 99m gives triplet, then sequence.
    int pairpos, kind1, kind2;
    const char* melds;
    // Sets run from the highest down, the reverse of the sorted hand, so 123p789p55z is expected
    // as 789p 123p 55z.
    const char* sets;  // the reading: concealed sets in order, then the pair
};

struct SearchCase {
    const char* name;
    const char* tiles;
    const char* melds;
    const char* last;
    // Empty means the search must report a count of 0.
    std::vector<FoundRecord> records;
};

// clang-format off
const SearchCase SEARCH_CASES[] = {
    {"pairs 1-1 to 7-7: seven pairs, then the pairs 1-1, 4-4 and 7-7", "11223344556677m", "", "7m",
     {{0, KIND_SEVEN_PAIRS, 0, "", "11223344556677m"},
      {1, KIND_SEQUENCE, KIND_SEQUENCE, "", "567m567m234m234m11m"},
      {7, KIND_SEQUENCE, KIND_SEQUENCE, "", "567m567m123m123m44m"},
      {13, KIND_SEQUENCE, KIND_SEQUENCE, "", "456m456m123m123m77m"}}},
    {"1-1-1 2-2-2 3-3-3 4-5-6 9-9: triplets, then the sequences", "11122233345699m", "", "4m",
     {{13, KIND_TRIPLET, KIND_TRIPLET, "", "456m333m222m111m99m"},
      {13, KIND_SEQUENCE, KIND_SEQUENCE, "", "456m123m123m123m99m"}}},
    {"four each of 1, 2 and 3: read twice with the pair 9-9", "11112222333399m", "", "9m",
     {{13, KIND_TRIPLET, KIND_SEQUENCE, "", "333m222m123m111m99m"},
      {13, KIND_SEQUENCE, KIND_SEQUENCE, "", "123m123m123m123m99m"}}},
    {"copies passed over by a sequence stay behind in order", "112233m456p789s55z", "", "5z",
     {{13, KIND_SEQUENCE, KIND_SEQUENCE, "", "789s456p123m123m55z"}}},
    {"melds stay in front in their order", "123p789p55z", "p2m c6s", "5z",
     {{7, KIND_SEQUENCE, KIND_SEQUENCE, "p2m c6s", "789p123p55z"}}},
    {"four melds: the meld triples and the pair", "33s", "p5z p2m c3p p9s", "3s",
     {{1, 0, 0, "p5z p2m c3p p9s", "33s"}}},
    {"thirteen orphans won on another tile", "119m19p19s1234567z", "", "9m",
     {{0, KIND_THIRTEEN, 0, "", "119m19p19s1234567z"}}},
    {"thirteen orphans won on the paired tile", "19m19p19s12345677z", "", "7z",
     {{0, KIND_THIRTEEN_WAIT13, 0, "", "19m19p19s12345677z"}}},
    {"twelve kinds with two pairs: nothing", "1199m19p19s123456z", "", "9m", {}},
    {"a kind four times is no seven pairs: nothing", "1111m22p33s556677z", "", "7z", {}},
};
// clang-format on

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

// Carries no state; the row arrives through GetParam.
class DecompositionSearchTable : public ::testing::TestWithParam<SearchCase> {};

// Compares the whole list with the row: the count, then for each record its pair position, its
// kinds and its 14 tile bytes. A correct reading in the wrong place fails too.
TEST_P(DecompositionSearchTable, FindsTheReadingsInOrder) {
    const SearchCase& c = GetParam();
    const Haipai h = make_hand(c.tiles, c.melds, c.last, 2, 2, 1, 0, NO_ENGINE_BYTE, -1);
    SCOPED_TRACE(std::string(c.name) + ": " + notation::show_bytes(&h[1], HP_TILE_SLOTS));
    DecompositionList list;
    find_decompositions(h, list);
    // An assertion that stops the test, because the loop indexes the list by the expected count
    // and would otherwise read records the search never filled.
    ASSERT_EQ(list.count, static_cast<int>(c.records.size()));
    for (std::size_t n = 0; n < c.records.size(); ++n) {
        const FoundRecord& r = c.records[n];
        const DecompositionInfo& info = list.type[n];
        // Puts the melds in front of the concealed sets, so one comparison covers both parts of
        // the layout.
        const Decomposition expected = notation::decomposition(r.melds, r.sets);
        SCOPED_TRACE("record " + std::to_string(n) + ": " + notation::show_bytes(&list.ha2[n][1], HP_TILE_SLOTS));
        EXPECT_EQ(info[DI_PAIRPOS], r.pairpos);
        EXPECT_EQ(info[DI_KIND1], r.kind1);
        EXPECT_EQ(info[DI_KIND2], r.kind2);
        // Starts at 1 because tiles occupy slots 1 to 14; byte 0 is not compared.
        for (int i = 1; i <= HP_TILE_SLOTS; ++i) EXPECT_EQ(list.ha2[n][i], expected[i]) << "byte " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DecompositionSearchTable, ::testing::ValuesIn(SEARCH_CASES),
                         [](const ::testing::TestParamInfo<SearchCase>& info) {
                             return case_name(info.param.name, info.index);
                         });

// Bytes that may start a sequence: every negative byte, and below the winds those whose last
// decimal digit is 0..7.
bool starts_sequence_by_digit(int b) { return b < 0 || (b < WIND_CODE_BASE && b % 10 <= 7); }

// Checks the function against the digit rule over the full int8 range, then against fixed values
// that do not depend on that rule.
TEST(SequenceStart, AgreesWithTheDigitRuleOnEveryByte) {
    // The counter is an int since an int8 could never exceed 127 and the loop would not end.
    for (int b = -128; b <= 127; ++b)
        EXPECT_EQ(may_start_sequence(static_cast<std::int8_t>(b)), starts_sequence_by_digit(b)) << "byte " << b;
    // 0 and 10 are no tiles but end in 0, so they pass; a negative byte passes whatever its
    // digits.
    for (int b : {11, 17, 21, 27, 31, 37, 0, 10, -1, -128})
        EXPECT_TRUE(may_start_sequence(static_cast<std::int8_t>(b))) << b;
    // 40 also ends in 0, so only the bound at WIND_CODE_BASE refuses it; 18 and 19 fail by their
    // digit, having no room for two higher tiles.
    for (int b : {18, 19, 29, 38, 39, 40, 41, 47, 48, 127})
        EXPECT_FALSE(may_start_sequence(static_cast<std::int8_t>(b))) << b;
}

// ---------------------------------------------------------------------------
// eval_win: modes, min_han, choice of the best records, item list, clearing rules.
// ---------------------------------------------------------------------------
struct EvalCase {
    const char* name;
    const char* tiles;
    const char* melds;
    const char* last;
    int from, own, reach;  // round wind East
    // WIN_TEST_ONLY asks for completeness without scores, yet the thirteen-orphans rows still
    // expect their points.
    std::int8_t engine_byte;
    // Tiles after the bar are ura-dora. In "1z|9p" the pair 99p adds 2, so B with riichi reaches 3
    // han while A, a plain self-draw, has 1.
    const char* dora;
    double mode, min_han;
    // Element i of the result is stored at expect[i - 1], as element 0 has no expected value.
    std::int32_t expect[WR_HAN_B];    // elements 1..7
    // Left empty, it demands zeros in the item elements of a complete hand and untouched elements
    // in those of an incomplete one.
    std::vector<std::int32_t> items;  // elements 8.. in SCORE_MODE_ACTUAL
};

// Three sequences fill slots 1 to 9, hence the pair at 10. The closed wait rules out pinfu, so a
// ron without riichi has no item and scores 0 in the silent row.
const char* const KANCHAN = "123m567m345p99p789s";   // closed wait on 8s, the pair at slot 10
// With 7p drawn, the 1-1 reading counts 6 for the flush, 3 for the two double sequences, 1 for
// pinfu and 1 for the self-draw: 11 han. Seven pairs reach only 6 + 2 + 1 = 9. Both report
// complete 1, so element 2 tells them apart.
const char* const SEVEN_TO_ONE = "11223344556677p";  // seven pairs or sequences with three pairs
const char* const ORPHANS_WAIT13 = "19m19p19s12345677z";
// With no mode matched no reading outscores another, so the first record, seven pairs, is the one
// reported.
const double UNKNOWN_MODE = 5.0;

// clang-format off
// name; concealed tiles, melds, winning tile, from, own, riichi, engine byte, dora, mode, min_han;
// elements 1..7; the item list.
const EvalCase EVAL_CASES[] = {
    {"seven pairs against sequences: the 1-1 reading, 6000 and 11 han",
     SEVEN_TO_ONE, "", "7p", 2, 2, 0, NO_ENGINE_BYTE, "", SCORE_MODE_DEFAULT, 1.0,
     {1, 2, 2, 6000, 11, 6000, 11}, {}},
    {"the same hand as a self-draw, as it stands, with its items",
     SEVEN_TO_ONE, "", "7p", 2, 2, 0, NO_ENGINE_BYTE, "", SCORE_MODE_ACTUAL, 1.0,
     {1, 2, 2, 6000, 11, 6000, 11}, {ITEM_TUMO, ITEM_PINFU, ITEM_TWO_DOUBLE_SEQUENCES, ITEM_FULL_FLUSH}},
    {"triplet and sequence readings tie: the earlier one is reported",
     "11122233345699m", "", "4m", 2, 2, 0, NO_ENGINE_BYTE, "", SCORE_MODE_ACTUAL, 1.0,
     {13, 1, 1, 4000, 9, 4000, 9}, {ITEM_TUMO, ITEM_THREE_CONCEALED, ITEM_FULL_FLUSH}},
    {"plain seven pairs: complete 1",
     "11m99m22p88p33s77s55z", "", "5z", 2, 2, 0, NO_ENGINE_BYTE, "", SCORE_MODE_DEFAULT, 1.0,
     {1, KIND_SEVEN_PAIRS, 0, 400, 2, 400, 2}, {}},
    {"below min_han: no points, the han kept",
     "11m99m22p88p33s77s55z", "", "5z", 2, 2, 0, NO_ENGINE_BYTE, "", SCORE_MODE_DEFAULT, 3.0,
     {1, KIND_SEVEN_PAIRS, 0, 0, 2, 0, 2}, {}},
    {"thirteen orphans on the paired tile: 16000 and 200 han",
     ORPHANS_WAIT13, "", "7z", 2, 2, 0, NO_ENGINE_BYTE, "", SCORE_MODE_DEFAULT, 1.0,
     {1, KIND_THIRTEEN_WAIT13, 0, 16000, 200, 16000, 200}, {}},
    {"thirteen orphans of the dealer on another tile, as it stands",
     "119m19p19s1234567z", "", "9m", 3, 1, 0, NO_ENGINE_BYTE, "", SCORE_MODE_ACTUAL, 1.0,
     {1, KIND_THIRTEEN, 0, 12000, 100, 12000, 100}, {ITEM_THIRTEEN_ORPHANS}},
    {"thirteen orphans is never cut by min_han",
     "119m19p19s1234567z", "", "9m", 2, 2, 0, NO_ENGINE_BYTE, "", SCORE_MODE_DEFAULT, 150.0,
     {1, KIND_THIRTEEN, 0, 8000, 100, 8000, 100}, {}},
    {"thirteen orphans keeps its values under the bare test: dealer 24000",
     ORPHANS_WAIT13, "", "7z", 1, 1, 0, WIN_TEST_ONLY, "", SCORE_MODE_DEFAULT, 1.0,
     {1, KIND_THIRTEEN_WAIT13, 0, 24000, 200, 24000, 200}, {}},
    {"twelve kinds with two pairs: not complete",
     "1199m19p19s123456z", "", "9m", 2, 2, 0, NO_ENGINE_BYTE, "", SCORE_MODE_DEFAULT, 1.0,
     {0, 0, 0, 0, 0, 0, 0}, {}},
    {"a simple among terminals and honours: not complete",
     "129m19p19s1234567z", "", "2m", 2, 2, 0, NO_ENGINE_BYTE, "", SCORE_MODE_DEFAULT, 1.0,
     {0, 0, 0, 0, 0, 0, 0}, {}},
    {"four melds: the pair alone",
     "33s", "p5z p2m c3p p9s", "3s", 2, 2, 0, NO_ENGINE_BYTE, "", SCORE_MODE_DEFAULT, 1.0,
     {1, 0, 0, 320, 1, 320, 1}, {}},
    {"complete without any item: no points",
     "567m345p55p789s", "c1m", "5m", 2, 2, 0, NO_ENGINE_BYTE, "", SCORE_MODE_DEFAULT, 1.0,
     {6, 2, 2, 0, 0, 0, 0}, {}},
    {"as it stands: a riichi ron with one dora lists exactly 5 and 50",
     KANCHAN, "", "8s", 3, 2, 5, NO_ENGINE_BYTE, "5p", SCORE_MODE_ACTUAL, 1.0,
     {10, 2, 2, 640, 2, 640, 2}, {ITEM_REACH, ITEM_DORA}},
    {"default mode: B is a riichi ron, so the ura-dora count",
     KANCHAN, "", "8s", 2, 2, 0, NO_ENGINE_BYTE, "1z|9p", SCORE_MODE_DEFAULT, 1.0,
     {10, 2, 2, 240, 1, 1280, 3}, {}},
    {"riichi mode scores as the default",
     KANCHAN, "", "8s", 2, 2, 0, NO_ENGINE_BYTE, "1z|9p", SCORE_MODE_RIICHI, 1.0,
     {10, 2, 2, 240, 1, 1280, 3}, {}},
    {"silent mode: B is a ron without riichi and scores nothing",
     KANCHAN, "", "8s", 2, 2, 0, NO_ENGINE_BYTE, "1z|9p", SCORE_MODE_SILENT, 1.0,
     {10, 2, 2, 240, 1, 0, 0}, {}},
    {"reach-state mode keeps the hand's riichi code in both",
     KANCHAN, "", "8s", 2, 2, -3, NO_ENGINE_BYTE, "", SCORE_MODE_REACH_STATE, 1.0,
     {10, 2, 2, 960, 3, 640, 2}, {}},
    {"bare completeness test: complete from the first record, nothing scored",
     KANCHAN, "", "8s", 2, 2, 0, WIN_TEST_ONLY, "", SCORE_MODE_DEFAULT, 1.0,
     {10, 2, 2, 0, 0, 0, 0}, {}},
    {"a mode outside the five: complete, zero points and han",
     SEVEN_TO_ONE, "", "7p", 2, 2, 0, NO_ENGINE_BYTE, "", UNKNOWN_MODE, 1.0,
     {1, KIND_SEVEN_PAIRS, 0, 0, 0, 0, 0}, {}},
    {"a mode outside the five scores thirteen orphans nothing too",
     ORPHANS_WAIT13, "", "7z", 2, 2, 0, NO_ENGINE_BYTE, "", 0.5, 1.0,
     {1, KIND_THIRTEEN_WAIT13, 0, 0, 0, 0, 0}, {}},
};
// clang-format on

void PrintTo(const EvalCase& c, std::ostream* os) { *os << c.name; }

// Holds nothing, since each run builds its own records.
class EvalWinTable : public ::testing::TestWithParam<EvalCase> {};

TEST_P(EvalWinTable, ReportsTheBestRecords) {
    const EvalCase& c = GetParam();
    std::int8_t dora_extra = 0;
    // Must come before make_hand, which stores the dora_extra obtained here in the hand.
    const DoraList dora = notation::dora_list(c.dora, dora_extra);
    const Haipai h = make_hand(c.tiles, c.melds, c.last, c.from, c.own, 1, c.reach, c.engine_byte, dora_extra);
    // Parameters other than the two set below stay 0.
    EngineParam param{};
    param[EP_MIN_HAN] = c.min_han;
    param[EP_SCORE_MODE] = c.mode;
    // Copies taken before the call; comparing them byte by byte also catches a change in a field
    // that no expectation reads.
    const Haipai h_before = h;
    const DoraList dora_before = dora;
    const EngineParam param_before = param;
    WinResult point;
    for (int i = 0; i < WIN_RESULT_SIZE; ++i) point[i] = SENTINEL;

    WinResult& answer = eval_win(point, h, dora, param);

    SCOPED_TRACE(std::string(c.name) + ": " + notation::show_bytes(&h[1], HP_TILE_SLOTS) + " on " +
                 notation::show_tile(h[HP_LAST_HAI]));
    // The reference returned must be the caller's own record, not another object with equal
    // contents.
    EXPECT_EQ(&answer, &point);
    EXPECT_EQ(std::memcmp(&h, &h_before, sizeof h), 0) << "the hand is left as it was";
    EXPECT_EQ(std::memcmp(&dora, &dora_before, sizeof dora), 0);
    EXPECT_EQ(std::memcmp(&param, &param_before, sizeof param), 0);
    EXPECT_EQ(point[0], SENTINEL) << "element 0 is never written";
    for (int i = WR_COMPLETE; i <= WR_HAN_B; ++i) EXPECT_EQ(point[i], c.expect[i - 1]) << "element " << i;

    const bool complete = c.expect[WR_COMPLETE - 1] != 0;
    // A complete hand has its item elements cleared up to 19, whereas an incomplete one is written
    // only as far as WR_HAN_B.
    const int cleared_to = complete ? 19 : WR_HAN_B;
    for (int i = WR_ITEMS; i < WIN_RESULT_SIZE; ++i) {
        const std::size_t k = static_cast<std::size_t>(i - WR_ITEMS);
        // Listed items come first, then zeros up to the cleared end, then SENTINEL. For the riichi
        // ron with one dora, 8 and 9 hold the items, 10 to 19 are 0 and 20 onwards keep the fill;
        // for an incomplete hand the fill already starts at 8.
        const std::int32_t want = k < c.items.size() ? c.items[k] : (i <= cleared_to ? 0 : SENTINEL);
        EXPECT_EQ(point[i], want) << "element " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EvalWinTable, ::testing::ValuesIn(EVAL_CASES),
                         [](const ::testing::TestParamInfo<EvalCase>& info) {
                             return case_name(info.param.name, info.index);
                         });

}  // namespace
