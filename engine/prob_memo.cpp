// Memo of whole target valuations within one decision.
#include "engine/prob_memo.h"

#include <cstring>

#include "engine/code_runs.h"

namespace {

constexpr std::uint64_t SLOT_HIGH_BITS = 0xC0C0C0C0C0C0C0C0ull;  // a tile slot's field holds 0..63
constexpr std::uint64_t NEED_HIGH_BITS = 0xF8F8F8F8F8F8F8F8ull;  // a need's field holds 0..7
constexpr int MODE_SHIFT = 48;
static_assert(CODE_RUNS == 5, "the needs fill key words 1..3 as laid out in make_key");  // after the first eight slots

constexpr double SCORE_MODES[] = {SCORE_MODE_DEFAULT, SCORE_MODE_SILENT, SCORE_MODE_RIICHI, SCORE_MODE_ACTUAL,
                                  SCORE_MODE_REACH_STATE};
constexpr int SCORE_MODE_COUNT = sizeof SCORE_MODES / sizeof SCORE_MODES[0];

// Up to eight bytes from `p` as the byte fields of one word (the rest 0). Which byte lands in which
// field does not matter: every byte has a field of its own.
std::uint64_t load_bytes(const std::int8_t* p, std::size_t n) {
    std::uint64_t w = 0;
    std::memcpy(&w, p, n);
    return w;
}

// Eight byte fields of 0..63 packed into 48 bits, eight of 0..7 into 24 bits (the first lowest): each
// step moves every other field down next to its neighbour.
std::uint64_t pack6(std::uint64_t x) {
    x = (x & 0x003F003F003F003Full) | (x & 0x3F003F003F003F00ull) >> 2;
    x = (x & 0x00000FFF00000FFFull) | (x & 0x0FFF00000FFF0000ull) >> 4;
    return (x & 0xFFFFFFull) | (x & 0x00FFFFFF00000000ull) >> 8;
}
std::uint64_t pack3(std::uint64_t x) {
    x = (x & 0x0007000700070007ull) | (x & 0x0700070007000700ull) >> 5;
    x = (x & 0x0000003F0000003Full) | (x & 0x003F0000003F0000ull) >> 10;
    return (x & 0xFFFull) | (x & 0x00000FFF00000000ull) >> 20;
}

// The key of a valuation: false when a byte does not fit its field (no target of the engine's own is
// such), and the valuation then goes past the memo.
bool make_key(std::uint64_t key[PROB_KEY_WORDS], const std::int8_t* hitu, const Haipai& target,
              const EngineParam& param) {
    int mode = 0;
    while (mode < SCORE_MODE_COUNT && !(param[EP_SCORE_MODE] == SCORE_MODES[mode])) ++mode;
    if (mode == SCORE_MODE_COUNT) return false;
    const std::uint64_t slots_low = load_bytes(target.b + 1, 8);
    const std::uint64_t slots_high = load_bytes(target.b + 9, HP_TILE_SLOTS - 8);
    std::uint64_t n[CODE_RUNS];
    load_code_runs(hitu, n);
    if (((slots_low | slots_high) & SLOT_HIGH_BITS) != 0 || ((n[0] | n[1] | n[2] | n[3] | n[4]) & NEED_HIGH_BITS) != 0)
        return false;
    key[0] = pack6(slots_low) | static_cast<std::uint64_t>(mode) << MODE_SHIFT;
    key[1] = pack6(slots_high) | pack3(n[0]) << 36;
    key[2] = pack3(n[1]) | pack3(n[2]) << 24;
    key[3] = pack3(n[3]) | pack3(n[4]) << 24;
    return true;
}

// A 32-bit hash of the key words (a multiply-xorshift chain; its upper half is the better mixed).
std::uint32_t hash_key(const std::uint64_t key[PROB_KEY_WORDS]) {
    std::uint64_t h = 0;
    for (int i = 0; i < PROB_KEY_WORDS; ++i) {
        h = (h ^ key[i]) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    return static_cast<std::uint32_t>(h >> 32);
}

bool same_key(const std::uint64_t* a, const std::uint64_t* b) {
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3];
}

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// N bytes compared a word at a time (the last word overlapping the one before it).
template <std::size_t N>
bool same_bytes(const std::int8_t* a, const std::int8_t* b) {
    static_assert(N >= 8, "at least one whole word");
    std::uint64_t x, y, diff = 0;
    for (std::size_t i = 0; i + 8 <= N; i += 8) {
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        diff |= x ^ y;
    }
    std::memcpy(&x, a + N - 8, 8);
    std::memcpy(&y, b + N - 8, 8);
    return (diff | (x ^ y)) == 0;
}

// True when the memo answers for these inputs: the header first, as it is the one that changes.
bool holds_inputs(const ProbMemo& pm, std::int32_t wall, std::int8_t draws, const MeiTable& mei, const Haipai& target,
                  const DoraList& dora, const EngineParam& param) {
    std::uint64_t header[2];
    std::memcpy(header, target.b + PROB_HEADER_FIRST, sizeof header);
    return pm.epoch != 0 && pm.header[0] == header[0] && pm.header[1] == header[1] && pm.byte0 == target[0] &&
           pm.wall == wall && pm.draws == draws && same_bits(pm.min_han, param[EP_MIN_HAN]) &&
           same_bits(pm.min_point, param[EP_MIN_POINT]) && same_bits(pm.square_weight, param[EP_SQUARE_WEIGHT]) &&
           same_bytes<sizeof mei.c>(pm.mei.c, mei.c) && same_bytes<sizeof dora.e>(pm.dora.e, dora.e);
}

// A new epoch for new inputs: every slot of the old one is free from now on.
void take_inputs(ProbMemo& pm, std::int32_t wall, std::int8_t draws, const MeiTable& mei, const Haipai& target,
                 const DoraList& dora, const EngineParam& param) {
    if (++pm.epoch == 0) {
        init_prob_memo(pm);
        pm.epoch = 1;
    }
    pm.wall = wall;
    pm.draws = draws;
    pm.mei = mei;
    pm.dora = dora;
    pm.min_han = param[EP_MIN_HAN];
    pm.min_point = param[EP_MIN_POINT];
    pm.square_weight = param[EP_SQUARE_WEIGHT];
    std::memcpy(pm.header, target.b + PROB_HEADER_FIRST, sizeof pm.header);
    pm.byte0 = target[0];
}

void replay(const ProbMemoSlot& s, ProbResult& result, Haipai& target) {
    result[PR_WIN_PROB] = s.win_prob;
    result[PR_EXP_VALUE] = s.exp_value;
    if (s.bonus < 0) return;
    result[PR_MIN_BONUS] = static_cast<double>(s.bonus);
    target[HP_LAST_HAI] = s.last_hai;
}

std::int32_t bonus_of(ProbPath path, const ProbResult& result) {
    if (path == ProbPath::NOT_COMPLETABLE) return BONUS_NOT_COMPLETABLE;
    if (path == ProbPath::NOTHING_NEEDED) return BONUS_NOTHING_NEEDED;
    return static_cast<std::int32_t>(result[PR_MIN_BONUS]);
}

}  // namespace

