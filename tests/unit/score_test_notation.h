// Compact hand notation for the scoring and win-test tables: "789s345p" and melds "c2s p5z k1m K9p".
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "common/types.h"

namespace notation {

// Digits followed by a suit letter (m, p, s = first, second, third suit; z = winds 1..4 and
// dragons 5..7, 5z the green dragon), in the order written. Spaces are skipped.
inline std::vector<int> tiles(const char* text) {
    std::vector<int> out;
    std::vector<int> digits;
    for (const char* p = text; *p != '\0'; ++p) {
        const char ch = *p;
        if (ch >= '0' && ch <= '9') {
            digits.push_back(ch - '0');
            continue;
        }
        const int base = ch == 'm' ? 10 : ch == 'p' ? 20 : ch == 's' ? 30 : ch == 'z' ? 40 : -1;
        if (base < 0) continue;
        for (int d : digits) out.push_back(base + d);
        digits.clear();
    }
    return out;
}

inline int tile(const char* text) {
    const std::vector<int> t = tiles(text);
    return t.empty() ? 0 : t[0];
}

// Melds as "c2s" (chi from 2s up), "p5z" (pon), "k1m" (open kan), "K9p" (closed kan).
inline std::vector<int> melds(const char* text) {
    std::vector<int> out;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        const int type = word[0] == 'c'   ? MELD_CHI
                         : word[0] == 'p' ? MELD_PON
                         : word[0] == 'k' ? MELD_OPEN_KAN
                                          : MELD_CLOSED_KAN;
        out.push_back(tile(word.c_str() + 1));
        out.push_back(type);
        out.push_back(0);
    }
    return out;
}

inline int meld_count(const char* text) { return static_cast<int>(melds(text).size() / 3); }

// Meld triples first, then the tiles in the order written.
inline Decomposition decomposition(const char* meld_text, const char* tile_text) {
    Decomposition d{};
    int i = 1;
    for (int b : melds(meld_text)) d[i++] = static_cast<std::int8_t>(b);
    for (int t : tiles(tile_text))
        if (i < DECOMPOSITION_SIZE) d[i++] = static_cast<std::int8_t>(t);
    return d;
}

// Dora entries "5p 9s|9p": dora tiles before the bar, ura-dora after; dora_extra follows the dora.
inline DoraList dora_list(const char* text, std::int8_t& dora_extra) {
    DoraList list{};
    const std::string s(text);
    const std::size_t bar = s.find('|');
    const std::vector<int> dora = tiles(s.substr(0, bar).c_str());
    const std::vector<int> ura = bar == std::string::npos ? std::vector<int>() : tiles(s.substr(bar + 1).c_str());
    for (std::size_t k = 0; k < dora.size() && k < DORA_MAX; ++k)
        list[DORA_FIRST + k] = static_cast<std::int8_t>(dora[k]);
    for (std::size_t k = 0; k < ura.size() && k < DORA_MAX; ++k)
        list[URA_DORA_FIRST + k] = static_cast<std::int8_t>(ura[k]);
    dora_extra = static_cast<std::int8_t>(static_cast<int>(dora.size()) - 1);
    return list;
}

inline std::string show_tile(int t) {
    if (t > 10 && t < 50 && t % 10 != 0) return std::to_string(t % 10) + "mpsz"[t / 10 - 1];
    return "[" + std::to_string(t) + "]";
}

inline std::string show_bytes(const std::int8_t* b, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        if (b[i] > 10)
            out += show_tile(b[i]);
        else
            out += "(" + std::to_string(b[i]) + ")";
    }
    return out;
}

}  // namespace notation
