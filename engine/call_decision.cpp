// Call decision: the value of passing against each possible chi and pon, and the discard after the call.
#include "engine/call_decision.h"

namespace {

// The option table: six options of three elements (value, discard code, shanten after the discard),
// starting at elements 1, 4, 7, 10, 13 and 16; the option at element e has call kind (e - 1) / 3.
constexpr int OPTION_TABLE_SIZE = 32;
constexpr int OPTION_WIDTH = 3;
constexpr int OPT_VALUE = 0;
constexpr int OPT_DISCARD = 1;
constexpr int OPT_SYANTEN = 2;
constexpr int option_at(int kind) { return kind * OPTION_WIDTH + 1; }
constexpr int OPTION_FIRST = option_at(CALLTYPE_NONE);
constexpr int OPTION_LAST = option_at(CALLTYPE_KAN);  // never filled: stays 0.0

constexpr double NO_CALL_FACTOR = 1.2;  // a call must beat the hand without it by this factor
constexpr double SYANTEN_NO_DISCARD = 9.0;
constexpr std::int8_t LAST_SUIT_CODE = 39;
constexpr int CHI_LOW_MAX_DIGIT = 7;
constexpr int CHI_HIGH_MIN_DIGIT = 3;
constexpr int SUJI_STEP = 3;  // a chi may not be followed by the discard on the far side of its run

int concealed_slots(const Haipai& h) { return HP_TILE_SLOTS - 3 * h[HP_MELD_COUNT]; }

double safety_at(const SafetyScore* safety, int slot) {
    return safety != nullptr ? static_cast<double>((*safety)[slot]) : 0.0;
}

// The 13-tile hand without one copy of x: the slots above it move down and slot 14-3m becomes empty.
Haipai hand_without(const Haipai& h, std::int8_t x) {
    Haipai out = h;
    const int n = concealed_slots(h);
    int i = 1;
    while (i <= n && out[i] != x) ++i;
    for (; i < n; ++i) out[i] = out[i + 1];
    out[n] = HAI_NONE;
    return out;
}

// The hand after a call that takes tiles a, b and c (x among them) out of the concealed part: the rest
// stays sorted in slots 1..11-3m and the new meld triple (lowest tile, meld type, 0) goes to slots
// 12-3m..14-3m, ahead of the melds already there. False when the hand lacks one of the tiles.
bool build_called_hand(Haipai& out, const Haipai& h, const std::int8_t (&take)[3], std::int8_t meld_type) {
    const int n = concealed_slots(h);
    bool taken[3] = {false, false, false};
    out = h;
    int w = 1;
    for (int i = 1; i <= n; ++i) {
        bool leaves = false;
        for (int k = 0; k < 3 && !leaves; ++k)
            if (!taken[k] && h[i] == take[k]) taken[k] = leaves = true;
        if (!leaves) out[w++] = h[i];
    }
    if (!taken[0] || !taken[1] || !taken[2]) return false;
    out[n - 2] = take[0];
    out[n - 1] = meld_type;
    out[n] = 0;
    out[HP_MELD_COUNT] = static_cast<std::int8_t>(h[HP_MELD_COUNT] + 1);
    return true;
}

// Values one call option: the best discard of the hand after the call plus the safety of that tile
// in the caller's hand (its first slot holding the tile).
void value_call(const EngineCalls& calls, double (&d)[OPTION_TABLE_SIZE], int kind, const Haipai& called,
                const Haipai& h, const DoraList& dora, const MeiTable& mei, const SuteTable& sute,
                const SafetyScore* safety, std::int32_t wall, std::int8_t draws, EngineParam& param, CompRecord& comp,
                ProbMemo* memo) {
    const int e = option_at(kind);
    SuteEval res{};
    calls.eval_tehai(res, called, dora, mei, sute, nullptr, wall, draws, param, comp, memo);
    const int k = static_cast<int>(res[SE_BEST_SLOT]);
    if (res[SE_BEST_SLOT] == SLOT_NONE || k < 1 || k > concealed_slots(called)) {
        d[e + OPT_VALUE] = 0.0;
        d[e + OPT_DISCARD] = 0.0;
        d[e + OPT_SYANTEN] = SYANTEN_NO_DISCARD;
        return;
    }
    const std::int8_t discard = called[k];
    const int n = concealed_slots(h);
    int j = 1;
    while (j <= n && h[j] != discard) ++j;
    const double safe = j <= n ? safety_at(safety, j) : 0.0;
    d[e + OPT_VALUE] = safe + res[SE_BEST_VALUE];
    d[e + OPT_DISCARD] = static_cast<double>(discard);
    d[e + OPT_SYANTEN] = res[se_slot_syanten(k)];
}

}  // namespace

