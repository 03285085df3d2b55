// Safety valuation against riichi players: known safe, suji and walls, honours, dora, factors.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/safety.h"

namespace {

// The riichi discard is entry jun + 1 of the player's row. In {11, 22, 41, 42, 43, 44, 28}, jun 6
// marks the 28, which lowers the two-sided suji of a 25 from 272 to 190; jun 5 marks the 44 and
// leaves 272.
struct Ev {
    int player, jun, kind, hai;
};
// Keyed by seat wind and not by player: player 1 has row 2 when the own wind is 1, but row 3 when
// it is 2.
struct Row {
    int wind;  // the discard row of this seat wind
    std::vector<int> tiles;
};
// Replaces the count that build takes from the concealed tiles instead of adding to it: {25, 3}
// with one 25 in hand means three visible copies, not four.
struct Seen {
    int code, copies;  // visible copies in total (own copies included)
};
struct RiichiDiscard {
    int code, player;  // discarded while that player was in riichi
};

// tiles must not be empty, because build reads its last element. At most EVENT_MAX events fit.
// Tiles and melds share HP_TILE_SLOTS, with three bytes for each meld, and build drops what does
// not fit there.
struct Position {
    std::vector<int> tiles;  // concealed slots 1..n
    std::vector<int> melds;  // one pon triple per code
    int own_wind = 1;
    int round_wind = 1;
    std::vector<Ev> events;
    std::vector<Row> rows;
    std::vector<RiichiDiscard> reach_sute;
    std::vector<Seen> seen;  // by default each tile's own concealed copies
    std::vector<int> dora;   // entries from 1, zeros included as written
};

// Inputs on the heap, one allocation each, so that the sanitizer sees any stray read.
struct Built {
    std::unique_ptr<Haipai> haipai = std::make_unique<Haipai>();
    std::unique_ptr<DoraList> dora = std::make_unique<DoraList>();
    std::unique_ptr<MeiTable> mei = std::make_unique<MeiTable>();
    std::unique_ptr<SuteTable> sute = std::make_unique<SuteTable>();
    std::unique_ptr<std::uint8_t[][4]> reach_sute{new std::uint8_t[TILE_KINDS][4]()};
    std::unique_ptr<EventEntry[]> events{new EventEntry[EVENT_MAX]()};
};

constexpr int INDEX_OF[CODE_TABLE_SIZE] = {
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0,  1,  2,  3,  4,  5,  6,  7,  8,  -1, 9,  10, 11, 12,
    13, 14, 15, 16, 17, -1, 18, 19, 20, 21, 22, 23, 24, 25, 26, -1, 27, 28, 29, 30, 32, 33, 31, -1, -1,
};

// Lays a Position out in the tables calc_safety takes. Slots count from 1; the concealed tiles
// come first and each meld follows as three bytes: its code, MELD_PON and 0. Meld tiles are not
// added to mei, so a case that wants them visible must say so in seen.
Built build(const Position& pos) {
    Built b;
    Haipai& h = *b.haipai;
    int k = 1;
    for (int t : pos.tiles) {
        if (k > HP_TILE_SLOTS) break;
        h[k++] = static_cast<std::int8_t>(t);
        (*b.mei)[t] += 1;
    }
    for (int m : pos.melds) {
        if (k + 2 > HP_TILE_SLOTS) break;
        h[k++] = static_cast<std::int8_t>(m);
        h[k++] = MELD_PON;
        h[k++] = 0;
    }
    h[HP_LAST_HAI] = static_cast<std::int8_t>(pos.tiles.back());
    h[HP_FROM_WIND] = static_cast<std::int8_t>(pos.own_wind);
    h[HP_OWN_WIND] = static_cast<std::int8_t>(pos.own_wind);
    h[HP_ROUND_WIND] = static_cast<std::int8_t>(pos.round_wind);
    h[HP_MELD_COUNT] = static_cast<std::int8_t>(pos.melds.size());
    for (const Seen& s : pos.seen) (*b.mei)[s.code] = static_cast<std::int8_t>(s.copies);
    // Entries past the last event stay zero from the allocation, and an entry whose hai is 0 ends
    // the list.
    int e = 0;
    for (const Ev& ev : pos.events) {
        b.events[e++] = EventEntry{static_cast<std::int8_t>(ev.player), static_cast<std::int8_t>(ev.jun),
                                   static_cast<std::int8_t>(ev.kind), static_cast<std::int8_t>(ev.hai)};
    }
    for (const Row& r : pos.rows) {
        // Element 0 of the table is skipped, so wind 1 starts at 1 and wind 2 at SUTE_ROW_LEN + 1.
        // A row must not be longer than SUTE_ROW_LEN, or it runs into that of the next wind.
        int at = (r.wind - 1) * SUTE_ROW_LEN + 1;
        for (int t : r.tiles)
            if (at < SUTE_TABLE_SIZE) (*b.sute)[at++] = static_cast<std::int8_t>(t);
    }
    // The second index is the player, unlike the discard rows, which go by seat wind.
    for (const RiichiDiscard& r : pos.reach_sute) b.reach_sute[INDEX_OF[r.code]][r.player] = 1;
    int d = DORA_FIRST;
    for (int t : pos.dora)
        if (d < DORA_LIST_SIZE) (*b.dora)[d++] = static_cast<std::int8_t>(t);
    return b;
}

// The last two arguments are the same 78 and 7 in every run, so the expected values here say
// nothing about what those two change. An element that calc_safety leaves unwritten keeps the fill
// value and fails the comparison.
std::vector<int> run(const Built& b) {
    SafetyScore out;
    for (int i = 0; i < SAFETY_SIZE; ++i) out[i] = 12345;  // must all be overwritten
    calc_safety(&out, *b.haipai, *b.dora, *b.mei, *b.sute, b.reach_sute.get(), b.events.get(), 78, 7);
    return std::vector<int>(out.v, out.v + SAFETY_SIZE);
}

// slots[0] lands in element 1. Elements without an entry in slots are expected to be 0, which
// covers element 0, the unused slots and the meld bytes.
std::vector<int> expected(const std::vector<int>& slots, int threat) {
    std::vector<int> v(SAFETY_SIZE, 0);
    for (std::size_t i = 0; i < slots.size(); ++i) v[i + 1] = slots[i];
    v[SS_THREAT] = threat;
    return v;
}

std::string show(const Position& pos) {
    std::ostringstream os;
    for (int t : pos.tiles) os << t << ' ';
    for (int m : pos.melds) os << '[' << m << "] ";
    os << "own " << pos.own_wind << " round " << pos.round_wind;
    return os.str();
}

struct SafetyCase {
    const char* name;
    Position pos;
    std::vector<int> slots;  // expected elements 1..n
    // 400 for each riichi player, 600 if that riichi came in the first go-around or from the
    // dealer, and 800 if both hold. The players add up, so two plain riichi also give 800. With
    // nobody in riichi it is 0, and so are the slots.
    int threat;
};

const std::vector<int> M4 = {19, 29, 39, 47};  // four melds: two concealed slots
const std::vector<int> M3 = {19, 29, 39};      // five concealed slots
const Ev R1 = {1, 10, EV_REACH, 19};           // player 1 in riichi, first go-around over
const Ev R1_FIRST = {1, 10, EV_REACH_FIRST, 19};
const Ev R2 = {2, 10, EV_REACH, 19};
const Ev R3 = {3, 10, EV_REACH, 19};

// Each case: {concealed tiles, melds, own wind, round wind, events, discard rows by seat wind,
// riichi discards (code, player), visible copies, dora}, the expected slots and the threat.
// With own wind 1 the opponents 1, 2, 3 sit South, West and North: rows 2, 3 and 4.
const SafetyCase CASES[] = {
    {"nobody in riichi: own riichi, calls and riichi entries after the list end",
     {{11, 12, 13, 25, 25, 33, 36, 41, 42, 43, 45, 45, 46, 47},
      {},
      1,
      1,
      {{0, 5, EV_REACH_FIRST, 25}, {1, 6, EV_PON, 33}, {2, 3, EV_REACH_FIRST, 0}, {2, 3, EV_REACH, 19}},
      {{2, {25}}, {3, {25}}},
      {{25, 1}, {25, 2}},
      {},
      {25}},
     {},
     0},

    // Known safe.
    {"own discard is safe and takes no dora penalty",
     {{25, 33}, M4, 1, 1, {R1}, {{2, {11, 25}}}, {}, {}, {25}},
     {400, 0},
     400},
    {"own discard in the first go-around",
     {{25, 33}, M4, 1, 1, {R1_FIRST}, {{2, {11, 25}}}, {}, {}, {25}},
     {600, 0},
     600},
    {"own discard of a dealer in the first go-around",
     {{25, 33}, M4, 2, 1, {{3, 10, EV_REACH_FIRST, 19}}, {{1, {11, 25}}}, {}, {}, {25}},
     {900, 0},
     800},
    {"discarded while in riichi, only for that player",
     {{25, 33}, M4, 1, 1, {R1}, {}, {{33, 1}, {25, 2}}, {}, {33}},
     {0, 400},
     400},
    {"dead honour beside another dead terminal",
     {{45, 46}, M4, 1, 1, {R1}, {}, {}, {{45, 4}, {11, 4}}, {45}},
     {400, 100},
     400},
    {"dead honour alone is valued and takes the dora penalty",
     {{45, 46}, M4, 1, 1, {R1}, {}, {}, {{45, 4}}, {45}},
     {100 + 300 - 272, 100},
     400},
    {"a dead simple does not make a dead honour safe",
     {{45, 46}, M4, 1, 1, {R1}, {}, {}, {{45, 4}, {25, 4}}, {45}},
     {128, 100},
     400},

    // Honours and their visible copies.
    {"value honours 100, guest wind 200",
     {{41, 42, 43, 45, 46}, M3, 1, 1, {R1}, {}, {}, {}, {}},
     {100, 100, 200, 100, 100},
     400},
    {"honour copies by column",
     {{41, 42, 43, 45, 46}, M3, 1, 1, {R1}, {}, {}, {{41, 2}, {42, 2}, {43, 2}, {45, 3}, {46, 4}}, {}},
     {140, 160, 240, 220, 400},
     400},
    {"round wind with three copies counts as an ordinary honour",
     {{41, 43}, M4, 1, 1, {R1}, {}, {}, {{41, 3}}, {}},
     {200, 200},
     400},
    {"round wind dead counts as a value honour", {{41, 43}, M4, 1, 1, {R1}, {}, {}, {{41, 4}}, {}}, {400, 200}, 400},
    {"guest wind dead", {{41, 43}, M4, 1, 1, {R1}, {}, {}, {{43, 4}}, {}}, {100, 400}, 400},
    {"the player's own wind that is also the round wind, three copies",
     {{42, 43}, M4, 1, 2, {R1}, {}, {}, {{42, 3}}, {}},
     {220, 200},
     400},
    {"suit tile copies", {{25, 35}, M4, 1, 1, {R1}, {}, {}, {{25, 3}, {35, 2}}, {}}, {30, 12}, 400},
    {"suit tile dead", {{25, 35}, M4, 1, 1, {R1}, {}, {}, {{25, 4}}, {}}, {60, 0}, 400},

    // Suji and walls.
    {"two-sided suji",
     {{25, 35}, M4, 1, 1, {{1, 5, EV_REACH, 19}}, {{2, {11, 22, 41, 42, 43, 44, 28}}}, {}, {}, {}},
     {272, 0},
     400},
    {"two-sided suji, the upper one the riichi discard",
     {{25, 35}, M4, 1, 1, {{1, 6, EV_REACH, 19}}, {{2, {11, 22, 41, 42, 43, 44, 28}}}, {}, {}, {}},
     {190, 0},
     400},
    {"two-sided suji, the lower one the riichi discard",
     {{25, 35}, M4, 1, 1, {{1, 1, EV_REACH, 19}}, {{2, {11, 22, 41, 42, 43, 44, 28}}}, {}, {}, {}},
     {190, 0},
     400},
    {"two-sided suji, only the first occurrence is looked at",
     {{25, 35}, M4, 1, 1, {{1, 5, EV_REACH, 19}}, {{2, {11, 22, 41, 42, 43, 22, 28}}}, {}, {}, {}},
     {272, 0},
     400},
    {"terminals with their suji", {{11, 19}, M4, 1, 1, {R1}, {{2, {14, 16}}}, {}, {}, {}}, {340, 340}, 400},
    // The 4 is entry 11 of the row, right after the riichi count 10: 190 + 68 for the 1 only.
    {"terminal whose single suji is the riichi discard",
     {{11, 19}, M4, 1, 1, {R1}, {{2, {41, 42, 43, 44, 45, 46, 47, 41, 42, 43, 14, 16}}}, {}, {}, {}},
     {258, 340},
     400},
    {"7 with its lower suji, 3 with its upper suji",
     {{27, 33}, M4, 1, 1, {R1}, {{2, {36, 24}}}, {}, {}, {}},
     {190, 190},
     400},
    {"2 with its upper suji, 8 with its lower suji",
     {{12, 18}, M4, 1, 1, {R1}, {{2, {15}}}, {}, {}, {}},
     {272, 272},
     400},
    {"suji from discards made during the riichi", {{12, 18}, M4, 1, 1, {R1}, {}, {{15, 1}}, {}, {}}, {272, 272}, 400},
    {"3 and 7 closed by walls on their outer side",
     {{33, 37}, M4, 1, 1, {R1}, {}, {}, {{31, 4}, {39, 4}}, {}},
     {136, 136},
     400},
    {"3 and 7 closed by walls on their inner side", {{33, 37}, M4, 1, 1, {R1}, {}, {}, {{35, 4}}, {}}, {190, 190}, 400},
    {"3 whose 6 was discarded, 1 and 2 at three copies",
     {{33, 45}, M4, 1, 1, {R1}, {{2, {36}}}, {}, {{31, 3}, {32, 3}}, {}},
     {217 + 20, 100},
     400},
    {"one side closed, the other with both walls, one riichi",
     {{25, 45}, M4, 1, 1, {R1}, {{2, {22}}}, {}, {{26, 3}, {27, 3}}, {}},
     {217 + 20, 100},
     400},
    {"own riichi is no riichi player",
     {{25, 45}, M4, 1, 1, {{0, 4, EV_REACH, 31}, R1}, {{2, {22}}}, {}, {{26, 3}, {27, 3}}, {}},
     {237, 100},
     400},
    {"one side closed, the other with both walls, two riichi",
     {{25, 45}, M4, 1, 1, {R1, R2}, {{2, {22}}, {3, {22}}}, {}, {{26, 3}, {27, 3}}, {}},
     {(136 + 6) * 2, 200},
     800},
    {"one side closed, the other with both walls, three riichi",
     {{25, 45}, M4, 1, 1, {R1, R2, R3}, {{2, {22}}, {3, {22}}, {4, {22}}}, {}, {{26, 3}, {27, 3}}, {}},
     {136 * 3, 300},
     1200},
    {"one side closed, the other with one wall",
     {{25, 45}, M4, 1, 1, {R1}, {{2, {22}}}, {}, {{26, 3}}, {}},
     {176 + 20, 100},
     400},
    {"both sides with both walls",
     {{25, 45}, M4, 1, 1, {R1}, {}, {}, {{23, 3}, {24, 3}, {26, 3}, {27, 3}}, {}},
     {136 + 34, 100},
     400},
    {"both walls on one side, one on the other",
     {{25, 45}, M4, 1, 1, {R1}, {}, {}, {{23, 3}, {24, 3}, {26, 3}}, {}},
     {81 + 34, 100},
     400},
    {"both sides with both walls, two riichi",
     {{25, 45}, M4, 1, 1, {R1, R2}, {}, {}, {{23, 3}, {24, 3}, {26, 3}, {27, 3}}, {}},
     {13 * 2, 200},
     800},
    {"both sides with both walls, three riichi",
     {{25, 45}, M4, 1, 1, {R1, R2, R3}, {}, {}, {{23, 3}, {24, 3}, {26, 3}, {27, 3}}, {}},
     {0, 300},
     1200},
    {"dead neighbour", {{25, 45}, M4, 1, 1, {R1}, {}, {}, {{24, 4}}, {}}, {136 + 68, 100}, 400},

    // Dora.
    {"dora penalty", {{25, 35}, M4, 1, 1, {R1}, {}, {}, {}, {25}}, {-272, 0}, 400},
    {"tile listed twice", {{25, 35}, M4, 1, 1, {R1}, {}, {}, {}, {25, 25}}, {-544, 0}, 400},
    {"the list ends at its first 0", {{25, 35}, M4, 1, 1, {R1}, {}, {}, {}, {25, 0, 25}}, {-272, 0}, 400},
    {"ura-dora entries count alike",
     {{25, 35}, M4, 1, 1, {R1}, {}, {}, {}, {35, 11, 12, 13, 14, 25}},
     {-272, -272},
     400},
    {"dora on a two-sided suji", {{25, 35}, M4, 1, 1, {R1}, {{2, {22, 28}}}, {}, {}, {25}}, {0, 0}, 400},

    // Several opponents and the factors.
    {"known safe against one, suji against another",
     {{25, 45}, M4, 1, 1, {R1, R2}, {{2, {25}}, {3, {22, 28}}}, {}, {}, {}},
     {400 + 272, 200},
     800},
    {"factors truncate a positive value",
     {{25, 45}, M4, 2, 1, {{3, 10, EV_REACH_FIRST, 19}}, {}, {}, {{23, 3}, {24, 3}, {26, 3}}, {}},
     {258, 225},
     800},
    {"factors truncate a negative value toward zero",
     {{25, 45}, M4, 2, 1, {{3, 10, EV_REACH_FIRST, 19}}, {}, {}, {{25, 3}}, {25}},
     {-544, 225},
     800},

    // Melds.
    {"meld bytes are not valued",
     {{41, 41, 42, 42, 43, 43, 44, 44, 45, 46, 47}, {25}, 1, 1, {R1}, {{2, {25}}}, {}, {}, {}},
     {140, 140, 160, 160, 240, 240, 240, 240, 100, 100, 100},
     400},
};

TEST(CalcSafety, Table) {
    for (const SafetyCase& c : CASES) {
        const Built b = build(c.pos);
        EXPECT_EQ(run(b), expected(c.slots, c.threat)) << c.name << ": " << show(c.pos);
    }
}

// Seat wind (discard row and value wind) and dealer of each opponent for each own wind.
struct SeatCase {
    int own_wind, player, seat_wind;
    bool dealer;
};

// The seat wind is (own_wind - 1 + player) % 4 + 1: own wind 2 and player 3 give 4 % 4 + 1 = 1,
// the dealer's seat. An opponent never gets the own wind, so with own wind 1 there is no dealer
// among them.
const SeatCase SEATS[] = {
    {1, 1, 2, false}, {1, 2, 3, false}, {1, 3, 4, false},  // self is the dealer
    {2, 1, 3, false}, {2, 2, 4, false}, {2, 3, 1, true},  {3, 1, 4, false}, {3, 2, 1, true},
    {3, 3, 2, false}, {4, 1, 1, true},  {4, 2, 2, false}, {4, 3, 3, false},
};

// The 25 lies only in the row of the expected seat, so 400 shows that the right row was read. The
// honour is that seat's wind and must count as a value honour with 100; under a wrong wind it
// would be a guest wind at 200. A dealer multiplies both by 1.5, to 600 and 150.
TEST(CalcSafety, SeatWindAndDealerForEveryOwnWind) {
    for (const SeatCase& s : SEATS) {
        Position pos;
        pos.tiles = {25, 40 + s.seat_wind};
        pos.melds = M4;
        pos.own_wind = s.own_wind;
        // If the round wind were the opponent's, the honour would count as a value tile whatever
        // seat wind had been derived.
        pos.round_wind = s.own_wind;  // never the opponent's wind
        pos.events = {{s.player, 10, EV_REACH, 19}};
        pos.rows = {{s.seat_wind, {11, 25}}};
        const std::vector<int> want = s.dealer ? expected({600, 150}, 600) : expected({400, 100}, 400);
        EXPECT_EQ(run(build(pos)), want) << "own wind " << s.own_wind << " player " << s.player;
    }
}

// The pon entries push the riichi into the last entry and leave no ending zero. The 400 shows that
// this entry is still read; a read past it leaves the heap block, where the sanitizer can report
// it.
TEST(CalcSafety, EventListWithoutEndIsReadForSixteenEntries) {
    Position pos{{25, 33}, M4, 1, 1, {}, {{2, {11, 25}}}, {}, {}, {}};
    for (int e = 0; e < EVENT_MAX - 1; ++e) pos.events.push_back({2, 3, EV_PON, 31});
    pos.events.push_back(R1);
    EXPECT_EQ(run(build(pos)), expected({400, 0}, 400));
}

// Passes by returning: a null score must be accepted without a write through it.
TEST(CalcSafety, NoScoreToFill) {
    const Built b = build({{25, 33}, M4, 1, 1, {R1}, {{2, {25}}}, {}, {}, {}});
    calc_safety(nullptr, *b.haipai, *b.dora, *b.mei, *b.sute, b.reach_sute.get(), b.events.get(), 78, 7);
}

// Bytes that are no tiles, full discard rows and odd winds must stay inside every table.
TEST(CalcSafety, OutOfRangeBytesStayInsideTheTables) {
    const int winds[] = {-128, -1, 0, 5, 127};
    const int meld_counts[] = {-128, -1, 0, 5};
    for (int w : winds) {
        for (int m : meld_counts) {
            Built b;
            // The formula gives -100, -63, -26, 11, 48, 85 and so on, wrapping in the cast, so
            // negative bytes and bytes that are no tile codes occur. Slots 1 to 5 are then set to
            // real tiles, so that there is something to value.
            for (int i = 0; i < HAIPAI_SIZE; ++i) (*b.haipai)[i] = static_cast<std::int8_t>(i * 37 - 100);
            (*b.haipai)[1] = 11;
            (*b.haipai)[2] = 19;
            (*b.haipai)[3] = 39;
            (*b.haipai)[4] = 14;
            (*b.haipai)[5] = 37;
            (*b.haipai)[HP_OWN_WIND] = static_cast<std::int8_t>(w);
            (*b.haipai)[HP_ROUND_WIND] = static_cast<std::int8_t>(w);
            (*b.haipai)[HP_MELD_COUNT] = static_cast<std::int8_t>(m);
            // There is no 0 in it, so only the size of the table can end the list. The discard
            // rows below are filled without a 0 for the same reason.
            for (int i = 0; i < DORA_LIST_SIZE; ++i) (*b.dora)[i] = 25;
            for (int i = 0; i < CODE_TABLE_SIZE; ++i) (*b.mei)[i] = static_cast<std::int8_t>(i % 5);
            for (int i = 0; i < SUTE_TABLE_SIZE; ++i) (*b.sute)[i] = static_cast<std::int8_t>(i % 2 == 0 ? 47 : 12);
            for (int i = 0; i < TILE_KINDS; ++i)
                for (int p = 0; p < 4; ++p) b.reach_sute[i][p] = 0;
            // 1 to 3 are the opponents and 0 is the own seat; -1, 4 and 100 would index outside
            // the four players.
            const int players[] = {1, 2, 3, -1, 4, 100, 0, 1, 2, 3, 1, 2, 3, 1, 2, 3};
            // jun runs from 0 to 126 in steps of 9, and the last value, 135, wraps to a negative
            // one, which gives riichi positions no real discard row reaches. hai is never 0, so
            // the list has no end mark.
            for (int e = 0; e < EVENT_MAX; ++e) {
                b.events[e] = EventEntry{static_cast<std::int8_t>(players[e]), static_cast<std::int8_t>(e * 9),
                                         static_cast<std::int8_t>(e % 2 == 0 ? EV_REACH_FIRST : EV_REACH), 19};
            }
            const std::vector<int> out = run(b);
            // The slot values mean nothing for such input, so only element 0 is compared. What
            // counts is that the run stays within each table, which the sanitizer watches.
            EXPECT_EQ(out[0], 0) << "wind " << w << " melds " << m;
        }
    }
}

}  // namespace
