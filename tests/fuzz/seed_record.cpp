// The seed recorder's host: every answer is written down in the fuzzer's input format at the
// moment the module asks, then read back through the fuzzed host itself, so that the module
// sees in a replay exactly what it saw here.
#include "tests/fuzz/seed_record.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>

#include "common/types.h"
#include "plugin/module_values.h"
#include "tests/fuzz/export_input.h"
#include "tests/fuzz/fuzz_host.h"
#include "tests/fuzz/seed_hand.h"

// Acts as the host while a seed is being recorded. A message is written to the seed before it is
// delivered; during the delivery the module calls back, and each answer is appended as bytes,
// decoded again by the fuzzer's own host and cut to the length it read. A seed is thus a message
// followed by the answers it caused, then the next message. start_seed must come first and
// end_seed last, with the seats assigned before seed_deal; everything in between shares g_t.
Table g_t;

// A plain remainder of the generator's output gives the same numbers with any standard library,
// which its distribution classes do not promise. n must be above zero.
int rnd(int n) { return static_cast<int>(g_t.rng() % static_cast<std::uint32_t>(n)); }
// Seat as the instance counts it, with itself as 0: from seat 3, seat 0 is (0 - 3 + 4) % 4 = 1.
// absolute goes the other way.
int relative(int inst, int seat) { return (seat - g_t.seat_of[inst] + 4) % 4; }
int tiles_in(const Seat& s) {
    int n = 0;
    for (int c : s.hand) n += c;
    return n;
}

