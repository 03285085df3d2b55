// Target log: keys and signatures, and the enumeration that fills the log for the discard evaluation.
#include "engine/target_log.h"

#include <cstring>

#include "engine/prob_memo.h"
#include "engine/target_enum.h"
#include "engine/tile.h"

namespace {

constexpr double SIG_LIMIT = 3.0;           // signatures are taken while ref_syanten is at most this
constexpr double THIRTEEN_SIG_LIMIT = 1.0;  // the same for thirteen-orphans targets
constexpr int THIRTEEN_LIMIT = 3;           // thirteen-orphans targets are built up to this shanten
constexpr double DISCOVERY_REF_SYANTEN = 9.0;
constexpr std::int8_t DISCOVERY_MIN_SYANTEN = 14;
constexpr std::uint32_t KEY_FIELD = (1u << KEY_BITS) - 1;

// Everything one enumeration for the log works with.
struct LogFill {
    TargetLogTable& log;
    TargetEnum& e;
    const Haipai& hand;
    const DoraList& dora;
    const MeiTable& mei;
    const SuteTable& sute;
    std::int32_t wall;
    std::int8_t draws;
    // Shared with the caller: a score mode switched while scoring one target stays switched for
    // the targets after it.
    EngineParam& param;
    CompRecord& comp;
    ProbMemo* memo;
    ProbResult pr;
    std::int8_t min_syanten;
    bool discovery;
};

// Both linking and lookup go through this function, so equal keys land in the same chain. The
// shift folds high bits into the low twelve that the mask keeps, giving 0..4095.
unsigned bucket_of(const std::uint32_t key[KEY_WORDS]) {
    std::uint32_t h = key[0] * 0x9E3779B1u ^ key[1] * 0x85EBCA77u ^ key[2] * 0xC2B2AE3Du;
    h ^= h >> 15;
    return h & (LOG_BUCKETS - 1);
}

// True when a record of the log (records 0..count-1) has the same three key words.
bool is_logged(const TargetLogTable& log, const std::uint32_t key[KEY_WORDS]) {
    // Links hold record number + 1, so 0 can end a chain and record r - 1 is the one to read.
    for (unsigned r = log.bucket[bucket_of(key)]; r != 0; r = log.rec[r - 1].next) {
        const std::uint32_t* k = log.rec[r - 1].key;
        if (k[0] == key[0] && k[1] == key[1] && k[2] == key[2]) return true;
    }
    return false;
}

// Makes the record being built part of the log, unless the log is full: the last record is then
// rebuilt by every later target and the duplicate test never sees it.
void count_record(TargetLogTable& log) {
    if (log.count >= LOG_LAST) return;
    TargetLog& rec = log.rec[log.count];
    std::uint16_t& head = log.bucket[bucket_of(rec.key)];
    // The old head must be saved before it is overwritten. Record 4, for example, is stored as 5
    // and becomes the first one tested.
    rec.next = head;
    head = static_cast<std::uint16_t>(log.count + 1);
    ++log.count;
}

void lower_min_syanten(LogFill& f, int syanten) {
    if (syanten < f.min_syanten) f.min_syanten = static_cast<std::int8_t>(syanten);
}

// Scores the target in tehai into the log's next record (its key already set): the score-mode
// switch, the signature and calc_prob.
TargetLog& score_target(LogFill& f, int need, int syanten, double sig_limit) {
    TargetLog& rec = f.log.rec[f.log.count];
    double& mode = f.param[EP_SCORE_MODE];
    // Only a mode strictly between the two bounds is rewritten. A target with need 0 leaves it as
    // it stands.
    if (mode > SCORE_MODE_DEFAULT && mode < SCORE_MODE_ACTUAL) {
        if (need == 1) {
            mode = SCORE_MODE_SILENT;
        } else if (need >= 2) {
            mode = SCORE_MODE_RIICHI;
        }
    }
    // The reference is read live. In discovery it starts at 9, so signatures stay 0 until a
    // four-sets target has brought it down to the limit.
    rec.hitu_sig = f.comp[CR_REF_SYANTEN] <= sig_limit ? make_hitu_sig(f.e.hituhai) : 0;
    memo_calc_prob(f.memo, f.pr, f.wall, f.draws, f.mei, f.e.hituhai, f.e.tehai, f.dora, f.param);
    rec.syanten = static_cast<std::int8_t>(syanten);
    rec.active = 0;
    rec.prob = f.pr[PR_WIN_PROB];
    rec.bonus = static_cast<std::int32_t>(f.pr[PR_MIN_BONUS]);
    rec.value = f.pr[PR_EXP_VALUE];
    return rec;
}

bool bonus_or_shanten(const LogFill& f, const TargetLog& rec) {
    return rec.bonus > f.comp[CR_REF_BONUS] || rec.syanten <= f.comp[CR_REF_SYANTEN];
}

bool above_keep_ratio(const LogFill& f, const TargetLog& rec) {
    return rec.value > f.param[EP_KEEP_RATIO] * f.comp[CR_REF_VALUE];
}

void keep_four_sets(LogFill& f, const TargetLog& rec) {
    // The negated test also drops a NaN value. A target dropped here does not lower the minimum
    // shanten.
    if (!(rec.value > 0.0)) return;
    lower_min_syanten(f, rec.syanten);
    if (beats_reference(f.comp, rec.prob, rec.value)) {
        // Outside discovery the caller's reference stays fixed. In discovery each better target
        // replaces it, and the enumeration's limits follow because they read the same shanten
        // through a pointer.
        if (f.discovery) {
            f.comp[CR_REF_SYANTEN] = rec.syanten;
            f.comp[CR_REF_PROB] = rec.prob;
            f.comp[CR_REF_BONUS] = rec.bonus;
            f.comp[CR_REF_VALUE] = rec.value;
        }
        count_record(f.log);
        return;
    }
    // With an empty log in discovery, the bonus and shanten test is waived, but the value must
    // still pass the keep ratio.
    const bool first = f.discovery && f.log.count == 0;
    if ((first || bonus_or_shanten(f, rec)) && above_keep_ratio(f, rec)) count_record(f.log);
}

// Unlike the four-sets rule, this lowers the minimum shanten whatever the value, and never moves
// the reference, even in discovery.
void keep_seven_pairs(LogFill& f, const TargetLog& rec) {
    lower_min_syanten(f, rec.syanten);
    if (beats_reference(f.comp, rec.prob, rec.value)) {
        count_record(f.log);
        return;
    }
    if ((f.log.count == 0 || bonus_or_shanten(f, rec)) && above_keep_ratio(f, rec)) count_record(f.log);
}

void log_thirteen_target(LogFill& f, int s13) {
    TargetLog& rec = f.log.rec[f.log.count];
    make_target_key(f.e.tehai, rec.key);
    score_target(f, s13 + 1, s13, THIRTEEN_SIG_LIMIT);
    if (rec.value > 0.0) count_record(f.log);  // at most 13 records: the capacity is never reached
}

// Thirteen orphans: one target with the hand's pair, or thirteen targets (each code doubled in turn).
void thirteen_family(LogFill& f) {
    TargetEnum& e = f.e;
    for (int i = HP_LAST_HAI; i <= HP_DORA_EXTRA; ++i) e.tehai[i] = f.hand[i];
    const ThirteenCount tc = count_thirteen(e);
    // Done before the limit test, so a hand too far away for any target here still counts towards
    // the minimum.
    lower_min_syanten(f, tc.syanten);
    if (tc.syanten > THIRTEEN_LIMIT) return;
    if (tc.pair_k > 0) {
        // Slots 1..13 are already ascending, so one backward pass carries the added tile into
        // place.
        e.tehai[HP_TILE_SLOTS] = get_terminal_honour_hai(static_cast<std::int8_t>(tc.pair_k));
        bubble_tehai_back(e.tehai);
        log_thirteen_target(f, tc.syanten);
        return;
    }
    for (int k = 1; k <= THIRTEEN_KINDS; ++k) {
        const std::int8_t c = get_terminal_honour_hai(static_cast<std::int8_t>(k));
        if (k == 1) {
            e.tehai[HP_TILE_SLOTS] = c;
            bubble_tehai_back(e.tehai);
        } else {
            // The previous tile sits doubled in slots k - 1 and k. Overwriting the first copy and
            // making one forward pass moves the doubling along: 11 11 19 21 becomes 19 11 19 21,
            // then 11 19 19 21.
            e.tehai[k - 1] = c;
            bubble_tehai_fwd(e.tehai);
        }
        // The hand has no pair, so the doubled tile is one more needed copy. It is taken back
        // after scoring so the next target starts from the same counts.
        ++e.hituhai[c];
        log_thirteen_target(f, tc.syanten);
        --e.hituhai[c];
    }
}

void four_sets_family(LogFill& f) {
    TargetEnum& e = f.e;
    while (next_four_sets_attempt(e)) {
        assemble_four_sets_target(e);
        TargetLog& rec = f.log.rec[f.log.count];
        make_target_key(e.tehai, rec.key);
        // Tested before the costly scoring. A target scored earlier but not kept is not found here
        // and is scored again.
        if (is_logged(f.log, rec.key)) continue;
        set_target_header(e.tehai, f.hand);
        score_target(f, e.need, e.need - 1, SIG_LIMIT);
        keep_four_sets(f, rec);
    }
}

void seven_pairs_family(LogFill& f) {
    TargetEnum& e = f.e;
    start_seven_pairs(e);
    while (next_seven_pairs_target(e)) {
        TargetLog& rec = f.log.rec[f.log.count];
        make_target_key(e.tehai, rec.key);
        // The index also holds four-sets targets. 11 11 12 12 13 13 14 14 15 15 16 16 17 17 is
        // also two runs from 11, two from 14 and a pair of 17, so it is skipped if already logged
        // that way.
        if (is_logged(f.log, rec.key)) continue;
        set_target_header(e.tehai, f.hand);
        score_target(f, e.need, e.need - 1, SIG_LIMIT);
        keep_seven_pairs(f, rec);
    }
}

}  // namespace

