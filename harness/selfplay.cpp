// Endless solitaire self-play of the engine on random walls, recorded in "log.txt" and "res.txt".
#include "harness/selfplay.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/choose_sute.h"
#include "engine/tile.h"
#include "harness/selfplay_parts.h"

namespace {

constexpr const char* LOG_FILE = "log.txt";
constexpr const char* RES_FILE = "res.txt";
constexpr int SEED_COUNTER_WRAP = 10000;

// Each group of writes opens its file for appending and closes it again; a file that
// cannot be opened skips the group.
void append_text(const char* name, const char* text) {
    if (std::FILE* f = std::fopen(name, "a")) {
        std::fputs(text, f);
        std::fclose(f);
    }
}

// Clock values kept from hand to hand, in milliseconds.
struct Clocks {
    long long run_start;
    long long last_discard;
    long long last_result;
};

// Tenths of a second since the last result line, as "res.txt" prints it.
double result_time(const Clocks& clocks) {
    // Milliseconds times 10 over 1000 are tenths: 12345 ms give 123.45, which the %.0f of the
    // callers prints as 123.
    return static_cast<double>((clock_ms() - clocks.last_result) * 10) / 1000.0;
}

struct Hand {
    int yama[WALL_TILES + 1];
    Haipai tehai;
    DoraList dora;
    MeiTable mei;
    SuteTable sute;
};

// Sets up one hand from a fresh wall. The wall is shuffled as identifiers and then turned into
// tile codes in place, so every later read of yama, for draws, dora and ura dora, gets a code.
// Index 0 of the wall stays unused.
void deal(Hand& hand) {
    shuffle_identifiers(hand.yama);
    for (int i = 1; i <= WALL_TILES; ++i) hand.yama[i] = code_of_identifier(hand.yama[i]);

    // Clearing the whole record also puts the reach turn at 0, the value play_hand tests before it
    // logs a discard.
    hand.tehai = Haipai{};
    for (int i = 1; i <= DEAL_TILES; ++i) hand.tehai[i] = static_cast<std::int8_t>(hand.yama[i]);
    hand.tehai[HP_FROM_WIND] = 1;
    hand.tehai[HP_OWN_WIND] = 1;
    hand.tehai[HP_ROUND_WIND] = 1;
    hand.tehai[HP_ENGINE_BYTE] = SYANTEN_UNKNOWN;
    hand.tehai[HP_DORA_EXTRA] = 0;

    hand.dora = DoraList{};
    hand.dora[DORA_FIRST] = static_cast<std::int8_t>(hand.yama[YAMA_DORA]);
    hand.sute = SuteTable{};
    hand.mei = MeiTable{};
    // Visible at the start are the dealt tiles and the dora; play_hand adds each drawn tile as it
    // comes.
    for (int i = 1; i <= DEAL_TILES; ++i) ++hand.mei[hand.yama[i]];
    ++hand.mei[hand.yama[YAMA_DORA]];
}

void score_win(Hand& hand, int t, EngineParam& param, Clocks& clocks) {
    WinResult point;
    const int ura = hand.yama[YAMA_URA_DORA];
    // This writes the ura dora into the hand's dora list and may change bytes of the hand itself.
    // That does no harm to the next hand, since play_hand returns right after and deals anew.
    score_selfplay_win(point, hand.tehai, hand.dora, t, ura, param);

    char console[64];
    char log_line[64];
    char res_text[64];
    // One size is passed for all three buffers, so they must stay equally long.
    format_win_records(t, point, ura, console, log_line, res_text, sizeof console);
    std::fputs(console, stdout);
    append_text(LOG_FILE, log_line);
    if (std::FILE* res = std::fopen(RES_FILE, "a")) {
        // res_text already ends in a comma, so the time becomes the last field of the line.
        std::fprintf(res, "%s%.0f\n", res_text, result_time(clocks));
        std::fclose(res);
    }
    clocks.last_result = clock_ms();
}

// Plays one hand: draw, sort, log, ask the engine, then discard. It ends either in score_win or,
// when the draws run out, at the bottom, and both ways write a result line and restart
// last_result.
void play_hand(EngineParam& param, Clocks& clocks) {
    Hand hand;
    deal(hand);
    Haipai& tehai = hand.tehai;
    const int dora_tile = hand.yama[YAMA_DORA];

    for (int t = 1; t <= SELFPLAY_DRAWS; ++t) {
        const int drawn = hand.yama[t + DEAL_TILES];
        tehai[14] = static_cast<std::int8_t>(drawn);
        tehai[HP_LAST_HAI] = static_cast<std::int8_t>(drawn);
        ++hand.mei[drawn];
        // The dealt tiles lie in wall order and need the full sort once. After that slots 1..13
        // stay ascending through every discard, so a single pass from the back carries the new
        // tile from slot 14 to its place.
        if (t == 1)
            sort_tehai(tehai);
        else
            bubble_tehai_back(tehai);

        std::printf("\n%2dturn:%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d tumo%d,dora%d\n", t, tehai[1], tehai[2],
                    tehai[3], tehai[4], tehai[5], tehai[6], tehai[7], tehai[8], tehai[9], tehai[10], tehai[11],
                    tehai[12], tehai[13], tehai[14], drawn, dora_tile);
        if (std::FILE* log = std::fopen(LOG_FILE, "a")) {
            if (t == 1) {
                char line[64];
                format_hand_line(tehai, line, sizeof line);
                std::fprintf(log, "d%d\n%s", dora_tile, line);
            }
            std::fprintf(log, "%d", drawn);
            std::fclose(log);
        }
        char counts[160];
        format_visible_counts(hand.mei, counts, sizeof counts);
        std::fputs(counts, stdout);

        // The horizon sets both remaining counts given to the engine: draws 1 to 10 use k = 11, so
        // wall 111 and 7 draws; draw 13 gives 109 and 5; from draw 15 on they stay at 107 and 3.
        const int k = horizon_of_draw(t);
        int d = static_cast<std::int8_t>(choose_sute(tehai, static_cast<std::int8_t>(t), hand.dora, hand.mei,
                                                     hand.sute, nullptr, 122 - k, static_cast<std::int8_t>(18 - k),
                                                     param));
        if (d == SUTE_WIN) {
            score_win(hand, t, param, clocks);
            return;
        }
        if (d == SUTE_NONE) {
            // With no tile named by the engine, slot 1 is discarded so that the hand can go on.
            d = tehai[1];
            append_text(LOG_FILE, "Unknowingly,");
            std::printf("Unknowingly,");
        }

        const long long now = clock_ms();
        // The divisions are done on integers before the cast, so the times are cut, not rounded:
        // 5999 ms print as 5s.
        std::printf("%dd,%.0fs(%.0fs=%.0fm=%.0fh)\n", d, static_cast<double>((now - clocks.last_discard) / 1000),
                    static_cast<double>((now - clocks.run_start) / 1000),
                    static_cast<double>((now - clocks.run_start) / 60000),
                    static_cast<double>((now - clocks.run_start) / 3600000));
        // A discard is logged only when it differs from the draw and no reach turn is set. Drawing
        // 25 and discarding 11 adds "2511,", while discarding the 25 again adds just "25".
        if (tehai[HP_REACH_TURN] == 0 && d != drawn) {
            if (std::FILE* log = std::fopen(LOG_FILE, "a")) {
                std::fprintf(log, "%d,", d);
                std::fclose(log);
            }
        }
        clocks.last_discard = clock_ms();

        // Discard: the first slot holding d; the gap moves to slot 14, the rest stays in order.
        int j = 1;
        while (j < 14 && tehai[j] != d) ++j;
        hand.sute[t] = static_cast<std::int8_t>(d);
        tehai[j] = 0;
        // Swapping the 0 upward keeps the other tiles in order, which the one-pass sort of the
        // next draw relies on. If d is found only in slot 14, j is 14 and nothing moves; the next
        // draw fills that slot.
        for (int s = j; s <= 13; ++s) {
            std::int8_t tmp = tehai[s];
            tehai[s] = tehai[s + 1];
            tehai[s + 1] = tmp;
        }
    }

    append_text(LOG_FILE, "n\n");
    std::printf("not\n\n");
    if (std::FILE* res = std::fopen(RES_FILE, "a")) {
        std::fprintf(res, ",n,%.0f\n", result_time(clocks));
        std::fclose(res);
    }
    clocks.last_result = clock_ms();
}

}  // namespace

void run_selfplay(EngineParam* param) {
    append_text(LOG_FILE, "\n=====start=====\n");
    if (std::FILE* res = std::fopen(RES_FILE, "a")) {
        std::fprintf(res, "\n;//ver100609,s=%d,a=%1.3f\n", static_cast<int>((*param)[EP_SYANTEN_SLACK]),
                     (*param)[EP_SQUARE_WEIGHT]);
        std::fclose(res);
    }
    const long long start = clock_ms();
    Clocks clocks = {start, start, start};
    unsigned seed_counter = 0;
    for (;;) {
        // time() counts whole seconds, so several hands can start within one. The counter keeps
        // their seeds apart: two hands begun in second 1000 with counters 0 and 1 get 1000 and
        // 1001.
        std::srand(static_cast<unsigned>(static_cast<unsigned long long>(std::time(nullptr)) + seed_counter));
        if (++seed_counter == SEED_COUNTER_WRAP) seed_counter = 0;
        play_hand(*param, clocks);
        // The loop has no exit, so the console text of a finished hand is pushed out here instead
        // of waiting in the buffer.
        std::fflush(stdout);
    }
}
