// Target enumeration shared by the discard evaluation, the quick shanten bound and the best-target pass.
#pragma once

#include <cstdint>

#include "common/types.h"

// Sizes of the working tables (1-based where the tables are).
constexpr int HAISYU_SIZE = 16;   // distinct concealed kinds, at most 14
constexpr int ODOMETER_SIZE = 8;  // p, t, s: blocks 1..5, seven pairs 1..7
constexpr int PMEM_SIZE = 32;     // per block k: bytes 5k..5k+4
constexpr int BLOCK_MAX = 5;      // four sets and the pair
constexpr int PAIRS_CHOSEN = 7;   // kinds of a seven-pairs target
constexpr int THIRTEEN_KINDS = 13;

// Shape codes of a block around its anchor kind a (also the types of the shape odometer).
constexpr std::int8_t SHAPE_TRIPLET = 0;   // a, a, a
constexpr std::int8_t SHAPE_RUN_LOW = 1;   // a, a+1, a+2
constexpr std::int8_t SHAPE_RUN_MID = 2;   // a-1, a, a+1
constexpr std::int8_t SHAPE_RUN_HIGH = 3;  // a-2, a-1, a

// Offsets inside a block's five pmem bytes.
constexpr int PM_MISSING = 0;
constexpr int PM_SHAPE = 1;
constexpr int PM_FLAGS = 2;  // bytes 2..4: present flags of the block's three tiles

// Which concealed part the enumeration reads.
enum class HandForm : std::uint8_t {
    DETECT,    // 13-tile form when slot 14-3m is empty, else the 14-tile form
    FOURTEEN,  // always slots 1..14-3m
};

// What the three users of the enumeration do differently.
struct EnumVariant {
    const double* ref_syanten;  // live reference shanten read by every limit (the caller lowers it)
    double slack;               // extra shanten the limits allow: syanten_slack, or 0.0
    bool four_copy_bonus;       // a quad of a suit tile below 38 lowers the running missing count
    bool near_run_bonus;        // adjacent-run bonus for anchors up to 3 apart (else exactly 3 apart)
    // The caller only takes attempts with need - 1 below the reference shanten, and only ever lowers
    // it: the attempts (and the branches of the shape odometer) that cannot be such are cut early.
    bool lowering_only = false;
};

// A block formed into the live counts: the need after it and the counts of the three codes from base
// before it (they cover the block's codes), to take it back.
struct FormedBlock {
    int need;                // copies lacking after this block
    std::int8_t base;        // first of the three codes
    std::int8_t syanten[3];  // their syanten before the block
    std::int8_t hituhai[3];  // their hituhai before the block
};

// Working tables and cursor of one enumeration. Everything lives in the caller's frame.
struct TargetEnum {
    EnumVariant v;
    const MeiTable* mei;
    std::int8_t draws;
    double max_need;
    int m;          // meld count
    int blocks;     // B = 5 - m
    int kinds;      // n = distinct concealed kinds
    int concealed;  // slots of the concealed part
    bool form14;
    bool codes_in_range;  // every concealed code within HAI_CODE_MIN..HAI_CODE_MAX

    std::int8_t haisyu[HAISYU_SIZE];       // distinct concealed codes, ascending, from 1
    std::int8_t nokori[CODE_TABLE_SIZE];   // own copies per code
    std::int8_t syanten[CODE_TABLE_SIZE];  // copies still unassigned (the caller keeps off it)
    std::int8_t hituhai[CODE_TABLE_SIZE];  // copies the current target needs (the caller only reads it)
    std::int8_t p[ODOMETER_SIZE];          // anchor odometer (seven pairs: chosen kinds)
    std::int8_t t[ODOMETER_SIZE];          // shape odometer: type per non-pair position
    std::int8_t s[ODOMETER_SIZE];          // position of each block in t
    std::int8_t pmem[PMEM_SIZE];           // shaped blocks of the current combination
    Haipai tehai;                          // the target being built, meld triples in place