void make_target_key(const Haipai& tehai, std::uint32_t key[KEY_WORDS]) {
    auto field = [&tehai](int slot, int shift) {
        // Going through the unsigned byte prevents sign extension into neighbouring fields. Values
        // must stay below 64 to fit six bits.
        return static_cast<std::uint32_t>(static_cast<std::uint8_t>(tehai[slot])) << shift;
    };
    key[0] = key[1] = key[2] = 0;
    for (int i = 1; i <= 5; ++i) {
        key[0] += field(i, KEY_BITS * (5 - i));
        key[1] += field(5 + i, KEY_BITS * (5 - i));
    }
    for (int i = 1; i <= 4; ++i) key[2] += field(10 + i, KEY_BITS * (5 - i));
}

int count_key_copies(const std::uint32_t key[KEY_WORDS], int tile, int limit, int slots) {
    int copies = 0;
    for (int slot = 1; slot <= slots; ++slot) {
        // Slot 7 gives word 1 and field 3, bits 18..23. Slots above 15 would index past the key.
        const int w = (slot - 1) / 5, f = 4 - (slot - 1) % 5;  // slot 1 at bits 24..29 of word 0
        if (static_cast<int>((key[w] >> (KEY_BITS * f)) & KEY_FIELD) == tile && ++copies >= limit) break;
    }
    return copies;
}