namespace {

constexpr int ANSWER_CHUNK = 128;  // bytes offered to a wild answer; it reads fewer
constexpr int NINE_KINDS = 9;      // the host allows the abortive draw from nine kinds on

MjWord word_of(const void* p) { return reinterpret_cast<MjWord>(p); }
int absolute(int inst, MjWord player) { return static_cast<int>((g_t.seat_of[inst] + player) % 4); }
int instance_of(MjWord instance) {
    for (int i = 0; i < g_t.instances; ++i)
        if (word_of(g_t.mem[i]) == instance) return i;
    std::fprintf(stderr, "callback with an unknown instance\n");
    std::abort();
}

// ---- the host's answers, in the fuzzer's format --------------------------------------------

void sound_tehai(const Seat& s) {
    FuzzSeed& out = *g_t.seed;
    seed_byte(out, 0);
    seed_byte(out, s.meld_count);
    // The byte is 1 for a hand that has called and not yet discarded, which holds one tile more
    // than a waiting hand.
    seed_byte(out, tiles_in(s) == 14 - 3 * s.meld_count ? 1 : 0);
    for (int i = 0; i < s.meld_count; ++i) seed_byte(out, s.melds[i].kind), seed_byte(out, s.melds[i].tile);
    for (int t = 0; t < TILE_KINDS; ++t)
        for (int c = 0; c < s.hand[t]; ++c) seed_byte(out, t);
}

// Waits of the hand the module handed over (the winner's at round end), when it is sound.
int waits_of_record(MjWord address, int waits[TILE_KINDS]) {
    HostTehai h;
    std::memcpy(&h, reinterpret_cast<const void*>(address), sizeof h);
    int counts[TILE_KINDS] = {};
    const int melds = h.chi.count + h.pon.count + h.open_kan.count + h.closed_kan.count;
    if (h.count < 0 || h.count > 14 || melds < 0 || melds > MELD_MAX || h.count != 13 - 3 * melds) return 0;
    for (int i = 0; i < h.count; ++i) {
        if (h.tiles[i] < 0 || h.tiles[i] >= TILE_KINDS) return 0;
        ++counts[h.tiles[i]];
    }
    return seed_hand_waits(counts, melds, waits);
}

int seen_count(int inst, int tile) {
    int seen = 0;
    for (const Seat& s : g_t.seats) {
        for (int k = 0; k < s.sute_count; ++k) seen += s.sute[k] == tile;
        // The instance's own melds are left out, though its own discards above are counted.
        if (&s == &g_t.seats[g_t.seat_of[inst]]) continue;
        for (int m = 0; m < s.meld_count; ++m) {
            const Meld& d = s.melds[m];
            if (d.kind == TEHAI_KIND_CHI) {
                seen += tile >= d.tile && tile <= d.tile + 2;
            } else if (d.tile == tile) {
                seen += d.kind == TEHAI_KIND_PON ? 3 : 4;
            }
        }
    }
    // A called tile is counted both in the discarder's row and in the meld, so a pon can add up to
    // 4. The cap keeps the seen copies and those in the own hand at four or fewer.
    return std::min(seen, 4 - g_t.seats[g_t.seat_of[inst]].hand[tile]);
}

// Distinct terminal and honour kinds among the concealed tiles.
int terminal_honour_kinds(const Seat& s) {
    int kinds = 0;
    for (int t = 0; t < TILE_KINDS; ++t) {
        const bool terminal_or_honour = t >= SUIT_TILES || t % SUIT_SIZE == 0 || t % SUIT_SIZE == SUIT_SIZE - 1;
        kinds += terminal_or_honour && s.hand[t] > 0;
    }
    return kinds;
}

void value(int b) {
    // The leading 0 marks an ordinary answer, and the value has to fit in the single byte after
    // it.
    seed_byte(*g_t.seed, 0);
    seed_byte(*g_t.seed, b);
}

void sound_answer(int inst, MjWord code, MjWord p1) {
    FuzzSeed& out = *g_t.seed;
    const Seat& me = g_t.seats[g_t.seat_of[inst]];
    switch (code) {
        case HOST_GET_TEHAI:
            sound_tehai(g_t.seats[absolute(inst, p1)]);
            return;
        case HOST_GET_SUTE: {
            const Seat& s = g_t.seats[absolute(inst, p1 - HOST_SUTE_FLAG)];
            // Of a longer row the first SUTE_ROW_MAX discards are kept, not the latest.
            const int n = std::min(s.sute_count, SUTE_ROW_MAX);
            seed_byte(out, 0);
            seed_byte(out, n);
            for (int k = 0; k < n; ++k) seed_byte(out, s.sute[k]);
            return;
        }
        case HOST_GET_DORA:
            seed_byte(out, 0);
            seed_byte(out, 0);  // one dora and one ura-dora
            seed_byte(out, g_t.wall[DORA_SLOT]);
            seed_byte(out, g_t.wall[URA_SLOT]);
            return;
        case HOST_GET_MACHI: {
            int waits[TILE_KINDS];
            const int n = p1 == 0 ? seed_hand_waits(me.hand, me.meld_count, waits) : waits_of_record(p1, waits);
            seed_byte(out, 0);
            seed_byte(out, std::min(n, SOUND_WAITS_SPAN - 1));
            for (int t = 0, k = 0; t < TILE_KINDS && k < SOUND_WAITS_SPAN - 1; ++t)
                if (waits[t]) seed_byte(out, t), ++k;
            return;
        }
        case HOST_GET_SCORE:
            // Scores are stored as steps from the starting score in a signed byte, so they are
            // rounded to a step and held within -128 to 127.
            value(static_cast<std::uint8_t>(
                std::clamp((g_t.score[absolute(inst, p1)] - SOUND_SCORE_BASE) / SOUND_SCORE_STEP, -128, 127)));
            return;
        case HOST_CAN_ABORT_NINE:
            value(g_t.first_go_around && terminal_honour_kinds(me) >= NINE_KINDS ? 1 : 0);
            return;
        case HOST_CAN_WIN:
            value(1);
            return;
        case HOST_GET_YAMA_LEFT:
            value(LIVE_WALL - g_t.wall_pos);
            return;
        case HOST_GET_SEEN_COUNT:
            value(seen_count(inst, static_cast<int>(p1)));
            return;
        default:  // repeat counter, deposits, talk
            value(0);
    }
}

bool fills_buffer(MjWord code) {
    return code == HOST_GET_TEHAI || code == HOST_GET_SUTE || code == HOST_GET_DORA || code == HOST_GET_MACHI;
}

MjWord ORVEK_STDCALL record_callback(MjWord instance, MjWord code, MjWord p1, MjWord p2) {
    FuzzSeed& out = *g_t.seed;
    // Remembers where this answer starts, so that it can be played back alone and trimmed.
    const std::size_t start = out.size();
    const int inst = instance_of(instance);
    // True while the bytes written should be read to the last one; false once random padding
    // follows.
    bool exact = true;
    Forced* forced = nullptr;
    for (Forced& f : g_t.forced)
        if (f.code == code && forced == nullptr) forced = &f;
    if (forced != nullptr) {
        // A forced answer goes before the random choice and gives up its slot at once, so it
        // serves one request.
        out.insert(out.end(), forced->bytes.begin(), forced->bytes.end());
        forced->code = 0;
    } else if (rnd(100) < g_t.wild_percent) {
        // Three kinds of bad answer: an ordinary one marked for patching, where the request fills
        // a buffer, a fully wild one, or one left unwritten. Requests that fill no buffer get the
        // wild kind in place of the patched one.
        const int how = rnd(3);
        if (how == 0 && fills_buffer(code)) {
            sound_answer(inst, code, p1);
            // Replaces the mode byte that sound_answer wrote with one of the patching modes; the
            // rest of the answer stays.
            out[start] = ANSWER_SOUND_LAST + 1 + rnd(ANSWER_PATCHED_LAST - ANSWER_SOUND_LAST);
            exact = false;
        } else if (how != 2) {
            seed_byte(out, ANSWER_WILD);
            exact = false;
        } else {
            seed_byte(out, ANSWER_UNWRITTEN);
        }
        if (!exact)
            for (int k = 0; k < ANSWER_CHUNK; ++k) seed_byte(out, rnd(256));
    } else {
        sound_answer(inst, code, p1);
    }
    FuzzBytes in{out.data() + start, out.size() - start, 0};
    g_fuzz_host = FuzzHostState{&in, instance};
    const MjWord answer = fuzz_host_callback(instance, code, p1, p2);
    // `in` is a local variable, so the host must not keep its address after this call.
    g_fuzz_host = FuzzHostState{nullptr, 0};
    // An exact answer has to be used up completely. A padded one must have bytes to spare, or the
    // padding may have been too short; either failure means writer and reader disagree on the
    // format.
    if (exact ? in.pos != in.size : in.pos >= in.size) {
        std::fprintf(stderr, "answer to request %ld read %zu of %zu bytes\n", static_cast<long>(code), in.pos, in.size);
        std::abort();
    }
    // Drops the unread padding, so the next bytes of the seed begin where the reader stopped.
    out.resize(start + in.pos);
    return answer;
}

// ---- messages ------------------------------------------------------------------------------

MjWord deliver(int sel, MjWord code, MjWord p1, MjWord p2) {
    ++g_t.messages;
    const MjWord instance = sel == g_t.instances ? 0 : word_of(g_t.mem[sel]);
    return MJPInterfaceFunc(instance, code, p1, p2);
}

}  // namespace