void init_prob_memo(ProbMemo& pm) {
    pm.epoch = 0;
    pm.tick = 0;
    for (ProbMemoSlot& s : pm.slot) s.epoch = 0;
}

ProbResult& memo_calc_prob(ProbMemo* pm, ProbResult& result, std::int32_t wall, std::int8_t draws, const MeiTable& mei,
                           const std::int8_t* hitu, Haipai& target, const DoraList& dora, const EngineParam& param) {
    std::uint64_t key[PROB_KEY_WORDS];
    if (pm == nullptr || !make_key(key, hitu, target, param)) {
        calc_prob_path(result, wall, draws, mei, hitu, target, dora, param);
        return result;
    }
    if (!holds_inputs(*pm, wall, draws, mei, target, dora, param))
        take_inputs(*pm, wall, draws, mei, target, dora, param);

    // The run of slots from the key's first one (the hash scaled to the slot count), wrapping.
    const std::uint16_t now = ++pm->tick;
    const unsigned first = static_cast<unsigned>((static_cast<std::uint64_t>(hash_key(key)) * PROB_MEMO_SLOTS) >> 32);
    ProbMemoSlot* keep = nullptr;  // a free slot, else the one used longest ago
    for (int probe = 0; probe < PROB_MEMO_PROBES; ++probe) {
        unsigned i = first + static_cast<unsigned>(probe);
        if (i >= PROB_MEMO_SLOTS) i -= PROB_MEMO_SLOTS;
        ProbMemoSlot& s = pm->slot[i];
        if (s.epoch != pm->epoch) {
            keep = &s;
            break;
        }
        if (same_key(s.key, key)) {
            s.used_at = now;
            replay(s, result, target);
            return result;
        }
        const auto age = [now](const ProbMemoSlot& x) { return static_cast<std::uint16_t>(now - x.used_at); };
        if (keep == nullptr || age(s) > age(*keep)) keep = &s;
    }
    ProbMemoSlot& s = *keep;
    const ProbPath path = calc_prob_path(result, wall, draws, mei, hitu, target, dora, param);
    std::memcpy(s.key, key, sizeof key);
    s.win_prob = result[PR_WIN_PROB];
    s.exp_value = result[PR_EXP_VALUE];
    s.bonus = bonus_of(path, result);
    s.last_hai = target[HP_LAST_HAI];
    s.epoch = pm->epoch;
    s.used_at = now;
    return result;
}
