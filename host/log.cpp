// Game log lines and the compact tile notation they use.
#include "host/log.h"

#include <cstdarg>

#include "common/types.h"
#include "host/hand.h"

// Writes single log lines and builds the text pieces that go into them. log_line formats into a
// fixed buffer and writes the result with a line end. The other functions only return text and
// write nothing themselves. Tile text rests on one layout, nine indices per suit with the honours
// from 27 on, which group_of and digit_of turn into a letter and a digit. hand_text combines
// listed_counts and counts_text, so a hand and its calls share the same notation.
void log_line(HostLog* log, const char* format, ...) {
    if (log == nullptr || log->out == nullptr) return;
    char buf[1024];
    va_list ap;
    va_start(ap, format);
    const int n = std::vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    // A negative result means formatting failed, and the whole line is dropped, line end included.
    if (n < 0) return;
    // vsnprintf answers the length the full text would need, which can exceed the buffer. A text
    // of 2000 bytes is cut to 1023, because the last byte holds the terminator, and still gets its
    // line end.
    const std::size_t len = static_cast<std::size_t>(n) < sizeof buf ? static_cast<std::size_t>(n) : sizeof buf - 1;
    std::fwrite(buf, 1, len, log->out);
    std::fputc('\n', log->out);
}

namespace {

// Indexed by group_of, so the order must match the tile layout: 0..8 m, 9..17 p, 18..26 s, 27 and
// up z.
constexpr char SUIT_LETTER[4] = {'m', 'p', 's', 'z'};

// Tile 13 is in group 13 / 9 = 1 with digit 13 % 9 + 1 = 5, so tile_name gives "5p".
int group_of(int tile) { return tile / 9; }
int digit_of(int tile) { return tile < 27 ? tile % 9 + 1 : tile - 27 + 1; }

}  // namespace

std::string tile_name(int tile) {
    // An index out of range would read past SUIT_LETTER, so it becomes "?" and callers can pass a
    // missing tile.
    if (tile < 0 || tile >= TILE_KIND_COUNT) return "?";
    std::string s;
    s += static_cast<char>('0' + digit_of(tile));
    s += SUIT_LETTER[group_of(tile)];
    return s;
}

std::string counts_text(const int counts[TILE_KIND_COUNT]) {
    std::string s;
    for (int g = 0; g < 4; ++g) {
        bool any = false;
        // The honour group has fewer than nine kinds, so the loop also stops at TILE_KIND_COUNT.
        for (int tile = 9 * g; tile < TILE_KIND_COUNT && tile < 9 * g + 9; ++tile)
            for (int k = 0; k < counts[tile]; ++k) {
                s += static_cast<char>('0' + digit_of(tile));
                any = true;
            }
        // The letter follows the digits, and only when the group has tiles: one each of tiles 0,
        // 1, 2 and two of 27 give "123m11z".
        if (any) s += SUIT_LETTER[g];
    }
    return s;
}

std::string hand_text(const SeatHand& hand) {
    int listed[TILE_KIND_COUNT];
    // The drawn tile is left out of this text, so a caller that wants it shown has to add it.
    listed_counts(hand, listed);
    std::string s = counts_text(listed);
    for (int m = 0; m < hand.meld_count; ++m) {
        // Fresh counts for each call keep calls apart: two chis in one suit get two brackets
        // instead of merging into one run of digits.
        int c[TILE_KIND_COUNT] = {};
        add_meld_tiles(hand.meld[m], c);
        s += " [" + counts_text(c) + "]";
    }
    return s;
}

std::string round_name(int round) {
    static const char* const WIND[4] = {"East", "South", "West", "North"};
    // Round 0 is "East 1" and round ROUNDS_PER_WIND is "South 1". The % 4 keeps the index inside
    // WIND by returning to East after North.
    return std::string(WIND[(round / ROUNDS_PER_WIND) % 4]) + " " + std::to_string(round % ROUNDS_PER_WIND + 1);
}

// The answers are string literals, so they stay valid for the whole run and must not be freed.
const char* item_name(int item) {
    switch (item) {
        case ITEM_REACH:
            return "riichi";
        case ITEM_IPPATSU:
            return "ippatsu";
        case ITEM_TUMO:
            return "closed-self-draw";
        case ITEM_PINFU:
            return "pinfu";
        case ITEM_ALL_SIMPLES:
            return "all-simples";
        case ITEM_DOUBLE_SEQUENCE:
            return "double-sequence";
        case ITEM_VALUE_HONOURS:
            return "value-honours";
        case ITEM_SPECIAL_1:
            return "last-tile-draw";
        case ITEM_SPECIAL_2:
            return "last-discard";
        case ITEM_SPECIAL_3:
            return "special-3";
        case ITEM_SPECIAL_4:
            return "special-4";
        case ITEM_THREE_COLOUR_STRAIGHT:
            return "three-colour-straight";
        case ITEM_STRAIGHT:
            return "straight";
        case ITEM_OUTSIDE:
            return "outside-hand";
        case ITEM_SEVEN_PAIRS:
            return "seven-pairs";
        case ITEM_ALL_TRIPLETS:
            return "all-triplets";
        case ITEM_THREE_CONCEALED:
            return "three-concealed-triplets";
        case ITEM_THREE_KANS:
            return "three-kans";
        case ITEM_THREE_COLOUR_TRIPLETS:
            return "three-colour-triplets";
        case ITEM_TERMINALS_HONOURS:
            return "terminals-and-honours";
        case ITEM_LITTLE_DRAGONS:
            return "little-dragons";
        case ITEM_DOUBLE_REACH:
            return "double-riichi";
        case ITEM_HALF_FLUSH:
            return "half-flush";
        case ITEM_PURE_OUTSIDE:
            return "pure-outside-hand";
        case ITEM_TWO_DOUBLE_SEQUENCES:
            return "two-double-sequences";
        case ITEM_FULL_FLUSH:
            return "full-flush";
        case ITEM_THIRTEEN_ORPHANS:
            return "thirteen-orphans";
        case ITEM_FOUR_CONCEALED:
            return "four-concealed-triplets";
        case ITEM_BIG_DRAGONS:
            return "big-dragons";
        case ITEM_LITTLE_WINDS:
            return "little-winds";
        case ITEM_BIG_WINDS:
            return "big-winds";
        case ITEM_ALL_HONOURS:
            return "all-honours";
        case ITEM_ALL_GREEN:
            return "all-green";
        case ITEM_ALL_TERMINALS:
            return "all-terminals";
        case ITEM_NINE_GATES:
            return "nine-gates";
        case ITEM_FOUR_KANS:
            return "four-kans";
        case ITEM_FIRST_TURN:
            return "first-turn-win";
        case ITEM_DORA:
            return "dora";
        case ITEM_URA_DORA:
            return "ura-dora";
        // An item code without a name of its own still yields printable text, so the result is
        // never null.
        default:
            return "item";
    }
}
