// Seeds of the engine-entry fuzzer: hands chosen for the paths of choose_sute, written in the
// fuzzer's input layout (engine_input.h), and a few inputs of plain pseudo-random bytes.
#include "tests/fuzz/seed_choose_sute.h"

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/fuzz/engine_input.h"

namespace {

using Tiles = std::vector<int>;
using MeldList = std::vector<std::pair<int, int>>;  // kind byte (0 chi, 1 pon, 2 open kan, 3 closed kan), tile

// Turns a table of mahjong hands into input bytes for the engine fuzzer and hands each result to
// the caller's sink. Every case starts as a compact text hand with defaults for the rest of the
// situation; encode converts the texts to tile indices and writes the fields in one fixed order,
// which must match the order in which the fuzzer reads them. The writer at the end walks the
// cases, names those without a name, and then adds buffers of pseudo-random bytes from a generator
// with a constant seed.
constexpr int RANDOM_SEEDS = 8;
constexpr int RANDOM_SEED_LEN = 200;

// Tile indices from a compact hand: digits then their suit letter (m, p, s; z for the seven
// honours 1..7 in index order), e.g. "123m11z"; none for a null text.
Tiles tiles(const char* text) {
    Tiles out;
    std::string digits;
    // The null test matters: a case that passes {} for its rows gets null pointers there, not the
    // empty strings of the member's default.
    for (const char* p = text; p != nullptr && *p; ++p) {
        if (*p >= '0' && *p <= '9') {
            digits += *p;
            continue;
        }
        // Digits wait until their letter arrives, so "123m11z" gives 0, 1, 2, 27, 27. A letter
        // other than m, p or s counts as honours, and digits with no letter after them are
        // dropped. Digits must be 1 to 9, since 0 would give the index before the suit.
        const int base = *p == 'm' ? 0 : *p == 'p' ? 9 : *p == 's' ? 18 : 27;
        for (char d : digits) out.push_back(base + (d - '1'));
        digits.clear();
    }
    return out;
}

struct SeedCase {
    const char* name;
    std::uint8_t flags;
    MeldList melds;
    const char* hand;  // 14 - 3m tiles, the 14th (drawn or offered) last
    int draws = 7;
    int turn = 6;
    int own = 2;
    int round = 1;
    int from_offset = 1;  // the discarder, for an offered tile: 3 = the player before self
    int engine_byte = 9;
    const char* dora = "5z";
    const char* rows[4] = {"", "", "", ""};
    std::vector<std::uint8_t> tail = {};  // riichi turn and safety bytes
};

FuzzSeed encode(const SeedCase& s) {
    FuzzSeed out;
    seed_byte(out, s.flags);
    seed_byte(out, static_cast<int>(s.melds.size()));
    // Draws and turn count from 1 in the table and from 0 in the input.
    seed_byte(out, s.draws - 1);
    seed_byte(out, s.turn - 1);
    // Three small numbers share a byte: seat in bits 0 and 1, round in bits 2 and 3, discarder
    // from bit 4. Seat 2, round 1 and offset 3 give 1 + 0 + 32 = 33. Seat and round must stay
    // within 1 to 4, or they spill into the next field.
    seed_byte(out, (s.own - 1) + 4 * (s.round - 1) + 16 * (s.from_offset - 1));
    seed_byte(out, s.engine_byte);
    const Tiles dora = tiles(s.dora);
    seed_byte(out, static_cast<int>(dora.size()) - 1);
    for (const auto& m : s.melds) seed_byte(out, m.first), seed_byte(out, m.second);
    for (int t : tiles(s.hand)) seed_byte(out, t);
    for (int t : dora) seed_byte(out, t);
    // The ura-dora are derived, not listed: the kind after each dora, the last kind wrapping to
    // index 0.
    for (int t : dora) seed_byte(out, (t + 1) % TILE_KINDS);  // ura-dora
    for (const char* row : s.rows) {
        const Tiles r = tiles(row);
        // The length goes before the tiles, so an empty row still takes one zero byte and the rows
        // after it keep their place.
        seed_byte(out, static_cast<int>(r.size()));
        for (int t : r) seed_byte(out, t);
    }
    for (int t = 0; t < TILE_KINDS; ++t) seed_byte(out, t % 3 == 0 ? 1 : 0);  // a few more visible copies
    for (std::uint8_t b : s.tail) seed_byte(out, b);
    return out;
}

constexpr std::uint8_t COMPUTED = SAFETY_COMPUTED << SAFETY_SHIFT;
constexpr std::uint8_t WRITTEN = SAFETY_WRITTEN << SAFETY_SHIFT;
constexpr std::uint8_t OFFERED = ECF_OFFERED;
constexpr std::uint8_t RIICHI = ECF_IN_RIICHI;
// Tail bytes shared by the two cases whose flags include WRITTEN.
const std::vector<std::uint8_t> SAFE_SLOTS = {4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56, 0};
const char* const SOME_DISCARDS = "19m1z9p3s";

std::vector<SeedCase> seed_cases() {
    std::vector<SeedCase> v;
    // The last tile, 9p, is the spare one: without it 23m waits for 1m or 4m. The next case draws
    // that 4m instead and is complete.
    v.push_back({"ready-after-discard", 0, {}, "123m456p789s11z23m9p"});
    v.push_back({"wins-on-draw", 0, {}, "123m456p789s11z23m4m"});
    v.push_back({"wins-first-draw", 0, {}, "123m456p789s11z23m4m", 7, 1});
    v.push_back({"seven-pairs-one-away", 0, {}, "11m22p33s44m55p66s7z1z"});
    v.push_back({"thirteen-orphans", 0, {}, "19m19p19s1234567z1m"});
    v.push_back({"far-hand", 0, {}, "147m258p369s1234z3z"});
    v.push_back({"far-hand-threat", WRITTEN, {}, "147m258p369s1234z3z", 7, 8, 2, 1, 1, 9, "5z", {}, SAFE_SLOTS});
    v.push_back({"far-hand-riichi-computed",
                 COMPUTED,
                 {},
                 "147m258p369s1234z3z",
                 5,
                 10,
                 1,
                 2,
                 1,
                 9,
                 "1p",
                 {"", "2468m", "139p", "55s"},
                 {7, 3, 0, 1}});
    // A meld shortens the hand by three, so one pon leaves 11 tiles here and the four melds
    // further down leave 2.
    v.push_back({"one-pon", 0, {{1, 31}}, "234m567p11s78s5m"});
    v.push_back({"two-chis", 0, {{0, 0}, {0, 12}}, "456s77z78p3m"});
    v.push_back({"three-melds-kans", 0, {{2, 27}, {3, 4}, {1, 20}}, "678p1s2s"});
    v.push_back({"four-melds-single", 0, {{1, 1}, {0, 9}, {1, 28}, {2, 33}}, "5s5s"});
    v.push_back({"late-turn-short-horizon", 0, {}, "234m66p345s789s14z4z", 1, 17});
    v.push_back({"in-riichi-draw", RIICHI, {}, "123m456p789s11z23m7p", 3, 12, 1, 1, 1, 0, "5z", {}, {4}});
    v.push_back({"dealer-many-dora", 0, {}, "345m345p345s555z2m9m", 6, 4, 1, 2, 1, 2, "5m5p5s3m1z"});
    v.push_back({"retry-engine-byte", 0, {}, "1359m2468p1357s11z", 4, 9, 3, 1, 1, 10});
    v.push_back({"low-engine-byte", 0, {}, "13579m2468p1357s5z", 7, 3, 4, 1, 1, 0});
    v.push_back({"chi-from-left", OFFERED, {}, "12m45m78p234s99s11z3m", 7, 5, 2, 1, 3});
    v.push_back({"chi-mid-and-high", OFFERED, {}, "33m46m78p234s99s11z5m", 6, 7, 3, 1, 3});
    v.push_back({"pon-value-honour", OFFERED, {}, "55z258m369p147s22z5z", 6, 4, 1, 1, 2});
    v.push_back({"ron-tile", OFFERED, {}, "234m456p678s55p23m4m", 6, 6, 2, 1, 1});
    v.push_back({"offered-in-riichi", OFFERED | RIICHI, {}, "123m456p789s11z23m3m", 5, 10, 2, 1, 3, 0, "5z", {}, {5}});
    v.push_back({"offered-with-melds",
                 OFFERED | WRITTEN,
                 {{1, 31}},
                 "233m567p11s78s4m",
                 4,
                 11,
                 3,
                 2,
                 3,
                 1,
                 "5z",
                 {},
                 SAFE_SLOTS});
    v.push_back({"offered-threat-computed",
                 OFFERED | COMPUTED,
                 {},
                 "23m45p678p77s123s9s4m",
                 2,
                 14,
                 4,
                 1,
                 3,
                 1,
                 "9s",
                 {SOME_DISCARDS, SOME_DISCARDS, "5m6m", "7z"},
                 {6, 5, 0, 0}});
    // One case per horizon, with the turn falling as the draws rise: 1 draw at turn 17, 2 draws at
    // turn 16. The empty name makes the writer number them.
    for (int d = 1; d <= HORIZONS; ++d) {
        SeedCase s{"", 0, {}, "22m456p789s111z34m9p", d, 18 - d};
        v.push_back(s);
    }
    return v;
}

}  // namespace

void write_choose_sute_seeds(const char* dir, SeedSink sink) {
    int horizon = 0;
    for (const SeedCase& s : seed_cases()) {
        // The counter advances only for unnamed cases, so the horizon cases come out as horizon-1,
        // horizon-2 and so on.
        const std::string name = *s.name ? s.name : "horizon-" + std::to_string(++horizon);
        sink(dir, name, encode(s));
    }
    // The constant seed makes the output repeatable. One generator runs on through all the
    // buffers, so they differ from each other.
    std::mt19937 rng(2024);
    for (int k = 0; k < RANDOM_SEEDS; ++k) {
        FuzzSeed s;
        for (int i = 0; i < RANDOM_SEED_LEN; ++i) seed_byte(s, static_cast<int>(rng() & 0xFF));
        sink(dir, "random-" + std::to_string(k + 1), s);
    }
}
