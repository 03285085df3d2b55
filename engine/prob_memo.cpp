// Memo of whole target valuations within one enumeration of targets.
#include "engine/prob_memo.h"

#include <cstring>

#include "engine/memo_key.h"

namespace {

constexpr int NEED_BYTES = HAI_CODE_MAX - HAI_CODE_MIN + 1;
constexpr int TARGET_BYTES = HAIPAI_SIZE - 1;  // every byte but last_hai, which a valuation only writes
// The key is 80 bytes long: 37 needs (codes 11 to 47) and 8 bytes of score_mode leave at most 35
// for the target.
static_assert(NEED_BYTES + TARGET_BYTES + sizeof(double) <= PROB_KEY_WORDS * sizeof(std::uint64_t),
              "the key holds needs, target and score_mode");

void make_key(std::uint64_t key[PROB_KEY_WORDS], const std::int8_t* hitu, const Haipai& target,
              const EngineParam& param) {
    // The zero fill matters: bytes past score_mode are hashed and compared too, so leftovers there
    // would make equal inputs miss.
    unsigned char bytes[PROB_KEY_WORDS * sizeof(std::uint64_t)] = {};
    unsigned char* at = bytes;
    std::memcpy(at, hitu + HAI_CODE_MIN, NEED_BYTES);
    at += NEED_BYTES;
    std::memcpy(at, target.b, HP_LAST_HAI);
    at += HP_LAST_HAI;
    std::memcpy(at, target.b + HP_LAST_HAI + 1, HAIPAI_SIZE - HP_LAST_HAI - 1);
    at += HAIPAI_SIZE - HP_LAST_HAI - 1;
    std::memcpy(at, &param[EP_SCORE_MODE], sizeof(double));
    std::memcpy(key, bytes, sizeof bytes);
}

void replay(const ProbMemoSlot& s, ProbResult& result, Haipai& target) {
    result[PR_WIN_PROB] = s.win_prob;
    result[PR_EXP_VALUE] = s.exp_value;
    // On any other path min_bonus and last_hai keep what the caller already holds, since the
    // stored copies may be left over from an earlier target.
    if (s.path != ProbPath::VALUED) return;
    result[PR_MIN_BONUS] = s.min_bonus;
    target[HP_LAST_HAI] = s.last_hai;
}

}  // namespace

ProbResult& memo_calc_prob(ProbMemo& pm, ProbResult& result, std::int32_t wall, std::int8_t draws,
                           const MeiTable& mei, const std::int8_t* hitu, Haipai& target, const DoraList& dora,
                           const EngineParam& param, WinMemo* memo) {
    std::uint64_t key[PROB_KEY_WORDS];
    make_key(key, hitu, target, param);
    const unsigned first = hash_key_words(key, PROB_KEY_WORDS) & pm.mask;
    ProbMemoSlot* free = nullptr;
    for (int probe = 0; probe < PROB_MEMO_PROBES && free == nullptr; ++probe) {
        // The mask wraps the run round the table: with 2048 slots, a run from 2045 looks at 2045
        // to 2047, then 0 to 4.
        ProbMemoSlot& s = pm.slot[(first + static_cast<unsigned>(probe)) & pm.mask];
        if (!s.used) {
            // An unused slot ends the search: used slots are never released during the
            // enumeration, so a stored key cannot lie beyond the first gap in its run.
            free = &s;
        } else if (same_key_words(s.key, key, PROB_KEY_WORDS)) {
            replay(s, result, target);
            return result;
        }
    }
    // A full run of slots gives up its first one: later targets are more like the recent ones.
    ProbMemoSlot& s = free != nullptr ? *free : pm.slot[first];
    s.path = calc_prob_path(result, wall, draws, mei, hitu, target, dora, param, memo);
    std::memcpy(s.key, key, sizeof key);
    s.win_prob = result[PR_WIN_PROB];
    s.exp_value = result[PR_EXP_VALUE];
    s.min_bonus = result[PR_MIN_BONUS];
    s.last_hai = target[HP_LAST_HAI];
    s.used = true;
    return result;
}