    // Shaping of the anchor combination: the copies left unassigned after its blocks 1..shaped, and
    // the running missing count after each of them (entry 0: before the first). An anchor step from
    // position i takes the blocks from i on back out, so the next combination shapes only those.
    std::int8_t shape_left[CODE_TABLE_SIZE];
    int shape_r[ODOMETER_SIZE];
    int shaped;

    std::uint8_t impossible[CODE_TABLE_SIZE];      // per anchor code: bit y set when shape y cannot be formed
    std::int8_t first_shape[CODE_TABLE_SIZE];      // per anchor code: lowest formable shape, else SHAPE_RUN_HIGH
    std::int8_t pos_anchor[ODOMETER_SIZE];         // anchor code of the block at each shape position
    std::int8_t hand_least_lack[CODE_TABLE_SIZE];  // per held kind: least lack of a block on it, none assigned

    // syanten and hituhai hold the pair and the blocks at shape positions 1..formed (entry 0 of
    // formed_block is the pair's need). The walk of the shape odometer forms a block when it moves
    // on from a position and takes it back out when it steps that position, so no attempt starts
    // over; a position's shape is set when the walk enters it. -1 = nothing formed.
    FormedBlock formed_block[ODOMETER_SIZE];
    int formed;
    int rest_lack[ODOMETER_SIZE];  // least lacks of the shape positions from each on, after the pair

    // The target limit as the smallest need it rejects, for the reference shanten cap_ref.
    double cap_ref;
    int need_cap;
    bool cap_known;

    int need;           // copies the current target lacks
    int run_missing;    // running missing count after the last shaped block
    int j;              // block at which the current combination was pruned (B when it was not)
    int pair_block;     // pair block of the current combination; 0 = none in progress
    bool skipped;       // current combination would put three blocks on one kind
    bool finished;      // no further combination
    bool step_pending;  // an attempt was handed out: step the shape odometer before the next
};

// Thirteen-orphans count of the hand.
struct ThirteenCount {
    int missing;  // terminal and honour kinds the hand lacks
    int pair_k;   // last k (1..13) whose code the hand holds twice or more; 0 = none
    int syanten;  // missing - 1 with a pair, else missing
};

// Hand form, haisyu, nokori, the cleared hituhai, the target template, the shape tables of the hand
// (impossible shapes, least lacks) and the initial anchors.
void init_target_enum(TargetEnum& e, const Haipai& hand, const MeiTable& mei, std::int8_t draws,
                      const EngineParam& param, const EnumVariant& v, HandForm form);

// Counts the thirteen terminal and honour kinds; marks the missing ones in hituhai and writes the
// thirteen codes into tehai slots 1..13.
ThirteenCount count_thirteen(TargetEnum& e);

// Shapes the blocks of the current anchor combination (running count, bonuses, block limit).
// Sets j and run_missing; true when the combination goes on to the pair choice.
bool shape_combination(TargetEnum& e);

// Next four-sets attempt that got through the target limit: need and hituhai describe it and
// assemble_four_sets_target builds its tiles. False when the enumeration has ended.
bool next_four_sets_attempt(TargetEnum& e);

// Writes the attempt's tiles, sorted, into the concealed part of tehai. It reads the counts the attempt
// left in syanten and hituhai, so it comes before the next attempt.
void assemble_four_sets_target(TargetEnum& e);

// Seven pairs: the subsets of seven kinds in lexicographic order. Each yielded target is in tehai
// with need and hituhai; targets beyond the seven-pairs limit are passed over.
void start_seven_pairs(TargetEnum& e);
bool next_seven_pairs_target(TargetEnum& e);

// Header bytes 15..26 from the hand; the red-five bytes capped by the 5-tiles of the target.
void set_target_header(Haipai& tehai, const Haipai& hand);

// prob > ref_prob, or equal and value > ref_value.
bool beats_reference(const CompRecord& comp, double prob, double value);
