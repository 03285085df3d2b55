// Scoring of one reading: fu, every scoring item, dora, limits and basic points.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/score_decomposition.h"
#include "tests/unit/score_test_notation.h"

namespace {

// Every element of the sheet gets this value before the call, so an element the scoring leaves
// alone shows up as 23130 instead of passing for a 0. No row of the table expects 23130, and a new
// row must not either.
constexpr std::int32_t SENTINEL = 0x5A5A;

// Winds of the table: the own seat South (2) in an East round (1) unless a case says otherwise.
struct ScoreCase {
    // Shown by PrintTo and by the trace of a failure, and also turned into part of the test's name
    // by case_name. Punctuation is allowed here because case_name replaces it.
    const char* name;
    // Melds are separated by spaces: c is a chi, p a pon, k an open kan and K a closed one,
    // followed by a tile. A chi is named by its lowest tile, so "c4m" is 4-5-6 and holds the dora
    // 6m. The same string gives both the front of the reading and the meld count passed to the
    // scoring.
    const char* melds;  // meld triples at the front of the reading
    // Digits share the suit letter that follows them: "789s345p" is two sequences in two suits,
    // and z marks honours. With n melds the string holds 4 - n sets and the pair: "c2m" goes with
    // three sets and a pair, four kans with "55m" alone. The winning tile is already included.
    const char* sets;   // concealed sets in reading order, then the pair; or the 14 tiles of seven pairs
    // Says how sets is to be read and is passed on as 1 or 0. Rows that set it have no melds, and
    // their 25 fu are not rounded up to 30: 2 han give 25 x 16 = 400, 3 han give 25 x 32 = 800.
    bool seven_pairs;
    // The tile that completed the hand, which decides the wait. In "789s345p567m123m99p" the 8s
    // fills the middle of 7-9 and adds fu, while the 2m in "789s345p567m234m55p" finishes a
    // two-sided wait and leaves pinfu possible.
    const char* last;
    // from equal to own means a self-draw, anything else a ron on that wind's discard. The first
    // two rows differ in from alone: 2 gives 20 fu with the tsumo item, 3 gives 30 fu without it.
    // own 1 is the dealer, whose basic points are half as much again: 26 fu count as 30, 30 x 8 =
    // 240, and 240 x 1.5 = 360.
    int from, own, round;
    // special 1 to 4 fill one item slot each and add a han; 5 is worth 100 han on a self-draw and
    // nothing on a ron. In reach, 0 is no riichi, 1 is a double riichi, and 3, 4 and 5 are a plain
    // one. The negative codes used here, -1, -3 and -4, also bring ippatsu.
    int special, reach;
    // Red fives by suit, in the order m, p, s; an empty {} means none. They add han without
    // showing in a slot. The capped row has 13 han from its items, 4 from dora, 2 from ura-dora
    // and 1 from a red five, 20 in total, cut to 13.
    int red_fives[3];
    // Lists the dora tiles themselves, not the tiles that point to them: "1z|9p" gives 2 ura-dora
    // to a hand with the pair 99p. Without a bar there are no ura-dora. Listing a tile twice
    // doubles it: "5p5p" on a hand with three 5p counts 6.
    const char* dora;  // "dora|ura-dora"
    // Below the limits, basic is the fu rounded up to ten, times 2 to the power of han + 2: 22 fu
    // and 4 han give 30 x 64 = 1920. At 4 han and 40 fu, 2560 is cut to 2000. fu and fu_final part
    // ways in two situations: limit hands have 0 in the first, as in 0 and 38 for big dragons, and
    // hands without an item have 0 in the second, as in 32 and 0 for three lone dora.
    std::int32_t basic, han, fu, fu_final;
    // The values are counts, not han. A closed full flush, double sequence and straight put 1 in
    // three slots but make 6 + 1 + 2 = 9 han; open, the flush and straight still show 1 and 1 for
    // 5 + 1 = 6 han. Higher values come from repeats such as three value honours or several dora.
    std::vector<std::pair<int, std::int32_t>> items;  // non-zero slots 5..51
};

// clang-format off
// name; melds, reading, seven pairs, winning tile, from, own, round wind, special, riichi, red fives, dora;
// basic points, han, fu (element 3), fu (element 4); the non-zero item slots.
const ScoreCase CASES[] = {
    // Fu and waits.
    {"pinfu self-draw: 20 fu, pinfu and tsumo",
     "", "789s345p567m234m55p", false, "2m", 2, 2, 1, 0, 0, {}, "",
     320, 2, 20, 20, {{ITEM_TUMO, 1}, {ITEM_PINFU, 1}}},
    {"pinfu ron: 30 fu; the 9 ending 7-8-9 keeps all simples away",
     "", "789s345p567m234m55p", false, "2m", 3, 2, 1, 0, 0, {}, "",
     240, 1, 30, 30, {{ITEM_PINFU, 1}}},
    {"pinfu shape with a chi: exactly 30 fu and no pinfu",
     "c2m", "678s345p456m55p", false, "6s", 3, 2, 1, 0, 0, {}, "",
     240, 1, 30, 30, {{ITEM_ALL_SIMPLES, 1}}},
    {"open self-draw: no tsumo item; a red five adds a han but no slot",
     "c2m", "678s345p456m55p", false, "6s", 2, 2, 1, 0, 0, {0, 1, 0}, "",
     480, 2, 30, 30, {{ITEM_ALL_SIMPLES, 1}}},
    {"two identical sequences beside a chi: no double sequence",
     "c2p", "678s345m345m88p", false, "6s", 3, 2, 1, 0, 0, {}, "",
     240, 1, 30, 30, {{ITEM_ALL_SIMPLES, 1}}},
    {"closed wait self-draw: 24 fu",
     "", "789s345p567m123m99p", false, "8s", 2, 2, 1, 0, 0, {}, "",
     240, 1, 24, 24, {{ITEM_TUMO, 1}}},
    {"closed wait ron with riichi: 32 fu",
     "", "789s345p567m123m99p", false, "8s", 3, 2, 1, 0, 5, {}, "",
     320, 1, 32, 32, {{ITEM_REACH, 1}}},
    {"ron completing a triplet of simples: it counts 2",
     "", "678s444p567m123m99s", false, "4p", 3, 2, 1, 0, 3, {}, "",
     320, 1, 32, 32, {{ITEM_REACH, 1}}},
    {"edge wait: 1-2 won on the 3 is a bad wait, 24 fu on a self-draw",
     "", "789s345p567m123m55p", false, "3m", 2, 2, 1, 0, 0, {}, "",
     240, 1, 24, 24, {{ITEM_TUMO, 1}}},
    {"edge wait: 8-9 won on the 7 is a bad wait, 32 fu on a riichi ron",
     "", "789m345p567s234s55p", false, "7m", 3, 2, 1, 0, 3, {}, "",
     320, 1, 32, 32, {{ITEM_REACH, 1}}},
    {"a two-sided reading beats the pair and closed waits: pinfu, 30 fu on a ron",
     "", "678s567p345m234m44m", false, "4m", 3, 2, 1, 0, 0, {}, "",
     480, 2, 30, 30, {{ITEM_PINFU, 1}, {ITEM_ALL_SIMPLES, 1}}},
    {"ron on a tile of a triplet and of a sequence: no adjustment, three concealed at the gate of 42",
     "", "888s222p345m333m99p", false, "3m", 3, 2, 1, 0, 0, {}, "",
     800, 2, 42, 42, {{ITEM_THREE_CONCEALED, 1}}},
    {"dealer's pair of East in an East round adds 4",
     "", "678s345p567m123m11z", false, "6s", 1, 1, 1, 0, 0, {}, "",
     360, 1, 26, 26, {{ITEM_TUMO, 1}}},

    // Riichi codes, ura-dora and the special codes.
    {"double riichi: slot 5 cleared, two han",
     "", "789s345p567m123m99p", false, "8s", 3, 2, 1, 0, 1, {}, "",
     640, 2, 32, 32, {{ITEM_DOUBLE_REACH, 1}}},
    {"double riichi with ippatsu",
     "", "789s345p567m123m99p", false, "8s", 3, 2, 1, 0, -1, {}, "",
     1280, 3, 32, 32, {{ITEM_IPPATSU, 1}, {ITEM_DOUBLE_REACH, 1}}},
    {"riichi with ippatsu, the pair as ura-dora: 4 han of 40 fu are 2000",
     "", "789s345p567m123m99p", false, "8s", 3, 2, 1, 0, -4, {}, "1z|9p",
     2000, 4, 32, 32, {{ITEM_REACH, 1}, {ITEM_IPPATSU, 1}, {ITEM_URA_DORA, 2}}},
    {"ura-dora without riichi count nothing",
     "", "789s345p567m123m99p", false, "8s", 2, 2, 1, 0, 0, {}, "1z|9p",
     240, 1, 24, 24, {{ITEM_TUMO, 1}}},
    {"no item but three dora: no win",
     "", "789s345p567m123m99p", false, "8s", 3, 2, 1, 0, 0, {}, "9p1m",
     0, 0, 32, 0, {}},
    {"special code 1",
     "", "789s345p567m234m55p", false, "2m", 3, 2, 1, 1, 0, {}, "",
     480, 2, 30, 30, {{ITEM_PINFU, 1}, {ITEM_SPECIAL_1, 1}}},
    {"special code 2",
     "", "789s345p567m234m55p", false, "2m", 3, 2, 1, 2, 0, {}, "",
     480, 2, 30, 30, {{ITEM_PINFU, 1}, {ITEM_SPECIAL_2, 1}}},
    {"special code 3",
     "", "789s345p567m234m55p", false, "2m", 3, 2, 1, 3, 0, {}, "",
     480, 2, 30, 30, {{ITEM_PINFU, 1}, {ITEM_SPECIAL_3, 1}}},
    {"special code 4",
     "", "789s345p567m234m55p", false, "2m", 3, 2, 1, 4, 0, {}, "",
     480, 2, 30, 30, {{ITEM_PINFU, 1}, {ITEM_SPECIAL_4, 1}}},
    {"first turn on a self-draw: exactly 100 han, nothing cleared",
     "c1m", "678s345p456m99p", false, "6s", 2, 2, 1, 5, 0, {}, "",
     8000, 100, 30, 30, {{ITEM_FIRST_TURN, 1}}},
    {"first-turn code on a ron scores nothing",
     "c1m", "678s345p456m99p", false, "6s", 3, 2, 1, 5, 0, {}, "",
     0, 0, 30, 0, {}},

    // Flushes, sequences and the terminal family; open and closed han of the two-valued items.
    {"full flush, double sequence and straight",
     "", "789m456m123m123m99m", false, "8m", 3, 2, 1, 0, 0, {}, "",
     4000, 9, 32, 32, {{ITEM_DOUBLE_SEQUENCE, 1}, {ITEM_STRAIGHT, 1}, {ITEM_FULL_FLUSH, 1}}},
    {"half flush with a guest wind pair",
     "", "789m456m123m123m33z", false, "8m", 3, 2, 1, 0, 0, {}, "",
     3000, 6, 32, 32, {{ITEM_DOUBLE_SEQUENCE, 1}, {ITEM_STRAIGHT, 1}, {ITEM_HALF_FLUSH, 1}}},
    {"open straight and open full flush",
     "c1m", "789m456m222m33m", false, "4m", 3, 2, 1, 0, 0, {}, "",
     3000, 6, 24, 24, {{ITEM_STRAIGHT, 1}, {ITEM_FULL_FLUSH, 1}}},
    {"closed 7-8-9 in all three suits: three-colour straight",
     "", "789s789p789m123m55p", false, "8p", 3, 2, 1, 0, 0, {}, "",
     640, 2, 32, 32, {{ITEM_THREE_COLOUR_STRAIGHT, 1}}},
    {"open three-colour straight and open outside",
     "c1p", "111z123s123m99m", false, "3s", 3, 2, 1, 0, 0, {}, "",
     960, 3, 30, 30, {{ITEM_VALUE_HONOURS, 1}, {ITEM_THREE_COLOUR_STRAIGHT, 1}, {ITEM_OUTSIDE, 1}}},
    {"closed outside with a dragon triplet",
     "", "555z789s789p123m99m", false, "1m", 3, 2, 1, 0, 0, {}, "",
     1280, 3, 38, 38, {{ITEM_VALUE_HONOURS, 1}, {ITEM_OUTSIDE, 1}}},
    {"closed pure outside with pinfu and a double sequence",
     "", "789s789p123m123m99p", false, "1m", 3, 2, 1, 0, 0, {}, "",
     2000, 5, 30, 30, {{ITEM_PINFU, 1}, {ITEM_DOUBLE_SEQUENCE, 1}, {ITEM_PURE_OUTSIDE, 1}}},
    {"open pure outside with a chi of 1-2-3, never all terminals",
     "c1m p9p p1s", "789m99s", false, "7m", 3, 2, 1, 0, 0, {}, "",
     480, 2, 30, 30, {{ITEM_PURE_OUTSIDE, 1}}},
    {"terminal and honour triplets with a pon",
     "p1m", "555z999s999p44z", false, "9s", 3, 2, 1, 0, 0, {}, "",
     2000, 5, 44, 44, {{ITEM_VALUE_HONOURS, 1}, {ITEM_ALL_TRIPLETS, 1}, {ITEM_TERMINALS_HONOURS, 1}}},
    {"value honours: the dealer's East triplet counts 2, a dragon 1",
     "", "555z111z789p234m99p", false, "4m", 3, 1, 1, 0, 0, {}, "",
     2400, 3, 46, 46, {{ITEM_VALUE_HONOURS, 3}}},

    // Seven pairs.
    {"seven pairs of one suit: full flush, 25 fu",
     "", "11p22p44p55p66p88p99p", true, "4p", 3, 2, 1, 0, 0, {}, "",
     3000, 7, 25, 25, {{ITEM_SEVEN_PAIRS, 1}, {ITEM_FULL_FLUSH, 1}}},
    {"seven pairs with 2 han: 25 x 16",
     "", "11m33m55p77p22s88s99s", true, "3m", 2, 2, 1, 0, 0, {}, "",
     400, 2, 25, 25, {{ITEM_TUMO, 1}, {ITEM_SEVEN_PAIRS, 1}}},
    {"seven pairs of simples with riichi and a paired dora",
     "", "22m33m44p55p66s77s88s", true, "3m", 3, 2, 1, 0, 4, {}, "5p",
     2000, 5, 25, 25, {{ITEM_REACH, 1}, {ITEM_ALL_SIMPLES, 1}, {ITEM_SEVEN_PAIRS, 1}, {ITEM_DORA, 2}}},
    {"seven pairs of terminals and honours",
     "", "11m99m11p99p11s11z22z", true, "2z", 3, 2, 1, 0, 0, {}, "",
     800, 3, 25, 25, {{ITEM_SEVEN_PAIRS, 1}, {ITEM_TERMINALS_HONOURS, 1}}},
    {"seven pairs of honours: all honours, 104 cut to 100, dealer 12000",
     "", "11z22z33z44z55z66z77z", true, "7z", 1, 1, 1, 0, 0, {}, "",
     12000, 100, 0, 25, {{ITEM_ALL_HONOURS, 1}}},

    // The fu gate and its items.
    {"three-colour triplets below the gate of 42 fu: all simples only",
     "", "222s456p222p222m55m", false, "2m", 3, 2, 1, 0, 0, {}, "",
     320, 1, 40, 40, {{ITEM_ALL_SIMPLES, 1}}},
    {"three-colour triplets and three concealed on a self-draw",
     "", "222s456p222p222m55m", false, "2m", 2, 2, 1, 0, 0, {}, "",
     3000, 6, 34, 34,
     {{ITEM_TUMO, 1}, {ITEM_ALL_SIMPLES, 1}, {ITEM_THREE_CONCEALED, 1}, {ITEM_THREE_COLOUR_TRIPLETS, 1}}},
    {"no three-colour triplets without 1-1-1 of the first suit",
     "", "111z111s111p234m99m", false, "4m", 2, 2, 1, 0, 0, {}, "",
     2000, 4, 46, 46, {{ITEM_TUMO, 1}, {ITEM_VALUE_HONOURS, 1}, {ITEM_THREE_CONCEALED, 1}}},
    {"four concealed triplets on a ron: three concealed and all triplets",
     "", "888s777p666m333m44s", false, "8s", 3, 2, 1, 0, 0, {}, "",
     2000, 5, 44, 44, {{ITEM_ALL_SIMPLES, 1}, {ITEM_ALL_TRIPLETS, 1}, {ITEM_THREE_CONCEALED, 1}}},
    {"three-colour triplets behind a higher sequence, without melds",
     "", "789s777s777p777m11z", false, "9s", 3, 2, 1, 0, 0, {}, "",
     2000, 4, 44, 44, {{ITEM_THREE_CONCEALED, 1}, {ITEM_THREE_COLOUR_TRIPLETS, 1}}},
    {"three-colour triplets with a pon",
     "p7m", "789s777s777p11z", false, "9s", 3, 2, 1, 0, 0, {}, "",
     640, 2, 32, 32, {{ITEM_THREE_COLOUR_TRIPLETS, 1}}},
    {"three open kans",
     "k2m k3p k4s", "678s55p", false, "6s", 3, 2, 1, 0, 0, {}, "",
     1600, 3, 44, 44, {{ITEM_ALL_SIMPLES, 1}, {ITEM_THREE_KANS, 1}}},
    {"little dragons with a half flush",
     "", "666z555z567m234m77z", false, "4m", 2, 2, 1, 0, 0, {}, "",
     4000, 8, 40, 40, {{ITEM_TUMO, 1}, {ITEM_VALUE_HONOURS, 2}, {ITEM_LITTLE_DRAGONS, 1}, {ITEM_HALF_FLUSH, 1}}},
    {"a chi of 6-7-8 of the third suit is never all green",
     "c6s", "444s333s222s55z", false, "2s", 3, 2, 1, 0, 0, {}, "",
     640, 2, 32, 32, {{ITEM_HALF_FLUSH, 1}}},

    // Limit hands.
    {"nine gates won on the extra 5: doubled",
     "", "999m678m234m111m55m", false, "5m", 2, 2, 1, 0, 0, {}, "",
     16000, 200, 0, 40, {{ITEM_NINE_GATES, 2}}},
    {"nine gates won on a 9: single",
     "", "999m678m234m111m55m", false, "9m", 2, 2, 1, 0, 0, {}, "",
     8000, 100, 0, 38, {{ITEM_NINE_GATES, 1}}},
    {"nine gates with four 1s won on a 1: doubled, 209 cut to 200",
     "", "789m456m123m111m99m", false, "1m", 2, 2, 1, 0, 0, {}, "",
     16000, 200, 0, 30, {{ITEM_NINE_GATES, 2}}},
    {"big dragons with two pons",
     "p5z p6z", "777z123m99m", false, "3m", 3, 2, 1, 0, 0, {}, "",
     8000, 100, 0, 38, {{ITEM_BIG_DRAGONS, 1}}},
    {"little winds",
     "", "333z222z111z789m44z", false, "7m", 2, 2, 1, 0, 0, {}, "",
     8000, 100, 0, 48, {{ITEM_LITTLE_WINDS, 1}}},
    {"all green with a green chi",
     "c2s", "888s666s234s55z", false, "6s", 3, 2, 1, 0, 0, {}, "",
     8000, 100, 0, 28, {{ITEM_ALL_GREEN, 1}}},
    {"all terminals with a pon",
     "p1m", "999s111s999p99m", false, "9m", 3, 2, 1, 0, 0, {}, "",
     8000, 100, 0, 50, {{ITEM_ALL_TERMINALS, 1}}},
    {"four kans",
     "k2m k3p K4s k6s", "55m", false, "5m", 3, 2, 1, 0, 0, {}, "",
     8000, 100, 0, 62, {{ITEM_FOUR_KANS, 1}}},
    {"big winds, four concealed and all honours: 407 cut to 400, 36000",
     "", "444z333z222z111z55z", false, "1z", 2, 2, 1, 0, 0, {}, "",
     36000, 400, 0, 56, {{ITEM_FOUR_CONCEALED, 1}, {ITEM_BIG_WINDS, 1}, {ITEM_ALL_HONOURS, 1}}},
    {"the same won on the pair by the dealer: 500 han, 72000",
     "", "444z333z222z111z55z", false, "5z", 1, 1, 1, 0, 0, {}, "",
     72000, 500, 0, 58, {{ITEM_FOUR_CONCEALED, 2}, {ITEM_BIG_WINDS, 1}, {ITEM_ALL_HONOURS, 1}}},
    {"600 han keep the 500 row: 48000",
     "", "444z333z222z111z55z", false, "5z", 2, 2, 1, 5, 0, {}, "",
     48000, 600, 0, 58,
     {{ITEM_FOUR_CONCEALED, 2}, {ITEM_BIG_WINDS, 1}, {ITEM_ALL_HONOURS, 1}, {ITEM_FIRST_TURN, 1}}},

    // Dora.
    {"a chi holding the dora counts 1",
     "c4m", "678s345p234m55p", false, "6s", 3, 2, 1, 0, 0, {}, "6m",
     480, 2, 30, 30, {{ITEM_ALL_SIMPLES, 1}, {ITEM_DORA, 1}}},
    {"a pon of the dora counts 3; 22 fu round to 30",
     "p5p", "678s345s234m88m", false, "2m", 3, 2, 1, 0, 0, {}, "5p",
     1920, 4, 22, 22, {{ITEM_ALL_SIMPLES, 1}, {ITEM_DORA, 3}}},
    {"a closed kan of the dora counts 4",
     "K5p", "678s345s234m88m", false, "2m", 3, 2, 1, 0, 0, {}, "5p",
     2000, 5, 46, 46, {{ITEM_ALL_SIMPLES, 1}, {ITEM_DORA, 4}}},
    {"a dora listed twice counts every copy twice",
     "", "789s345p567m234m55p", false, "2m", 2, 2, 1, 0, 0, {}, "5p5p",
     4000, 8, 20, 20, {{ITEM_TUMO, 1}, {ITEM_PINFU, 1}, {ITEM_DORA, 6}}},

    // The 13-han cap.
    {"13 han for the dealer: 12000",
     "", "567m567m234m234m99m", false, "7m", 1, 1, 1, 0, -3, {}, "",
     12000, 13, 20, 20,
     {{ITEM_REACH, 1}, {ITEM_IPPATSU, 1}, {ITEM_TUMO, 1}, {ITEM_PINFU, 1}, {ITEM_TWO_DOUBLE_SEQUENCES, 1},
      {ITEM_FULL_FLUSH, 1}}},
    {"20 han with dora, ura-dora and a red five are cut to 13",
     "", "567m567m234m234m99m", false, "7m", 2, 2, 1, 0, -3, {1, 0, 0}, "5m6m|7m",
     8000, 13, 20, 20,
     {{ITEM_REACH, 1}, {ITEM_IPPATSU, 1}, {ITEM_TUMO, 1}, {ITEM_PINFU, 1}, {ITEM_TWO_DOUBLE_SEQUENCES, 1},
      {ITEM_FULL_FLUSH, 1}, {ITEM_DORA, 4}, {ITEM_URA_DORA, 2}}},

    // Fu beyond a signed byte.
    {"126 fu of three closed terminal kans round up to 130",
     "K1m K9p K9s", "234p55m", false, "2p", 3, 2, 1, 0, 0, {}, "",
     2000, 4, 126, 126, {{ITEM_THREE_CONCEALED, 1}, {ITEM_THREE_KANS, 1}}},
    {"130 fu with a dragon pair wait are counted as they are",
     "K1m K9p K9s", "234p55z", false, "5z", 3, 2, 1, 0, 0, {}, "",
     2000, 4, 130, 130, {{ITEM_THREE_CONCEALED, 1}, {ITEM_THREE_KANS, 1}}},
};
// clang-format on

void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.name; }

