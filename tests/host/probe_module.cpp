// Probe plug-in for the stand-in host's tests: plays simple legal moves through the export and
// checks the host's answers; every broken expectation is said as a "probe fault" line. Built
// with PROBE_CHAOS it also answers garbage at random, which the host must refuse safely.
#include <cstdint>
#include <cstring>

#include "plugin/interface.h"

namespace {

// Answered to MSG_GET_SIZE and also the length scanned by the pattern check, so the two must stay
// equal. It has to be at least sizeof(Probe), because the state is laid over the start of that
// memory.
constexpr MjWord PROBE_SIZE = 708;
constexpr unsigned char FILL_SEEN = 0xA5;
// "プローブ" in code page 932.
const char PROBE_NAME[] = "\x83\x76\x83\x8D\x81\x5B\x83\x75";

// One pointer for the whole module, shared by all instances. While it is null, ask() answers -1
// and fault() reports nothing.
HostCallback g_cb = nullptr;

// Overlaid on the host's instance memory, so no constructor runs: rng and calls mean nothing
// before MSG_GAME_START, closed and riichi nothing before MSG_ROUND_START.
struct Probe {
    std::uint32_t rng;
    std::int32_t closed;  // 1 until an own call
    std::int32_t riichi;  // 1 after an own riichi answer
    std::int32_t calls;
};

// Linear congruential step, wrapping modulo 2^32. Bits 16..30 are returned, so results run from 0
// to 32767.
std::uint32_t next(Probe& p) {
    p.rng = p.rng * 1103515245u + 12345u;
    return (p.rng >> 16) & 0x7FFF;
}

MjWord ask(MjWord inst, MjWord code, MjWord p1, MjWord p2) { return g_cb ? g_cb(inst, code, p1, p2) : -1; }

// The prefix takes 13 of the 160 bytes, leaving 146 for `what` and one for the terminator; longer
// text is cut. The line lives on this stack frame, so its address is good only during the call.
void fault(MjWord inst, const char* what) {
    char line[160] = "probe fault: ";
    std::strncat(line, what, sizeof line - std::strlen(line) - 1);
    ask(inst, HOST_SAY, reinterpret_cast<MjWord>(line), 0);
}

// A kan counts as one meld like the others, so it too takes three tiles off the 13 in the hand
// size rule.
int meld_count(const HostTehai& t) { return t.chi.count + t.pon.count + t.open_kan.count + t.closed_kan.count; }

// Loads the own hand and checks its shape: ascending indices 0..33, count 13 - 3m (also after
// a granted call, when the 14th tile stands in the drawn tile's place).
bool load_hand(MjWord inst, HostTehai& t) {
    // A non-zero fill keeps fields the host leaves unwritten from passing as plausible zeros.
    std::memset(&t, 0x5A, sizeof t);
    ask(inst, HOST_GET_TEHAI, 0, reinterpret_cast<MjWord>(&t));
    const int m = meld_count(t);
    // Two melds leave 7 listed tiles, four melds leave 1.
    const int want = 13 - 3 * m;
    if (t.count != want || t.count < 1 || t.count > 14) {
        fault(inst, "hand count");
        return false;
    }
    for (int i = 0; i < t.count; ++i) {
        // Equal neighbours pass, since a hand may hold several copies. The early return matters:
        // callers use these values as indices into 34-entry arrays.
        if (t.tiles[i] < 0 || t.tiles[i] > 33 || (i > 0 && t.tiles[i] < t.tiles[i - 1])) {
            fault(inst, "hand order");
            return false;
        }
    }
    // A chi is stored as its lowest tile, which must be a suit tile with room for two more: 6
    // stands for 6, 7, 8, while 7 would run into the next suit. A bad one is reported, but the
    // hand still counts as loaded.
    for (int i = 0; i < t.chi.count; ++i)
        if (t.chi.tiles[i] >= 27 || t.chi.tiles[i] % 9 > 6) fault(inst, "chi meld tile");
    return true;
}

void check_tables(MjWord inst, const HostTehai& t, int drawn) {
    std::int32_t dora[HOST_DORA_BUFFER];
    // Zero is a valid tile index, so an unused entry the host does not overwrite is caught below.
    for (std::int32_t& d : dora) d = 0;
    const MjWord n = ask(inst, HOST_GET_DORA, reinterpret_cast<MjWord>(dora), 0);
    if (n < 1 || n > 5) fault(inst, "dora count");
    for (int k = 0; k < 10; ++k) {
        // Both halves of the ten entries share one count: with n = 2, entries 0, 1, 5 and 6 are in
        // use and the others must be above 33.
        const bool used = (k < 5 ? k : k - 5) < n;
        if (used && (dora[k] < 0 || dora[k] > 33)) fault(inst, "dora tile");
        if (!used && dora[k] <= 33) fault(inst, "unused dora entry");
    }
    std::int32_t own[34] = {};
    for (int i = 0; i < t.count; ++i) ++own[t.tiles[i]];
    if (drawn >= 0 && drawn < 34) ++own[drawn];
    for (int i = 0; i < t.chi.count; ++i)
        for (int k = 0; k < 3; ++k) ++own[t.chi.tiles[i] + k];
    for (int i = 0; i < t.pon.count; ++i) own[t.pon.tiles[i]] += 3;
    int concealed[34] = {};
    for (int i = 0; i < t.count; ++i) ++concealed[t.tiles[i]];
    if (drawn >= 0 && drawn < 34) ++concealed[drawn];
    for (int i = 0; i < 34; ++i) {
        const MjWord seen = ask(inst, HOST_GET_SEEN_COUNT, i, 0);
        // The seen count excludes the concealed tiles, and a kind has four copies: with three in
        // hand, 1 seen passes and 2 is a fault.
        if (seen < 0 || seen + concealed[i] > 4) fault(inst, "seen count");
    }
    const MjWord left = ask(inst, HOST_GET_YAMA_LEFT, 0, 0);
    if (left < 0 || left > 70) fault(inst, "tiles left");
    for (int j = 0; j < 4; ++j) {
        std::int32_t sute[HOST_SUTE_BUFFER];
        const MjWord ns = ask(inst, HOST_GET_SUTE, j + HOST_SUTE_FLAG, reinterpret_cast<MjWord>(sute));
        if (ns < 0 || ns > 29) fault(inst, "discard count");
        // A count above 29 has been reported already; the loop still stops at 29 entries.
        for (MjWord k = 0; k < ns && k < 29; ++k)
            if (sute[k] < 0 || sute[k] > 33) fault(inst, "discard tile");
    }
}

// True when the hand record (13 - 3m tiles) has a wait, as the host computes it.
bool has_wait(MjWord inst, const HostTehai& t) {
    std::int32_t machi[34];
    // -7 is neither 0 nor 1, so an entry the host skips shows up as a fault.
    for (std::int32_t& w : machi) w = -7;
    ask(inst, HOST_GET_MACHI, reinterpret_cast<MjWord>(&t), reinterpret_cast<MjWord>(machi));
    bool any = false;
    for (const std::int32_t w : machi) {
        if (w != 0 && w != 1) fault(inst, "wait entry");
        any = any || w != 0;
    }
    return any;
}

MjWord own_turn(Probe& p, MjWord inst, MjWord p1) {
    const int drawn = static_cast<int>(p1 & 0xFFFF);
    // A value of 34 or more is no tile: it marks the turn that follows a granted call.
    const bool after_call = drawn >= 34;
    HostTehai t;
    if (!load_hand(inst, t)) return REPLY_SUTE | REPLY_POS_DRAWN;
    check_tables(inst, t, after_call ? -1 : drawn);
#if defined(PROBE_CHAOS)
    if (next(p) % 4 == 0) {
        static const MjWord garbage[] = {0,
                                         -1,
                                         0x7FFFFFFF,
                                         REPLY_SUTE | 14,
                                         REPLY_SUTE | 200,
                                         REPLY_REACH | 13,
                                         REPLY_TUMO,
                                         REPLY_ABORT_NINE,
                                         REPLY_PON,
                                         REPLY_SUTE | REPLY_REACH | 3,
                                         REPLY_SUTE | 12,
                                         REPLY_RON};
        return garbage[next(p) % (sizeof garbage / sizeof garbage[0])];
    }
#endif
    if (after_call) return REPLY_SUTE | (next(p) % 2 == 0 ? 0 : REPLY_POS_DRAWN);
    // Asked before the riichi branch, so a hand in riichi can still win on its draw.
    if (ask(inst, HOST_CAN_WIN, 0, drawn) != 0) return REPLY_TUMO;
    if (p.riichi) return REPLY_SUTE | REPLY_POS_DRAWN;
    if (ask(inst, HOST_CAN_ABORT_NINE, 0, 0) != 0 && next(p) % 2 == 0) return REPLY_ABORT_NINE;
    // Riichi on the drawn tile's discard when the listed 13 tiles wait and the hand is closed.
    if (p.closed && meld_count(t) == 0 && has_wait(inst, t) && ask(inst, HOST_GET_YAMA_LEFT, 0, 0) >= 4 &&
        ask(inst, HOST_GET_SCORE, 0, 0) >= 1000) {
        // Set with the answer, without waiting for the host's confirmation. Apart from chaos
        // answers, the probe then only wins, discards its draw or passes.
        p.riichi = 1;
        return REPLY_REACH | REPLY_POS_DRAWN;
    }
    // Mostly the drawn tile; now and then a listed tile, to vary the discards.
    if (next(p) % 3 == 0) return REPLY_SUTE | static_cast<MjWord>(next(p) % static_cast<std::uint32_t>(t.count));
    return REPLY_SUTE | REPLY_POS_DRAWN;
}

MjWord action(Probe& p, MjWord inst, MjWord p1, MjWord word) {
    // The low half of p1 is the acting player and the high half the other one; index 0 is the
    // probe itself.
    const int actor = static_cast<int>(p1 & 0xFFFF);
    const int other = static_cast<int>((p1 >> 16) & 0xFFFF);
    const int tile = static_cast<int>(word & ACT_HAI_MASK);
    if (actor > 3 || other > 3 || tile > 33) fault(inst, "action word");
    if (actor == 0 && (word & ACT_RON) != 0) p.riichi = 0;
    if (actor == 0 && (word & (ACT_PON | ACT_CHI_ANY)) != 0) {
        p.closed = 0;
        ++p.calls;
    }
    const bool discard = (word & (ACT_SUTE | ACT_REACH)) != 0;
    if (!discard || actor == 0) return REPLY_PASS;
#if defined(PROBE_CHAOS)
    if (next(p) % 5 == 0) {
        static const MjWord garbage[] = {REPLY_RON, REPLY_PON, REPLY_CHI_LOW, REPLY_CHI_HIGH,       REPLY_CHI_MID,
                                         REPLY_KAN, -1,        0x123456,      REPLY_PON | REPLY_RON};
        return garbage[next(p) % (sizeof garbage / sizeof garbage[0])];
    }
#endif
    if (ask(inst, HOST_CAN_WIN, 0, tile) != 0) return REPLY_RON;
    // No claim may change a hand in riichi, and the last discard can only be won on, so both cases
    // end here once ron is ruled out.
    if (p.riichi || ask(inst, HOST_GET_YAMA_LEFT, 0, 0) == 0) return REPLY_PASS;
    HostTehai t;
    if (!load_hand(inst, t)) return REPLY_PASS;
    int c[34] = {};
    for (int i = 0; i < t.count; ++i) ++c[t.tiles[i]];
    // The random step is taken only when a pair is held, so the generator's sequence depends on
    // the hands dealt.
    if (c[tile] >= 2 && next(p) % 3 == 0) return REPLY_PON;
    // Only player 3, who sits just before the probe in turn order, can be called for a chi.
    if (actor == 3 && tile < 27 && next(p) % 3 == 0) {
        const int r = tile % 9;
        // LOW, MID and HIGH give the claimed tile's place in the run, and the limits on r keep the
        // run inside one suit. For tile 4 with 3 and 5 but no 6 in hand, LOW fails and MID is
        // answered.
        if (r <= 6 && c[tile + 1] && c[tile + 2]) return REPLY_CHI_LOW;
        if (r >= 1 && r <= 7 && c[tile - 1] && c[tile + 1]) return REPLY_CHI_MID;
        if (r >= 2 && c[tile - 2] && c[tile - 1]) return REPLY_CHI_HIGH;
    }
    return REPLY_PASS;
}

void round_end(MjWord inst, MjWord how, MjWord p2) {
    if (how < 1 || how > 3 || p2 == 0) {
        fault(inst, "round end");
        return;
    }
    const std::int32_t* delta = reinterpret_cast<const std::int32_t*>(p2);
    for (int j = 0; j < 4; ++j) {
        // Only an end with how == 1 is examined, and only the first player who gained: deltas
        // {-8000, 8000, 0, 0} lead to player 1's hand.
        if (how != 1 || delta[j] <= 0) continue;
        HostTehai t;
        std::memset(&t, 0x5A, sizeof t);
        ask(inst, HOST_GET_TEHAI, j, reinterpret_cast<MjWord>(&t));
        // The winning tile must not be in the listed count, so the record can go to has_wait() as
        // it stands. A wrong count skips that test.
        if (t.count != 13 - 3 * meld_count(t))
            fault(inst, "winner hand");
        else if (!has_wait(inst, t))
            fault(inst, "winner waits");
        break;
    }
}

}  // namespace