MjWord send(int sel, int code, std::int32_t p1, std::int32_t p2) {
    FuzzSeed& out = *g_t.seed;
    // The message is written out in full before delivery, because answers are appended to the same
    // buffer during the call.
    seed_byte(out, sel);
    if (code >= 0 && code < FUZZ_CODE_SPAN) {
        seed_byte(out, code);
    } else {
        seed_byte(out, FUZZ_CODE_RAW);
        seed_int32(out, code);
    }
    seed_int32(out, p1);
    if (code == MSG_SET_HOST) {
        // An address would mean nothing in a replay, so one byte records whether a callback is set
        // (0) or removed (1).
        seed_byte(out, p2 != 0 ? 0 : 1);
        return deliver(sel, code, p1, p2 != 0 ? word_of(reinterpret_cast<void*>(record_callback)) : 0);
    }
    if (code == MSG_ROUND_END) {
        // Here a round end has a null pointer, marked by 1, and p2 is ignored. send_round_end
        // writes 0 and then the four changes.
        seed_byte(out, 1);
        return deliver(sel, code, p1, 0);
    }
    seed_int32(out, p2);
    return deliver(sel, code, p1, p2);
}

MjWord send_round_end(int sel, std::int32_t how, const std::int32_t delta[4]) {
    FuzzSeed& out = *g_t.seed;
    seed_byte(out, sel);
    seed_byte(out, MSG_ROUND_END);
    seed_int32(out, how);
    seed_byte(out, 0);
    // The block has exactly the size of the array, so a memory checker can notice a read past its
    // end. It exists only for the length of the call.
    std::int32_t* copy = static_cast<std::int32_t*>(std::malloc(sizeof(std::int32_t) * FUZZ_DELTA_COUNT));
    for (int k = 0; k < FUZZ_DELTA_COUNT; ++k) seed_int32(out, copy[k] = delta[k]);
    const MjWord answer = deliver(sel, MSG_ROUND_END, how, word_of(copy));
    std::free(copy);
    return answer;
}