// Needs no state of its own: GetParam supplies the row, and the test builds its inputs afresh.
class ScoreDecompositionTable : public ::testing::TestWithParam<ScoreCase> {};

// Translates one row into the arguments of score_decomposition, then compares the sheet element by
// element. The checks are EXPECTs, so a wrong row reports its points, han, fu and slots together,
// which helps to tell a missing item from a wrong fu count.
TEST_P(ScoreDecompositionTable, FillsTheSheet) {
    const ScoreCase& c = GetParam();
    const Decomposition d = notation::decomposition(c.melds, c.sets);
    // dora_extra goes to dora_list before the scoring call reads it. Moving dora_list into that
    // call's argument list would leave the order of the two uses unspecified.
    std::int8_t dora_extra = 0;
    const DoraList dora = notation::dora_list(c.dora, dora_extra);
    ScoreSheet sheet;
    // Must run before the call. The checks for element 0 and for the empty slots both rely on it.
    for (int i = 0; i < SCORE_SHEET_SIZE; ++i) sheet[i] = SENTINEL;

    // The table keeps plain int for short rows, while the function takes signed bytes, hence the
    // casts. The values in use, from -4 for a riichi code up to small tile numbers, fit. The
    // result is bound to a reference, not copied, so that its address can be checked.
    ScoreSheet& answer = score_decomposition(
        sheet, d, c.seven_pairs ? 1 : 0, static_cast<std::int8_t>(notation::tile(c.last)),
        static_cast<std::int8_t>(c.from), static_cast<std::int8_t>(c.own), static_cast<std::int8_t>(c.round),
        static_cast<std::int8_t>(notation::meld_count(c.melds)), static_cast<std::int8_t>(c.special),
        static_cast<std::int8_t>(c.reach), static_cast<std::int8_t>(c.red_fives[0]),
        static_cast<std::int8_t>(c.red_fives[1]), static_cast<std::int8_t>(c.red_fives[2]), dora, dora_extra);

    // Printed on a failure. The reading is shown from element 1 on, followed by the winning tile,
    // so the notation can be compared with what was really passed.
    SCOPED_TRACE(std::string(c.name) + ": " + notation::show_bytes(&d[1], HP_TILE_SLOTS) + " on " +
                 notation::show_tile(notation::tile(c.last)));
    // Compares addresses, not contents: the function has to hand back the caller's own sheet.
    EXPECT_EQ(&answer, &sheet);
    EXPECT_EQ(sheet[0], SENTINEL) << "element 0 is never written";
    EXPECT_EQ(sheet[SC_BASIC_POINTS], c.basic);
    EXPECT_EQ(sheet[SC_HAN], c.han);
    EXPECT_EQ(sheet[SC_FU], c.fu);
    EXPECT_EQ(sheet[SC_FU_FINAL], c.fu_final);
    // A map keeps one entry per key, so a row must name a slot once and give the full count there:
    // three dora are {ITEM_DORA, 3}, not three entries of 1.
    const std::map<int, std::int32_t> expected(c.items.begin(), c.items.end());
    // Walks the slots, not the expected pairs, so an item that was scored but not listed fails
    // too. A pair whose slot lies outside ITEM_FIRST to ITEM_LAST is not looked at.
    for (int slot = ITEM_FIRST; slot <= ITEM_LAST; ++slot) {
        const auto it = expected.find(slot);
        // A slot missing from the row must hold a written 0. One that was never touched still
        // holds SENTINEL and fails.
        EXPECT_EQ(sheet[slot], it == expected.end() ? 0 : it->second) << "slot " << slot;
    }
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique.
// The first row becomes "0_pinfu_self_draw__20_fu__pinfu_and_tsumo".
std::string case_name(const ::testing::TestParamInfo<ScoreCase>& info) {
    std::string name;
    // The character goes through unsigned char because isalnum is undefined for negative values
    // other than EOF.
    for (const char* p = info.param.name; *p != '\0'; ++p)
        name += (std::isalnum(static_cast<unsigned char>(*p)) != 0) ? *p : '_';
    // The index keeps names apart even if two descriptions turn into the same text. A row inserted
    // in the middle renumbers those after it, so test filters should match the words, not the
    // number.
    return std::to_string(info.index) + "_" + name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ScoreDecompositionTable, ::testing::ValuesIn(CASES), case_name);

}  // namespace
