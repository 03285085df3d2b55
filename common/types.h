// Shared records, sizes, 1-based index constants and code families of the whole module.
#pragma once

#include <cstdint>

// ---------------------------------------------------------------------------
// Tile codes (one signed byte inside the engine) and tile indices (host, 0..33)
// ---------------------------------------------------------------------------
constexpr std::int8_t HAI_NONE = 0;      // no tile: an empty 14th slot, the end of a list
constexpr std::int8_t HAI_FILLER = 48;   // the hand builder's sort filler
constexpr std::int8_t HAI_INVALID = -1;  // conversion of an input that is no tile
constexpr std::int8_t WIND_CODE_BASE = 40;
constexpr std::int8_t HAI_GREEN_DRAGON = 45;
constexpr std::int8_t HAI_CODE_MIN = 11;
constexpr std::int8_t HAI_CODE_MAX = 47;
constexpr int TILE_KINDS = 34;       // host tile indices 0..33
constexpr int CODE_TABLE_SIZE = 50;  // tables indexed by tile code (0..49)

// Classes answered by classify_hai.
constexpr std::int8_t HAI_CLASS_SIMPLE = 0;
constexpr std::int8_t HAI_CLASS_TERMINAL = 1;
constexpr std::int8_t HAI_CLASS_WIND = 2;
constexpr std::int8_t HAI_CLASS_DRAGON = 3;

// Meld types (second byte of a meld triple).
constexpr std::int8_t MELD_CHI = 1;
constexpr std::int8_t MELD_PON = 2;
constexpr std::int8_t MELD_OPEN_KAN = 3;
constexpr std::int8_t MELD_CLOSED_KAN = 4;
constexpr int MELD_MAX = 4;

// ---------------------------------------------------------------------------
// Haipai: the 32-byte hand record every engine call takes (1-based)
// ---------------------------------------------------------------------------
constexpr int HAIPAI_SIZE = 32;
constexpr int HP_TILE_SLOTS = 14;     // bytes 1..14: concealed run, then meld triples
constexpr int HP_LAST_HAI = 15;       // the 14th tile (drawn or offered)
constexpr int HP_FROM_WIND = 16;      // seat wind of that tile's owner
constexpr int HP_OWN_WIND = 17;       // own seat wind 1..4 (1 = dealer)
constexpr int HP_ROUND_WIND = 18;     // round wind 1..4
constexpr int HP_MELD_COUNT = 19;     // m, 0..4
constexpr int HP_SPECIAL_WIN = 20;    // special-win code
constexpr int HP_REACH_TURN = 21;     // riichi code
constexpr int HP_RED_FIVE_1 = 22;     // red fives per suit, bytes 22..24
constexpr int HP_RED_FIVE_2 = 23;
constexpr int HP_RED_FIVE_3 = 24;
constexpr int HP_ENGINE_BYTE = 25;    // carried shanten / search limit
constexpr int HP_DORA_EXTRA = 26;     // dora entries minus 1

constexpr std::int8_t SPECIAL_FIRST_TURN = 5;  // a win on the first own draw
constexpr std::int8_t SYANTEN_UNKNOWN = 9;     // engine_byte at round start
constexpr std::int8_t SYANTEN_RETRY = 10;      // engine_byte of the wider retry
constexpr std::int8_t WIN_TEST_ONLY = -1;      // engine_byte: eval_win tests completeness only

struct Haipai {
    std::int8_t b[HAIPAI_SIZE];
    std::int8_t& operator[](int i) { return b[i]; }
    const std::int8_t& operator[](int i) const { return b[i]; }
};
static_assert(sizeof(Haipai) == HAIPAI_SIZE, "Haipai is 32 bytes");

// ---------------------------------------------------------------------------
// Companion tables
// ---------------------------------------------------------------------------
constexpr int DORA_LIST_SIZE = 11;
constexpr int DORA_FIRST = 1;      // entries 1..5: dora tiles
constexpr int URA_DORA_FIRST = 6;  // entries 6..10: ura-dora tiles
constexpr int DORA_MAX = 5;

