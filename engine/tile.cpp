// Tile layer: conversions, tile tests and hand sorts.
#include "engine/tile.h"

namespace {

// Host tile index -> tile code. The dragons are not in index order.
constexpr std::int8_t CODE_OF_INDEX[TILE_KINDS] = {
    11, 12, 13, 14, 15, 16, 17, 18, 19,  // first suit
    21, 22, 23, 24, 25, 26, 27, 28, 29,  // second suit
    31, 32, 33, 34, 35, 36, 37, 38, 39,  // third suit
    41, 42, 43, 44,                      // East, South, West, North
    47, 45, 46,                          // dragons
};

// Tile code -> host tile index, HAI_INVALID for bytes that are no tile code.
struct IndexOfCode {
    std::int8_t v[CODE_TABLE_SIZE];
    constexpr IndexOfCode() : v() {
        for (int c = 0; c < CODE_TABLE_SIZE; ++c) v[c] = HAI_INVALID;
        for (int i = 0; i < TILE_KINDS; ++i) v[CODE_OF_INDEX[i]] = static_cast<std::int8_t>(i);
    }
};
constexpr IndexOfCode INDEX_OF_CODE;

constexpr std::int8_t TERMINAL_HONOUR[13] = {11, 19, 21, 29, 31, 39, 41, 42, 43, 44, 45, 46, 47};

// Number of slots in the sort range: 13 - 3m, plus the 14th slot when it is filled.
int sort_range(const Haipai& h) {
    int n = 13 - 3 * h[HP_MELD_COUNT];
    return h[n + 1] != 0 ? n + 1 : n;
}

}  // namespace

void swap_slots(Haipai& h, int a, int b) {
    const std::int8_t t = h[a];
    h[a] = h[b];
    h[b] = t;
}

std::int32_t hai_from_host(std::int32_t index) {
    if (index < 0 || index >= TILE_KINDS) return HAI_INVALID;
    return CODE_OF_INDEX[index];
}

std::int32_t hai_to_host(std::int32_t code) {
    if (code < 0 || code >= CODE_TABLE_SIZE) return HAI_INVALID;
    return INDEX_OF_CODE.v[code];
}

bool is_green_hai(std::int8_t b) {
    if (b < 10) return true;
    switch (b) {
        case 32:
        case 33:
        case 34:
        case 36:
        case 38:
        case 45:
            return true;
        default:
            return false;
    }
}

std::int8_t get_terminal_honour_hai(std::int8_t k) {
    if (k < 1 || k > 13) return HAI_NONE;
    return TERMINAL_HONOUR[k - 1];
}

// Insertion sort: the same ascending order as a full bubble sort, with fewer moves on the
// nearly sorted runs the callers pass.
Haipai& sort_tehai(Haipai& haipai) {
    const int r = sort_range(haipai);
    for (int i = 2; i <= r; ++i) {
        const std::int8_t x = haipai[i];
        int j = i - 1;
        for (; j >= 1 && haipai[j] > x; --j) haipai[j + 1] = haipai[j];
        haipai[j + 1] = x;
    }
    return haipai;
}

Haipai& bubble_tehai_fwd(Haipai& haipai) {
    const int r = sort_range(haipai);
    for (int j = 1; j <= r - 1; ++j)
        if (haipai[j] > haipai[j + 1]) swap_slots(haipai, j, j + 1);
    return haipai;
}

Haipai& bubble_tehai_back(Haipai& haipai) {
    const int r = sort_range(haipai);
    for (int j = r; j >= 2; --j)
        if (haipai[j - 1] > haipai[j]) swap_slots(haipai, j - 1, j);
    return haipai;
}