void start_seed(FuzzSeed& seed, std::uint32_t rng_seed, int instances, const std::uint8_t patterns[][FUZZ_PATTERN_LEN],
                bool callback_first, int wild_percent, int budget) {
    g_t = Table{};
    g_t.seed = &seed;
    g_t.rng.seed(rng_seed);
    g_t.wild_percent = wild_percent;
    g_t.budget = budget;
    g_t.instances = instances;
    for (int i = 0; i < 4; ++i) g_t.score[i] = SOUND_SCORE_BASE;
    // The module's globals outlive a seed, so they are reset here; otherwise the recording would
    // depend on the seed before it.
    g_host = nullptr;
    g_round = 0;
    g_round_wind = 0;
    seed.clear();
    seed_byte(seed, instances - 1);
    for (int i = 0; i < instances; ++i) {
        g_t.mem[i] = static_cast<std::uint8_t*>(std::malloc(PLAYER_STATE_SIZE));
        for (int k = 0; k < FUZZ_PATTERN_LEN; ++k) seed_byte(seed, patterns[i][k]);
        // The memory repeats the few pattern bytes stored in the seed, so a replay can rebuild the
        // same starting contents.
        for (int k = 0; k < PLAYER_STATE_SIZE; ++k) g_t.mem[i][k] = patterns[i][k % FUZZ_PATTERN_LEN];
    }
    seed_byte(seed, callback_first ? FLAG_CALLBACK_FIRST : 0);
    // Called directly and not through send: the flag byte already records it, and it does not
    // count as a message.
    if (callback_first) MJPInterfaceFunc(0, MSG_SET_HOST, 0, word_of(reinterpret_cast<void*>(record_callback)));
}

void seed_deal() {
    // Four copies of each kind stand side by side before the shuffle, so tile 5 fills slots 20 to
    // 23.
    for (int k = 0; k < WALL_TILES; ++k) g_t.wall[k] = k / 4;
    for (int k = WALL_TILES - 1; k > 0; --k) std::swap(g_t.wall[k], g_t.wall[rnd(k + 1)]);
    for (Seat& s : g_t.seats) {
        // Who plays a seat outlasts the deal, while its hand, melds, discards and riichi are
        // cleared. Scores are kept outside Seat and carry over.
        const int instance = s.instance;
        s = Seat{};
        s.instance = instance;
    }
    for (int k = 0; k < DEAL_TILES; ++k) ++g_t.seats[k % 4].hand[g_t.wall[k]];
    g_t.wall_pos = DEAL_TILES;
    g_t.first_go_around = true;
    g_t.kans = 0;
}

void force_answer(MjWord code, const FuzzSeed& bytes) {
    for (Forced& f : g_t.forced) {
        // Code 0 marks a free slot, so an answer to request 0 cannot be forced. An answer that the
        // module does not ask for keeps its slot until the next start_seed.
        if (f.code != 0) continue;
        f.code = code;
        f.bytes = bytes;
        return;
    }
    std::fprintf(stderr, "too many forced answers\n");
    std::abort();
}

bool end_seed() {
    for (int i = 0; i < g_t.instances; ++i) std::free(g_t.mem[i]);
    g_host = nullptr;
    // g_t is left in place, so the caller can still read the message count for its warning.
    return g_t.messages <= FUZZ_MESSAGES_MAX;
}
