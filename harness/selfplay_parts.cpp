// Pieces of the self-play driver: wall, horizon, points and the text of its records.
#include "harness/selfplay_parts.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/eval_win.h"

namespace {

// Appends text at `used`, always leaving the buffer NUL-terminated.
void append_text(char* out, std::size_t size, std::size_t& used, const char* text) {
    while (*text != '\0' && used + 1 < size) out[used++] = *text++;
    // The loop stops one byte short of size, which leaves room for this terminator; text that does
    // not fit is cut silently. `used` must be below size on entry.
    out[used] = '\0';
}

void append(char* out, std::size_t size, std::size_t& used, const char* format, int value) {
    char number[16];
    std::snprintf(number, sizeof number, format, value);
    append_text(out, size, used, number);
}

const char* group_letter(int code) {
    switch (code / 10) {
        case 1: return "m";
        case 2: return "p";
        case 3: return "s";
        default: return "j";
    }
}

}  // namespace

// Four consecutive identifiers share a tile kind. The steps skip the unused codes 20, 30 and 40,
// and their order matters because each test sees the code already shifted: 36 gives 19, 37 gives
// 20 and then 21, and 136 gives 44, then 45, 46 and 47.
std::int8_t code_of_identifier(int identifier) {
    int c = (identifier - 1) / 4 + 11;
    if (c > 19) ++c;
    if (c > 29) ++c;
    if (c > 39) ++c;
    return static_cast<std::int8_t>(c);
}

void shuffle_identifiers(int yama[WALL_TILES + 1]) {
    int rank[WALL_TILES + 1];
    // At step i there are WALL_TILES + 1 - i identifiers left, and the rank is drawn from exactly
    // that range, so the search below finds one each time and the wall is a permutation. Ranks 3
    // and 3 pick identifier 3, then 4. The numbers come from std::rand, so the caller's seed fixes
    // the wall.
    for (int i = 1; i <= WALL_TILES; ++i) rank[i] = std::rand() % (WALL_TILES + 1 - i) + 1;
    bool taken[WALL_TILES + 1] = {};
    for (int i = 1; i <= WALL_TILES; ++i) {
        // The rank[i]-th smallest identifier not yet taken.
        int seen = 0;
        for (int d = 1; d <= WALL_TILES; ++d) {
            if (taken[d]) continue;
            if (++seen == rank[i]) {
                yama[i] = d;
                taken[d] = true;
                break;
            }
        }
    }
}

// Clamps the draw number to 11..15.
int horizon_of_draw(int draw) {
    if (draw < 11) return 11;
    if (draw > 15) return 15;
    return draw;
}

int selfplay_points(std::int32_t point_a) {
    // Brings a to a multiple of 100, then takes it three times. For point_a = 2000, a is 2666 and
    // r is 56, so 2666 - 56 + 90 = 2700 and the result is 8100. Every a from 2610 to 2709 gives
    // 2700; a = 0 has r = -10 and ends at 300.
    const int a = (4 * point_a) / 3;
    const int r = (a - 10) % 100;  // the remainder takes the sign of a - 10
    return 3 * (a - r + 90);
}

// Expects a sorted hand with slot 14 filled, so that each suit forms one run closed by its letter.
// 11 12 21 21 22 23 23 24 25 32 33 45 45 45 becomes "12m,1123345p,23s,555j".
void format_hand_line(const Haipai& tehai, char* out, std::size_t size) {
    std::size_t used = 0;
    out[0] = '\0';
    for (int i = 1; i <= 13; ++i) {
        append(out, size, used, "%d", tehai[i] % 10);
        if (tehai[i + 1] / 10 != tehai[i] / 10 && tehai[i] < WIND_CODE_BASE) {
            append_text(out, size, used, group_letter(tehai[i]));
            append_text(out, size, used, ",");
        }
    }
    append(out, size, used, "%d", tehai[14] % 10);
    append_text(out, size, used, group_letter(tehai[14]));
    append_text(out, size, used, "\n");
}

void format_visible_counts(const MeiTable& mei, char* out, std::size_t size) {
    std::size_t used = 0;
    out[0] = '\0';
    append_text(out, size, used, "[");
    for (int c = 11; c <= 47; ++c) {
        // Multiples of ten are no tile codes, so 34 counts are printed, in four brackets.
        if (c % 10 == 0) continue;
        append(out, size, used, "%d", mei[c]);
        if (c == 19 || c == 29 || c == 39)
            append_text(out, size, used, "][");
        else if (c != 47)
            append_text(out, size, used, ",");
    }
    append_text(out, size, used, "]\n");
}

void format_res_items(const WinResult& point, char* out, std::size_t size) {
    std::size_t used = 0;
    out[0] = '\0';
    for (int k = WR_ITEMS; k <= 19; ++k) {
        if (point[k] <= 0) continue;
        // Padding to two digits keeps the joined items separable: 1 and 12 give "0112", where
        // format_log_items writes "112".
        if (point[k] < 10) append_text(out, size, used, "0");
        append(out, size, used, "%d", point[k]);
    }
}

void format_log_items(const WinResult& point, char* out, std::size_t size) {
    std::size_t used = 0;
    out[0] = '\0';
    for (int k = WR_ITEMS; k <= 19; ++k)
        if (point[k] > 0) append(out, size, used, "%d", point[k]);
}

void score_selfplay_win(WinResult& point, Haipai& tehai, DoraList& dora, int t, int ura, EngineParam& param) {
    point = WinResult{};
    // The ura dora enters the list only now, when the hand is won, so the engine's choices during
    // the hand never see it.
    dora[URA_DORA_FIRST] = static_cast<std::int8_t>(ura);
    // A reach turn equal to the previous draw is passed to eval_win with its sign turned: at t = 8
    // a stored 7 becomes -7. At t = 1 an unset 0 would also equal t - 1, hence the second test.
    if (tehai[HP_REACH_TURN] == t - 1 && t > 1)
        tehai[HP_REACH_TURN] = static_cast<std::int8_t>(-tehai[HP_REACH_TURN]);
    if (t == 1) tehai[HP_SPECIAL_WIN] = SPECIAL_FIRST_TURN;

    param[EP_SCORE_MODE] = SCORE_MODE_ACTUAL;
    eval_win(point, tehai, dora, param);
    // param is the record the engine keeps using for the following hands, so the mode must not
    // stay at the actual one. It is set to the default, not to whatever it held before.
    param[EP_SCORE_MODE] = SCORE_MODE_DEFAULT;
}

void format_win_records(int t, const WinResult& point, int ura, char* console, char* log, char* res,
                        std::size_t size) {
    const int v = selfplay_points(point[WR_POINT_A]);
    char res_items[64];
    char log_items[64];
    format_res_items(point, res_items, sizeof res_items);
    format_log_items(point, log_items, sizeof log_items);
    std::snprintf(console, size, "turn%d,%dpt,ura%d\n\n", t, v, ura);
    // The points are a multiple of 300, so dividing by 100 loses nothing: 8100 is logged as p81.
    std::snprintf(log, size, "u%dt%dp%d,%s\n", ura, t, v / 100, log_items);
    std::snprintf(res, size, ",%d,%s,", v, res_items);
}

// Multiplying before dividing keeps the fractions of a second; the other way round everything
// would fall to whole seconds.
long long clock_ms() { return static_cast<long long>(std::clock()) * 1000 / CLOCKS_PER_SEC; }