std::uint32_t make_hitu_sig(const std::int8_t* hituhai) {
    std::uint32_t sig = 0;
    unsigned j = 0;
    for (int c = HAI_CODE_MIN; c <= HAI_CODE_MAX; ++c) {
        if (hituhai[c] > 0) {
            // Codes 12 and 15 give 12 + 15 * 64 = 972. From the sixth code on, bits are lost or
            // overlap, and copy counts are ignored, so equal signatures do not prove equal needs.
            sig += static_cast<std::uint32_t>(c) << ((KEY_BITS * j) % 32);
            ++j;
        }
    }
    return sig;
}

TargetSummary enumerate_targets(TargetLogTable& log, const Haipai& hand, const DoraList& dora, const MeiTable& mei,
                                const SuteTable& sute, std::int32_t wall, std::int8_t draws, EngineParam& param,
                                CompRecord& comp, ProbMemo* memo) {
    // Taken once at entry, because keeping a four-sets target in discovery overwrites this bonus.
    const bool discovery = comp[CR_REF_BONUS] == 0.0;
    if (discovery) comp[CR_REF_SYANTEN] = DISCOVERY_REF_SYANTEN;

    const EnumVariant v{&comp[CR_REF_SYANTEN], param[EP_SYANTEN_SLACK], true, false};
    TargetEnum e;
    init_target_enum(e, hand, mei, draws, param, v, HandForm::DETECT);

    LogFill f{log, e, hand, dora, mei, sute, wall, draws, param, comp, memo, ProbResult{}, 0, discovery};
    // Outside discovery the minimum starts one above the reference, so a reference of 2 gives 3
    // and the result never exceeds that.
    f.min_syanten =
        discovery ? DISCOVERY_MIN_SYANTEN : static_cast<std::int8_t>(static_cast<int>(comp[CR_REF_SYANTEN] + 1.0));
    log.count = 0;
    // Clearing the heads is enough to empty the index, since a record's link is written when it is
    // logged.
    std::memset(log.bucket, 0, sizeof log.bucket);

    if (e.m == 0) thirteen_family(f);
    // Runs before the seven pairs, which in discovery are then judged against the reference this
    // pass leaves.
    four_sets_family(f);
    if (e.m == 0 && e.kinds >= PAIRS_CHOSEN) seven_pairs_family(f);
    return TargetSummary{f.min_syanten, discovery, e.form14};
}
