// Target log of the discard evaluation: its records, keys and the two phases that fill and read it.
#pragma once

#include <cstdint>

#include "common/types.h"

struct ProbMemo;

constexpr int LOG_MAX = 8096;
constexpr int LOG_LAST = LOG_MAX - 1;  // the count never passes this; the record there is scratch
constexpr int KEY_WORDS = 3;
constexpr int KEY_BITS = 6;              // bits per target byte in a key word
constexpr int TARGET_SHANTEN_DEDUP = 3;  // surviving targets up to this shanten are de-duplicated
constexpr int LOG_BUCKETS = 4096;        // chains of the key index of the logged records
static_assert((LOG_BUCKETS & (LOG_BUCKETS - 1)) == 0, "a key's bucket is taken by a mask");
static_assert(LOG_MAX < 0xFFFF, "a chain link holds a record number + 1");

// One logged target. bonus and hitu_sig share the last eight bytes, so that the record has no padding.
struct TargetLog {
    std::uint32_t key[KEY_WORDS];  // target bytes 1..14, six bits each
    std::int8_t syanten;           // copies needed minus 1
    std::uint8_t active;           // still counted for the slot being valued
    std::uint16_t next;            // the record logged before it in its bucket's chain: number + 1, 0 = none
    double prob;                   // win_prob
    double value;                  // exp_value
    std::int32_t bonus;            // min_bonus truncated toward zero
    std::uint32_t hitu_sig;        // signature of the needed tiles; 0 when not taken
};
static_assert(sizeof(TargetLog) == 40, "five words a record");

// The target log acLog: records 0..count-1 in generation order, and an index of their keys that
// makes the duplicate test independent of the log's length.
struct TargetLogTable {
    TargetLog rec[LOG_MAX];
    int count;
    std::uint16_t bucket[LOG_BUCKETS];  // the last record logged with a key of this bucket: number + 1, 0 = none
};

// What the enumeration leaves besides the log.
struct TargetSummary {
    std::int8_t min_syanten;  // lowest shanten seen
    bool discovery;           // entered with ref_bonus exactly 0.0
    bool form14;              // the hand has its 14th tile
};

// Key words of tehai slots 1..14; slot 1 at bits 24..29 of word 0, slot 14 at bits 6..11 of word 2.
void make_target_key(const Haipai& tehai, std::uint32_t key[KEY_WORDS]);

// Copies of `tile` among the first `slots` bytes of a key (the concealed part of the target),
// counted up to `limit`.
int count_key_copies(const std::uint32_t key[KEY_WORDS], int tile, int limit, int slots);

// Signature of the needed tiles: the j-th needed code (ascending, j from 0) added in at 6j bits,
// the shift taken modulo 32, wrapping.
std::uint32_t make_hitu_sig(const std::int8_t* hituhai);

// First phase of eval_tehai: fills the log with the thirteen-orphans, four-sets and seven-pairs
// targets of the hand. Rewrites comp in discovery mode and may switch score_mode.
TargetSummary enumerate_targets(TargetLogTable& log, const Haipai& hand, const DoraList& dora, const MeiTable& mei,
                                const SuteTable& sute, std::int32_t wall, std::int8_t draws, EngineParam& param,
                                CompRecord& comp, ProbMemo* memo = nullptr);

// True when a logged target passes the filter against the reference.
bool passes_log_filter(const TargetLog& rec, const CompRecord& comp, const EngineParam& param);

// Second phase of eval_tehai, 14-tile form: every discard slot valued from the log (the log's
// active flags are used as scratch).
void eval_discard_slots(SuteEval& out, const Haipai& hand, const MeiTable& mei, const SafetyScore* safety,
                        TargetLogTable& log, const CompRecord& comp, const EngineParam& param);

// Second phase of eval_tehai, 13-tile form: elements 1..7 of `out`.
void total_targets(SuteEval& out, const TargetLogTable& log, std::int8_t min_syanten, const CompRecord& comp,
                   const EngineParam& param);