extern "C" {
#if defined(_WIN32)
__declspec(dllexport)
#else
__attribute__((visibility("default")))
#endif
    MjWord ORVEK_STDCALL MJPInterfaceFunc(MjWord instance, MjWord message, MjWord p1, MjWord p2) {
    // Handled ahead of everything else because fault() needs the callback. The instance may be 0
    // here, which skips the pattern check.
    if (message == MSG_SET_HOST) {
        g_cb = reinterpret_cast<HostCallback>(p2);
        if (instance != 0) {
            const unsigned char* b = reinterpret_cast<const unsigned char*>(instance);
            for (MjWord i = 0; i < PROBE_SIZE; ++i)
                if (b[i] != FILL_SEEN) {
                    fault(instance, "instance pattern");
                    break;
                }
        }
        return 0;
    }
    if (message == MSG_GET_SIZE) return PROBE_SIZE;
    if (message == MSG_GET_NAME) return reinterpret_cast<MjWord>(PROBE_NAME);
    // Size and name are answered above without an instance; everything below reads or writes Probe
    // and needs one.
    if (instance == 0) return -1;
    Probe& p = *reinterpret_cast<Probe*>(instance);
    switch (message) {
        case MSG_GAME_START:
            // A fixed seed makes a game repeatable: the same messages and host answers give the
            // same choices.
            p.rng = 12345u;
            p.calls = 0;
            return 0;
        case MSG_ROUND_START: {
            p.closed = 1;
            p.riichi = 0;
            HostTehai t;
            // Called for its fault reports alone; the result and the hand are not used.
            load_hand(instance, t);
            std::int32_t machi[34];
            ask(instance, HOST_GET_MACHI, 0, reinterpret_cast<MjWord>(machi));
            if ((p2 & 0xFFFF) > 3) fault(instance, "own seat");
            return 0;
        }
        case MSG_OWN_TURN:
            return own_turn(p, instance, p1);
        case MSG_ACTION:
            return action(p, instance, p1, p2);
        case MSG_ROUND_END:
            round_end(instance, p1, p2);
            return 0;
        case MSG_GAME_END:
            if ((p1 & 0xFFFF) > 3) fault(instance, "placing");
            return 0;
        default:
            return 0;
    }
}
}
