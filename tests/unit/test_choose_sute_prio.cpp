// Fallback discard picker: shape priorities, flush and dora adjustments, the choice.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/choose_sute_prio.h"

namespace {

// One called set, which build() writes as three consecutive slots: hai, type and a zero byte. Each
// one therefore takes three tiles' worth of room away from the concealed part of the hand.
struct Meld {
    int hai;
    int type;
};

// Readable form of a test position that build() turns into engine records. The concealed tiles and
// the melds must fit together: priorities() reads 14 - 3 * melds slots, so two melds go with 8
// tiles and four melds with 2.
struct Hand {
    std::vector<int> tiles;  // concealed slots 1..n, sorted
    std::vector<Meld> melds;
    int own_wind = 1;
    int from_wind = 1;
    int last_hai = 0;  // 0: the last concealed tile
    std::vector<int> dora;
    // Setting this below the size of `dora` leaves real entries behind the announced count, which
    // shows whether the picker stops in time: {13, 12} with 1 read must add only the 12 points for
    // the 13.
    int dora_read = -1;  // entries read (dora_extra + 1); -1: all of `dora`
};

// Inputs on the heap, one allocation each, so that the sanitizer sees any stray read.
struct Built {
    std::unique_ptr<Haipai> haipai = std::make_unique<Haipai>();
    std::unique_ptr<DoraList> dora = std::make_unique<DoraList>();
};

// Concealed tiles go in first, from slot 1, and the melds follow directly behind them. With two
// tiles and four melds the melds start at slots 3, 6, 9 and 12 and end at slot 14.
Built build(const Hand& hand) {
    Built b;
    Haipai& h = *b.haipai;
    int k = 1;
    for (int t : hand.tiles)
        if (k <= HP_TILE_SLOTS) h[k++] = static_cast<std::int8_t>(t);
    for (const Meld& m : hand.melds) {
        // A meld needs slots k to k + 2, so one that does not fit whole is dropped together with
        // those after it, and no partial triple is written.
        if (k + 2 > HP_TILE_SLOTS) break;
        h[k++] = static_cast<std::int8_t>(m.hai);
        h[k++] = static_cast<std::int8_t>(m.type);
        h[k++] = 0;
    }
    // The fallback calls back(), so a hand that leaves last_hai at 0 must have at least one
    // concealed tile.
    h[HP_LAST_HAI] = static_cast<std::int8_t>(hand.last_hai != 0 ? hand.last_hai : hand.tiles.back());
    h[HP_FROM_WIND] = static_cast<std::int8_t>(hand.from_wind);
    h[HP_OWN_WIND] = static_cast<std::int8_t>(hand.own_wind);
    // The round wind is East in every hand, yet rows with the same tiles expect 9 or 1 for the 41:
    // own wind and source wind make that difference.
    h[HP_ROUND_WIND] = 1;
    h[HP_MELD_COUNT] = static_cast<std::int8_t>(hand.melds.size());
    h[HP_ENGINE_BYTE] = SYANTEN_UNKNOWN;
    const int read = hand.dora_read >= 0 ? hand.dora_read : static_cast<int>(hand.dora.size());
    // The record holds the number of entries after the first. One dora is stored as 0, and an
    // empty list as -1, which stands for no entries to read.
    h[HP_DORA_EXTRA] = static_cast<std::int8_t>(read - 1);
    int e = DORA_FIRST;
    // Every entry is stored, including those that dora_read excludes; otherwise a picker reading
    // too far would find nothing that changes its result.
    for (int d : hand.dora)
        if (e < DORA_LIST_SIZE) (*b.dora)[e++] = static_cast<std::int8_t>(d);
    return b;
}

std::string show(const Hand& hand) {
    std::ostringstream os;
    for (int t : hand.tiles) os << t << ' ';
    for (const Meld& m : hand.melds) os << '[' << m.hai << '/' << m.type << "] ";
    os << "own " << hand.own_wind << " from " << hand.from_wind << " dora";
    for (int d : hand.dora) os << ' ' << d;
    return os.str();
}

// Returns slots 1 to n without the unused index 0. The vector comparison in the Table test also
// compares lengths, so each expected list needs exactly n numbers.
std::vector<int> priorities(const Built& b) {
    SutePrio prio;
    calc_sute_prio(prio, *b.haipai, *b.dora);
    const int n = 14 - 3 * (*b.haipai)[HP_MELD_COUNT];
    return std::vector<int>(prio.v + 1, prio.v + 1 + n);
}

struct PrioCase {
    const char* name;
    Hand hand;
    // Plain ints, since sums can leave the signed byte range: five dora entries equal to the 12
    // add 100 to its 46, and 146 would wrap to -110 in a byte.
    std::vector<int> prio;  // slots 1..n
    int answer;
};

// Each tile here gets priority 0, and a 0 is not a candidate for the discard, so the expected
// answer is 0, meaning no tile. These constants must stay above CASES, whose initialisers copy
// them during start-up in order of definition.
const std::vector<int> ZERO_HAND = {12, 13, 15, 15, 21, 22, 23, 25, 26, 27, 33, 34, 35, 35};
const std::vector<int> ZERO_BASE = {12, 13, 15, 15, 21, 22, 23, 25, 26, 27, 33, 34, 35};  // plus one honour

// Takes the base by value, so the shared constant is unchanged. Appending keeps the hand sorted
// only because honour codes, 41 and up, follow all suit codes.
std::vector<int> with(std::vector<int> base, int tile) {
    base.push_back(tile);
    return base;
}

// Needs n of at least 1: it builds n - 1 zeros and puts the one interesting priority in slot n,
// where with() places the added honour.
std::vector<int> zeros_then(int n, int last) {
    std::vector<int> v(n - 1, 0);
    v.push_back(last);
    return v;
}

const std::vector<Meld> FOUR_MELDS = {{22, MELD_PON}, {33, MELD_PON}, {44, MELD_PON}, {25, MELD_CHI}};

// Each case: {concealed tiles, melds, own wind, from wind, last tile (0: the last concealed one),
// dora entries}, the expected priorities of the concealed slots and the answer.
const PrioCase CASES[] = {
    {"mixed hand answers the lone guest wind",
     {{11, 19, 22, 25, 28, 33, 34, 36, 41, 43, 45, 46, 47, 47}, {}, 1, 1, 36, {33}},
     {3, 3, 20, 0, 20, 0, 0, 0, 9, 1, 10, 10, 14, 14},
     43},
    {"pair whose second neighbour is the last tile byte",
     {{11, 19, 22, 25, 28, 33, 34, 36, 41, 43, 45, 46, 47, 47}, {}, 1, 1, 47, {33}},
     {3, 3, 20, 0, 20, 0, 0, 0, 9, 1, 10, 10, 0, 14},
     43},
    {"full flush aim, own wind East",
     {{11, 19, 21, 22, 24, 25, 26, 27, 28, 29, 29, 33, 41, 45}, {}, 1, 1, 0, {33}},
     {3, 3, 38, 0, 0, 0, 0, 0, 0, 0, 0, 35, 9, 10},
     11},
    {"full flush aim, East is the source wind",
     {{11, 19, 21, 22, 24, 25, 26, 27, 28, 29, 29, 33, 41, 45}, {}, 3, 1, 0, {33}},
     {3, 3, 38, 0, 0, 0, 0, 0, 0, 0, 0, 35, 9, 10},
     11},
    {"full flush aim, East a guest wind",
     {{11, 19, 21, 22, 24, 25, 26, 27, 28, 29, 29, 33, 41, 45}, {}, 2, 2, 0, {33}},
     {3, 3, 38, 0, 0, 0, 0, 0, 0, 0, 0, 35, 1, 10},
     41},
    {"full flush aim, East a guest wind on a claim",
     {{11, 19, 21, 22, 24, 25, 26, 27, 28, 29, 29, 33, 41, 45}, {}, 2, 3, 0, {33}},
     {3, 3, 38, 0, 0, 0, 0, 0, 0, 0, 0, 35, 1, 10},
     41},
    {"runs, suit pairs and fives answer nothing", {ZERO_HAND, {}, 1, 1, 0, {19}}, std::vector<int>(14, 0), 0},
    {"kept tiles get no dora adjustment", {ZERO_HAND, {}, 1, 1, 0, {15, 13, 35}}, std::vector<int>(14, 0), 0},
    {"lowest priority tie goes to the first slot",
     {{12, 13, 15, 15, 21, 22, 23, 25, 26, 27, 33, 34, 43, 44}, {}, 1, 1, 0, {}},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1},
     43},
    {"priority 49 is still chosen", {with(ZERO_BASE, 41), {}, 1, 1, 0, {41, 41}}, zeros_then(14, 49), 41},
    {"priority 50 is never chosen", {with(ZERO_BASE, 45), {}, 1, 1, 0, {45, 45}}, zeros_then(14, 50), 0},
    {"priority 30 of a dragon that is the dora", {with(ZERO_BASE, 45), {}, 1, 1, 0, {45}}, zeros_then(14, 30), 45},
    {"sum above 127 stays high instead of wrapping",
     {{12, 14, 15, 15, 16, 16, 17, 17, 18, 18, 19, 19, 19, 43}, {}, 1, 1, 0, {12, 12, 12, 12, 12}},
     {146, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
     43},
    {"pon and chi count three each toward the half flush",
     {{11, 15, 19, 27, 29, 33, 43, 45}, {{22, MELD_PON}, {24, MELD_CHI}}, 1, 1, 0, {}},
     {10, 0, 10, 0, 32, 15, 11, 20},
     11},
    {"a closed kan counts three as well",
     {{11, 15, 19, 27, 29, 33, 43, 45}, {{22, MELD_PON}, {24, MELD_CLOSED_KAN}}, 1, 1, 0, {}},
     {10, 0, 10, 0, 32, 15, 11, 20},
     11},
    {"no suit tiles, no aim",
     {{41, 41, 41, 42, 42, 43, 43, 44, 44, 45, 45, 46, 46, 47}, {}, 1, 1, 0, {}},
     {0, 0, 0, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 10},
     47},
    {"gaps and edges of every kind, half flush on the third suit",
     {{13, 17, 21, 27, 31, 33, 39, 42, 42, 42, 44, 44, 46, 47}, {}, 2, 2, 0, {}},
     {21, 21, 5, 15, 32, 0, 20, 0, 0, 0, 24, 24, 20, 20},
     21},
    {"a 7 followed by its own 8 has no gap partner",
     {{12, 13, 15, 15, 24, 27, 28, 33, 34, 35, 35, 41, 41, 41}, {}, 1, 1, 0, {}},
     std::vector<int>(14, 0),
     0},
    {"four melds: a 1 and 2 pass both edge branches", {{11, 12}, FOUR_MELDS, 1, 1, 0, {}}, {32, 0}, 11},
    {"four melds: an 8 and 9 pass both edge branches", {{18, 19}, FOUR_MELDS, 1, 1, 0, {}}, {0, 32}, 19},
};

// The priorities and the answer are checked separately on the same record, so a failure tells a
// wrong priority from a wrong choice. EXPECT lets the remaining rows run after a mismatch.
TEST(ChooseSutePrio, Table) {
    for (const PrioCase& c : CASES) {
        const Built b = build(c.hand);
        EXPECT_EQ(priorities(b), c.prio) << c.name << ": " << show(c.hand);
        EXPECT_EQ(choose_sute_prio(*b.haipai, *b.dora), c.answer) << c.name << ": " << show(c.hand);
    }
}

// Dora bonuses on one slot whose shape priority is known.
struct DoraCase {
    const char* name;
    Hand hand;
    int slot;
    int prio;
};

// A lone suit-1 tile in slot 1 before a hand of suits 2 and 3 without aim.
std::vector<int> lone_first(int tile) { return {tile, 21, 22, 23, 25, 26, 27, 33, 34, 35, 35, 36, 37, 38}; }

// Expected values are written as shape priority plus dora bonus. For the lone 11 with dora 12 and
// 13 that is 2 + 16 + 12 = 30: the bonus shrinks with distance, and entries accumulate.
const DoraCase DORA_CASES[] = {
    {"lone 1 without dora", {lone_first(11), {}, 1, 1, 0, {}}, 1, 2},
    {"dora 2 raises the 1", {lone_first(11), {}, 1, 1, 0, {12}}, 1, 2 + 16},
    {"dora 2 raises the 3", {lone_first(13), {}, 1, 1, 0, {12}}, 1, 15 + 16},
    {"dora 2 raises the 4", {lone_first(14), {}, 1, 1, 0, {12}}, 1, 22 + 12},
    {"dora 1 raises the 4", {lone_first(14), {}, 1, 1, 0, {11}}, 1, 22 + 10},
    {"dora 7 raises the 4", {lone_first(14), {}, 1, 1, 0, {17}}, 1, 22 + 10},
    {"two entries add up", {lone_first(11), {}, 1, 1, 0, {12, 13}}, 1, 2 + 16 + 12},
    {"entries after the count are not read", {lone_first(11), {}, 1, 1, 0, {13, 12}, 1}, 1, 2 + 12},
    {"dora 9 of the first suit gives nothing to a 1 of the second",
     {{21, 31, 32, 33, 35, 36, 37, 38, 39, 39, 41, 42, 42, 42}, {}, 2, 2, 0, {19}},
     1,
     2},
    {"dora 8 of the first suit gives nothing to a 1 of the second",
     {{21, 31, 32, 33, 35, 36, 37, 38, 39, 39, 41, 42, 42, 42}, {}, 2, 2, 0, {18}},
     1,
     2},
    {"dragon beside the dora dragon gets nothing", {with(ZERO_BASE, 46), {}, 1, 1, 0, {47}}, 14, 10},
    {"dragon two codes from the dora dragon gets nothing", {with(ZERO_BASE, 45), {}, 1, 1, 0, {47}}, 14, 10},
    {"wind two codes from the dora wind gets nothing", {with(ZERO_BASE, 43), {}, 1, 1, 0, {41}}, 14, 1},
    {"the dora dragon itself", {with(ZERO_BASE, 47), {}, 1, 1, 0, {47}}, 14, 10 + 20},
};

TEST(ChooseSutePrio, DoraNeighbours) {
    for (const DoraCase& c : DORA_CASES) {
        const Built b = build(c.hand);
        SutePrio prio;
        calc_sute_prio(prio, *b.haipai, *b.dora);
        // Only the slot under test is compared; the other tiles may collect bonuses from the same
        // dora.
        EXPECT_EQ(prio[c.slot], c.prio) << c.name << ": " << show(c.hand);
    }
}

// Slots 3 to 14 hold meld bytes such as 22 and 33 that look like tiles. A nonzero priority there
// would make a called tile eligible for discarding.
TEST(ChooseSutePrio, SlotsBeyondTheConcealedRunStayZero) {
    const Built b = build({{11, 12}, FOUR_MELDS, 1, 1, 0, {}});
    SutePrio prio;
    calc_sute_prio(prio, *b.haipai, *b.dora);
    for (int i = 3; i < SUTE_PRIO_SIZE; ++i) EXPECT_EQ(prio[i], 0) << "slot " << i;
    EXPECT_EQ(prio[0], 0);
}

// Bytes that are no tiles and counts beyond the record must stay inside it.
TEST(ChooseSutePrio, OutOfRangeBytesStayInsideTheRecord) {
    // Under the 14 - 3 * melds rule these counts give 398, 17, -1 and -367 concealed tiles, so
    // both overlong and negative loop bounds are exercised.
    const int meld_counts[] = {-128, -1, 5, 127};
    // As entry counts, one more than the stored value, these are -127, 10, 11 and 128.
    const int dora_extras[] = {-128, 9, 10, 127};
    for (int m : meld_counts) {
        for (int x : dora_extras) {
            auto h = std::make_unique<Haipai>();
            auto d = std::make_unique<DoraList>();
            // Gives a mix of negative bytes, non-tiles and a few plausible codes: slot 1 is -63,
            // slot 3 is 11. It covers the whole record, so the meld and dora counts must be set
            // after it.
            for (int i = 0; i < HAIPAI_SIZE; ++i) (*h)[i] = static_cast<std::int8_t>(i * 37 - 100);
            for (int i = 0; i < DORA_LIST_SIZE; ++i) (*d)[i] = static_cast<std::int8_t>(11 + i);
            (*h)[HP_MELD_COUNT] = static_cast<std::int8_t>(m);
            (*h)[HP_DORA_EXTRA] = static_cast<std::int8_t>(x);
            const std::int8_t answer = choose_sute_prio(*h, *d);
            // Which tile is picked from such bytes is left open; the answer only has to be 0 or a
            // value found in one of the tile slots.
            bool in_record = answer == 0;
            for (int i = 1; i <= HP_TILE_SLOTS; ++i) in_record = in_record || answer == (*h)[i];
            EXPECT_TRUE(in_record) << "meld count " << m << " dora extra " << x;
        }
    }
}

}  // namespace
