// One built-in claim position put to the engine, with its advice and the time taken.
#include "harness/position_test.h"

#include <cstdio>
#include <ctime>

#include "engine/choose_sute.h"
#include "engine/eval_tehai.h"
#include "harness/advice_text.h"
#include "harness/selfplay_parts.h"

namespace {

constexpr std::int8_t POSITION_TILES[14] = {11, 12, 21, 21, 22, 23, 23, 24, 25, 32, 33, 45, 45, 45};
constexpr std::int32_t POSITION_WALL = 111;
constexpr std::int8_t POSITION_DRAWS = 7;
constexpr std::int8_t POSITION_TURN = 2;

// Visible copies: one more green dragon already seen, the own tiles with their melds, the dora.
void count_visible(PositionRecords& r) {
    // The tally starts from zero with one copy set by hand, and the loop below adds to it, so a
    // tile in the hand of that same code raises the 1 instead of replacing it.
    r.mei = MeiTable{};
    r.mei[HAI_GREEN_DRAGON] = 1;
    for (int i = 1; i <= HP_TILE_SLOTS; ++i) {
        const std::int8_t b = r.haipai[i];
        if (b > 10) {
            ++r.mei[b];
        } else if (b >= MELD_CHI && b <= MELD_CLOSED_KAN) {
            // A byte in the meld range is a marker, and the slot before it holds the meld's tile.
            // That tile was already counted on the previous step, so only the rest is added here:
            // t+1 and t+2 for a chi, two more for a pon, three more for a kan.
            const std::int8_t t = r.haipai[i - 1];
            if (b == MELD_CHI) {
                ++r.mei[t + 1];
                ++r.mei[t + 2];
            } else {
                r.mei[t] = static_cast<std::int8_t>(r.mei[t] + (b == MELD_PON ? 2 : 3));
            }
        }
    }
    for (int k = 1; k <= 2; ++k)
        if (r.dora[k] > 10) ++r.mei[r.dora[k]];
}

}  // namespace

void build_position(PositionRecords& r) {
    // The values are positional, so they have to stay in the order of the EP_ indexes that read
    // them.
    r.param = EngineParam{{0.0, 0.0, 0.02, 0.5, 1.0, 101.0, 6.0, 0.0, 0.0, 0.0, 0.0}};
    r.comp = CompRecord{};
    r.dora = DoraList{};
    r.dora[DORA_FIRST] = 33;
    r.sute = SuteTable{};
    r.haipai = Haipai{};
    for (int i = 0; i < 14; ++i) r.haipai[i + 1] = POSITION_TILES[i];
    r.haipai[HP_LAST_HAI] = HAI_GREEN_DRAGON;
    r.haipai[HP_FROM_WIND] = 2;
    r.haipai[HP_OWN_WIND] = 1;
    r.haipai[HP_ROUND_WIND] = 1;
    r.haipai[HP_ENGINE_BYTE] = SYANTEN_UNKNOWN;
    r.haipai[HP_DORA_EXTRA] = 0;
    // Comes last because the count reads the hand and the dora filled in above.
    count_visible(r);
}

int run_position_test() {
    const std::time_t start = std::time(nullptr);
    PositionRecords r;
    build_position(r);

    int d = 0;
    // An empty slot 14 alone does not make a 13-tile hand: a byte 1..9 in slot 13 is no tile code,
    // and such a hand goes to choose_sute. The built-in position has 45 in slot 14 and takes that
    // branch too.
    const bool thirteen = r.haipai[14] == 0 && !(r.haipai[13] >= 1 && r.haipai[13] <= 9);
    if (thirteen) {
        SuteEval point{};
        eval_tehai(point, r.haipai, r.dora, r.mei, r.sute, nullptr, POSITION_WALL, POSITION_DRAWS, r.param, r.comp);
        std::printf("%f\n%f\n%f\n", point[SE_MIN_SYANTEN], point[SE_TOTAL_PROB], point[SE_TOTAL_VALUE]);
    } else {
        d = choose_sute(r.haipai, POSITION_TURN, r.dora, r.mei, r.sute, nullptr, POSITION_WALL, POSITION_DRAWS,
                        r.param);
        // An answer above CALL_BASE packs two numbers: the quotient is the call kind and the
        // remainder the tile to discard after the call.
        if (d > CALL_BASE) std::printf(ADVICE_CALL, d / CALL_BASE, d % CALL_BASE);
        if (d >= 1 && d <= CALL_BASE) std::printf(ADVICE_DISCARD, d);
        if (d == SUTE_WIN) std::printf("%s", ADVICE_WIN);
        if (d == SUTE_NONE) std::printf(ADVICE_NO_ISOLATED, r.haipai[HP_LAST_HAI]);
    }

    const long long ms = clock_ms();
    // The two times have different origins: clock_ms reads the program's own clock, while the
    // calendar seconds run from the top of this function. Minutes are cut to whole ones, so 90500
    // ms prints as 90.500 and 1.
    std::printf(TIMING_LINE, static_cast<double>(ms) / 1000.0, static_cast<int>(std::time(nullptr) - start),
                static_cast<int>(ms / 60000));
    return d;
}