struct DoraList {
    std::int8_t e[DORA_LIST_SIZE];
    std::int8_t& operator[](int i) { return e[i]; }
    const std::int8_t& operator[](int i) const { return e[i]; }
};

// Copies of each tile code visible to the player, own concealed tiles included.
struct MeiTable {
    std::int8_t c[CODE_TABLE_SIZE];
    std::int8_t& operator[](int i) { return c[i]; }
    const std::int8_t& operator[](int i) const { return c[i]; }
};

// Four rows of discards by seat wind: the k-th discard (k from 1) of wind w
// at (w - 1) * SUTE_ROW_LEN + k, 0 after the last.
constexpr int SUTE_TABLE_SIZE = 127;
constexpr int SUTE_ROW_LEN = 30;
constexpr int SUTE_ROW_MAX = 29;  // discards one row holds

struct SuteTable {
    std::int8_t e[SUTE_TABLE_SIZE];
    std::int8_t& operator[](int i) { return e[i]; }
    const std::int8_t& operator[](int i) const { return e[i]; }
};

// Per-slot safety against riichi players; element 15 is the threat.
constexpr int SAFETY_SIZE = 16;
constexpr int SS_THREAT = 15;

struct SafetyScore {
    std::int32_t v[SAFETY_SIZE];
    std::int32_t& operator[](int i) { return v[i]; }
    const std::int32_t& operator[](int i) const { return v[i]; }
};

// ---------------------------------------------------------------------------
// Tuning record (11 doubles, used from index 1)
// ---------------------------------------------------------------------------
constexpr int PARAM_SIZE = 11;
constexpr int EP_SYANTEN_SLACK = 1;
constexpr int EP_KEEP_RATIO = 2;
constexpr int EP_SQUARE_WEIGHT = 3;
constexpr int EP_MIN_HAN = 4;
constexpr int EP_MIN_POINT = 5;
constexpr int EP_MAX_NEED = 6;
constexpr int EP_SCORE_MODE = 7;

constexpr double SCORE_MODE_DEFAULT = 0.0;
constexpr double SCORE_MODE_SILENT = 1.0;
constexpr double SCORE_MODE_RIICHI = 2.0;
constexpr double SCORE_MODE_ACTUAL = 3.0;
constexpr double SCORE_MODE_REACH_STATE = 4.0;

struct EngineParam {
    double v[PARAM_SIZE];
    double& operator[](int i) { return v[i]; }
    const double& operator[](int i) const { return v[i]; }
};

// ---------------------------------------------------------------------------
// Event list of a round (riichi declarations and other players' calls)
// ---------------------------------------------------------------------------
constexpr std::int8_t EV_NONE = 0;
constexpr std::int8_t EV_REACH = 1;
constexpr std::int8_t EV_REACH_FIRST = 2;
constexpr std::int8_t EV_CHI = 3;
constexpr std::int8_t EV_PON = 4;
constexpr std::int8_t EV_CLOSED_KAN = 5;
constexpr std::int8_t EV_OPEN_KAN = 6;
constexpr int EVENT_MAX = 16;

struct EventEntry {
    std::int8_t player;  // player index of the actor (0 = self)
    std::int8_t jun;     // that player's discard count at the event
    std::int8_t kind;    // EV_ code
    std::int8_t hai;     // tile code; 0 ends the list
};
static_assert(sizeof(EventEntry) == 4, "EventEntry is 4 bytes");

// Discards of each tile index made while a player (by player index) was in riichi.
using ReachSute = std::uint8_t[TILE_KINDS][4];