int choose_call(const EngineCalls& calls, Haipai& haipai, const DoraList& i8dora, const MeiTable& mei,
                const SuteTable& i8sute, const SafetyScore* safety, std::int32_t wall, std::int8_t draws,
                EngineParam& param, ProbMemo* memo) {
    double d[OPTION_TABLE_SIZE] = {};
    const std::int8_t x = haipai[HP_LAST_HAI];

    // The hand without the call and its reference target, retried once with the wider limit.
    Haipai hand13 = hand_without(haipai, x);
    CompRecord comp{};
    calls.find_best_target(hand13, i8dora, mei, i8sute, wall, draws, param, comp, memo);
    if (comp[CR_REF_PROB] == 0.0) {
        haipai[HP_ENGINE_BYTE] = SYANTEN_RETRY;
        hand13[HP_ENGINE_BYTE] = SYANTEN_RETRY;
        calls.find_best_target(hand13, i8dora, mei, i8sute, wall, draws, param, comp, memo);
    }
    comp[CR_REF_BONUS] = comp[CR_REF_BONUS] / 2.0;

    // No call: the hand's value raised by the threat, times the factor.
    SuteEval res{};
    calls.eval_tehai(res, hand13, i8dora, mei, i8sute, nullptr, wall, draws, param, comp, memo);
    const int e0 = option_at(CALLTYPE_NONE);
    d[e0 + OPT_VALUE] = (safety_at(safety, SS_THREAT) + res[SE_TOTAL_VALUE]) * NO_CALL_FACTOR;
    d[e0 + OPT_DISCARD] = static_cast<double>(x);
    d[e0 + OPT_SYANTEN] = res[SE_MIN_SYANTEN];

    // Chi only on a suit tile from the player just before self; pon from anyone.
    const int own = haipai[HP_OWN_WIND];
    const int from = haipai[HP_FROM_WIND];
    const bool chi_allowed = x <= LAST_SUIT_CODE && (from == own - 1 || from == own + 3);
    const int digit = x % 10;
    const auto tile = [](int code) { return static_cast<std::int8_t>(code); };

    Haipai called{};
    if (chi_allowed && digit <= CHI_LOW_MAX_DIGIT &&
        build_called_hand(called, haipai, {x, tile(x + 1), tile(x + 2)}, MELD_CHI))
        value_call(calls, d, CALLTYPE_CHI_LOW, called, haipai, i8dora, mei, i8sute, safety, wall, draws, param, comp,
                   memo);
    if (chi_allowed && digit >= CHI_HIGH_MIN_DIGIT &&
        build_called_hand(called, haipai, {tile(x - 2), tile(x - 1), x}, MELD_CHI))
        value_call(calls, d, CALLTYPE_CHI_HIGH, called, haipai, i8dora, mei, i8sute, safety, wall, draws, param, comp,
                   memo);
    if (chi_allowed && digit != 1 && digit != 9 &&
        build_called_hand(called, haipai, {tile(x - 1), x, tile(x + 1)}, MELD_CHI))
        value_call(calls, d, CALLTYPE_CHI_MID, called, haipai, i8dora, mei, i8sute, safety, wall, draws, param, comp,
                   memo);
    if (build_called_hand(called, haipai, {x, x, x}, MELD_PON))
        value_call(calls, d, CALLTYPE_PON, called, haipai, i8dora, mei, i8sute, safety, wall, draws, param, comp,
                   memo);

    // The best option; a later option wins a tie.
    double best = 0.0;
    int discard = 0;
    int kind = CALLTYPE_NONE;
    for (int e = OPTION_FIRST; e <= OPTION_LAST; e += OPTION_WIDTH) {
        if (d[e + OPT_VALUE] >= best) {
            best = d[e + OPT_VALUE];
            discard = static_cast<int>(d[e + OPT_DISCARD]);
            kind = (e - 1) / OPTION_WIDTH;
        }
    }

    if (best == 0.0) discard = x;
    if (kind == CALLTYPE_CHI_LOW && discard == x + SUJI_STEP) discard = x;
    if (kind == CALLTYPE_CHI_HIGH && discard == x - SUJI_STEP) discard = x;
    if (discard == x) kind = CALLTYPE_NONE;
    return kind * CALL_BASE + discard;
}
