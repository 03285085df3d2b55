// Memo of whole target valuations within one decision: the same target with the same needed tiles
// comes up again and again (by other anchors and shapes, and in the reference search and the discard
// evaluation of one hand), and valuing a target is most of the cost of a decision.
#pragma once

#include <cstdint>

#include "common/types.h"
#include "engine/calc_prob.h"

constexpr int PROB_MEMO_SLOTS = 1536;  // 84 KB: sized so that a decision fits its stack beside the target log
constexpr int PROB_MEMO_PROBES = 8;    // slots looked at before the least recently used of them is replaced
constexpr int PROB_KEY_WORDS = 4;      // tile slots 1..14, the needs of codes 11..47, the scoring mode
// The target's bytes outside its tile slots and last_hai (which a valuation only writes): byte 0 and
// bytes 16..31. They are the same for every target of one enumeration, so the memo holds them once.
constexpr int PROB_HEADER_FIRST = HP_LAST_HAI + 1;
static_assert(HAIPAI_SIZE - PROB_HEADER_FIRST == 16, "the header after last_hai is two words");

// A valuation that wrote min_bonus (0 or one evaluation's basic points, never below 0) keeps it in
// `bonus`; the two ways that write none keep a mark there instead.
constexpr std::int32_t BONUS_NOT_COMPLETABLE = -1;
constexpr std::int32_t BONUS_NOTHING_NEEDED = -2;

struct ProbMemoSlot {
    std::uint64_t key[PROB_KEY_WORDS];
    double win_prob;
    double exp_value;
    std::int32_t bonus;     // min_bonus, or one of the marks above
    std::uint16_t used_at;  // the memo's tick when the slot was last kept or replayed
    std::uint8_t epoch;     // the slot holds a valuation when this is the memo's epoch
    std::int8_t last_hai;
};
static_assert(sizeof(ProbMemoSlot) == 56, "a slot packs into seven words");

// Lives in the frame of one decision (choose_sute). It answers only for the inputs it holds: a
// valuation with another wall, draw count, visible copies, dora list, parameter or target header
// starts a new epoch, which forgets every slot at once.
struct ProbMemo {
    std::int32_t wall;
    std::int8_t draws;
    MeiTable mei;
    DoraList dora;
    double min_han, min_point, square_weight;
    std::uint64_t header[2];  // target bytes 16..31
    std::int8_t byte0;        // target byte 0
    std::uint8_t epoch;       // 0 until the first valuation
    std::uint16_t tick;       // counts the valuations asked, wrapping: slots' ages are told apart by it
    ProbMemoSlot slot[PROB_MEMO_SLOTS];
};

// Empties the memo (one pass over its slots, once per decision).
void init_prob_memo(ProbMemo& pm);

// calc_prob with the same effect on `result` and `target`, replayed from the memo when the same needs
// and target were valued before. Without a memo, or for a target or needs the key cannot hold, the
// valuation is just computed.
ProbResult& memo_calc_prob(ProbMemo* pm, ProbResult& result, std::int32_t wall, std::int8_t draws, const MeiTable& mei,
                           const std::int8_t* hitu, Haipai& target, const DoraList& dora, const EngineParam& param);