// ---------------------------------------------------------------------------
// Answers of choose_sute and call kinds
// ---------------------------------------------------------------------------
constexpr int SUTE_WIN = -1;
constexpr int SUTE_NONE = 0;
constexpr int CALL_BASE = 100;
constexpr int CALLTYPE_NONE = 0;
constexpr int CALLTYPE_CHI_LOW = 1;   // t, t+1, t+2
constexpr int CALLTYPE_CHI_HIGH = 2;  // t-2, t-1, t
constexpr int CALLTYPE_CHI_MID = 3;   // t-1, t, t+1
constexpr int CALLTYPE_PON = 4;
constexpr int CALLTYPE_KAN = 5;       // never proposed

constexpr std::int8_t FAR_SYANTEN = 4;
constexpr int LATE_TURN = 15;
constexpr std::int8_t AGENT_TURN = 2;

// ---------------------------------------------------------------------------
// Engine result records (1-based)
// ---------------------------------------------------------------------------
// WinResult: completeness, set kinds, points and han of two evaluations, items.
constexpr int WIN_RESULT_SIZE = 64;
constexpr int WR_COMPLETE = 1;
constexpr int WR_KIND1 = 2;
constexpr int WR_KIND2 = 3;
constexpr int WR_POINT_A = 4;
constexpr int WR_HAN_A = 5;
constexpr int WR_POINT_B = 6;
constexpr int WR_HAN_B = 7;
constexpr int WR_ITEMS = 8;  // scored item numbers from here on

constexpr std::int8_t KIND_TRIPLET = 1;
constexpr std::int8_t KIND_SEQUENCE = 2;
constexpr std::int8_t KIND_SEVEN_PAIRS = 7;
constexpr std::int8_t KIND_THIRTEEN = -1;
constexpr std::int8_t KIND_THIRTEEN_WAIT13 = -2;

struct WinResult {
    std::int32_t v[WIN_RESULT_SIZE];
    std::int32_t& operator[](int i) { return v[i]; }
    const std::int32_t& operator[](int i) const { return v[i]; }
};

// ScoreSheet: the scorer's sheet of one decomposition.
constexpr int SCORE_SHEET_SIZE = 52;
constexpr int SC_BASIC_POINTS = 1;
constexpr int SC_HAN = 2;
constexpr int SC_FU = 3;        // fu before rounding, written right after the fu step
constexpr int SC_FU_FINAL = 4;  // the same fu, written after the limits

constexpr int ITEM_REACH = 5;
constexpr int ITEM_IPPATSU = 6;
constexpr int ITEM_TUMO = 7;
constexpr int ITEM_PINFU = 8;
constexpr int ITEM_ALL_SIMPLES = 9;
constexpr int ITEM_DOUBLE_SEQUENCE = 10;
constexpr int ITEM_VALUE_HONOURS = 11;
constexpr int ITEM_SPECIAL_1 = 12;
constexpr int ITEM_SPECIAL_2 = 13;
constexpr int ITEM_SPECIAL_3 = 14;
constexpr int ITEM_SPECIAL_4 = 15;
constexpr int ITEM_THREE_COLOUR_STRAIGHT = 16;
constexpr int ITEM_STRAIGHT = 17;
constexpr int ITEM_OUTSIDE = 18;
constexpr int ITEM_SEVEN_PAIRS = 19;
constexpr int ITEM_ALL_TRIPLETS = 20;
constexpr int ITEM_THREE_CONCEALED = 21;
constexpr int ITEM_THREE_KANS = 22;
constexpr int ITEM_THREE_COLOUR_TRIPLETS = 23;
constexpr int ITEM_TERMINALS_HONOURS = 24;
constexpr int ITEM_LITTLE_DRAGONS = 25;
constexpr int ITEM_DOUBLE_REACH = 26;
constexpr int ITEM_HALF_FLUSH = 27;
constexpr int ITEM_PURE_OUTSIDE = 28;
constexpr int ITEM_TWO_DOUBLE_SEQUENCES = 29;
constexpr int ITEM_FULL_FLUSH = 30;
constexpr int ITEM_THIRTEEN_ORPHANS = 31;
constexpr int ITEM_FOUR_CONCEALED = 32;
constexpr int ITEM_BIG_DRAGONS = 33;
constexpr int ITEM_LITTLE_WINDS = 34;
constexpr int ITEM_BIG_WINDS = 35;
constexpr int ITEM_ALL_HONOURS = 36;
constexpr int ITEM_ALL_GREEN = 37;
constexpr int ITEM_ALL_TERMINALS = 38;
constexpr int ITEM_NINE_GATES = 39;
constexpr int ITEM_FOUR_KANS = 40;
constexpr int ITEM_FIRST_TURN = 41;
constexpr int ITEM_DORA = 50;
constexpr int ITEM_URA_DORA = 51;
constexpr int ITEM_FIRST = ITEM_REACH;
constexpr int ITEM_LAST = ITEM_URA_DORA;

struct ScoreSheet {
    std::int32_t v[SCORE_SHEET_SIZE];
    std::int32_t& operator[](int i) { return v[i]; }
    const std::int32_t& operator[](int i) const { return v[i]; }
};

// Decomposition: one reading of the 14 tiles (melds first, concealed sets in
// non-increasing order of first tile, the pair at 13..14; or the seven pairs).
constexpr int DECOMPOSITION_SIZE = 15;
constexpr int DC_PAIR = 13;

struct Decomposition {
    std::int8_t d[DECOMPOSITION_SIZE];
    std::int8_t& operator[](int i) { return d[i]; }
    const std::int8_t& operator[](int i) const { return d[i]; }
};

// ProbResult: one target's probability, expected value and smallest bonus.
constexpr int PROB_RESULT_SIZE = 4;
constexpr int PR_WIN_PROB = 1;
constexpr int PR_EXP_VALUE = 2;
constexpr int PR_MIN_BONUS = 3;

struct ProbResult {
    double v[PROB_RESULT_SIZE];
    double& operator[](int i) { return v[i]; }
    const double& operator[](int i) const { return v[i]; }
};

// Probability key: needed and unseen copies per kind, 1-based, 0 after the last.
constexpr double PROB_MISS = -1.0;
constexpr int PROB_KEY_LEN = 25;     // characters of a "prob.txt" key
constexpr int PROB_KEY_KINDS = 9;    // kinds a key records
constexpr int HITU2_SIZE = 14;
constexpr int H2_SIZE = 16;

// CompRecord: the reference target.
constexpr int COMP_RECORD_SIZE = 5;
constexpr int CR_REF_SYANTEN = 1;
constexpr int CR_REF_PROB = 2;
constexpr int CR_REF_BONUS = 3;
constexpr int CR_REF_VALUE = 4;

struct CompRecord {
    double v[COMP_RECORD_SIZE];
    double& operator[](int i) { return v[i]; }
    const double& operator[](int i) const { return v[i]; }
};

// SuteEval: 14-tile form (best value, best slot, then per slot i the shanten,
// probability and value at 3i+1..3i+3) or 13-tile form (elements 1..7).
constexpr int SUTE_EVAL_SIZE = 128;
constexpr int SE_BEST_VALUE = 1;
constexpr int SE_BEST_SLOT = 2;
constexpr int se_slot_syanten(int slot) { return 3 * slot + 1; }
constexpr int se_slot_prob(int slot) { return 3 * slot + 2; }
constexpr int se_slot_value(int slot) { return 3 * slot + 3; }
constexpr int SE_MIN_SYANTEN = 1;
constexpr int SE_TOTAL_PROB = 2;
constexpr int SE_TOTAL_VALUE = 3;
constexpr int SE_REF_COPY = 4;  // elements 4..7: copy of the CompRecord elements 1..4
constexpr double SLOT_NONE = 100.0;

struct SuteEval {
    double v[SUTE_EVAL_SIZE];
    double& operator[](int i) { return v[i]; }
    const double& operator[](int i) const { return v[i]; }
};
