// Bench corpus lines: hex bytes for the byte records, decimal integers for the rest.
#include "bench/corpus_io.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// Turns a BenchPosition into one line of ten space-separated fields and back. format_position
// writes the fields in the order in which parse_position reads them, so a change to one needs the
// same change in the other. load_corpus feeds a file line by line to parse_position and tells
// skipped lines from malformed ones by whether the error text is empty.
constexpr char HEX_DIGITS[] = "0123456789abcdef";

void append_hex(std::string& s, const std::int8_t* bytes, int n) {
    for (int i = 0; i < n; ++i) {
        // Going through uint8_t keeps a negative byte from being sign-extended: -1 becomes 255 and
        // is written as "ff", with both indexes within 0..15.
        const unsigned v = static_cast<std::uint8_t>(bytes[i]);
        s.push_back(HEX_DIGITS[v >> 4]);
        s.push_back(HEX_DIGITS[v & 15]);
    }
}

int hex_value(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

bool read_hex(const std::string& field, std::int8_t* bytes, int n) {
    // The length must be exact, so the loop cannot index past the field or leave bytes unset on
    // success.
    if (static_cast<int>(field.size()) != 2 * n) return false;
    for (int i = 0; i < n; ++i) {
        const int hi = hex_value(field[2 * i]);
        const int lo = hex_value(field[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes[i] = static_cast<std::int8_t>(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return true;
}

bool read_int(const std::string& field, long lo, long hi, long& v) {
    if (field.empty()) return false;
    char* end = nullptr;
    // strtol stops at the first character it cannot use, so "12x" leaves end on the x and is
    // refused.
    v = std::strtol(field.c_str(), &end, 10);
    return *end == '\0' && v >= lo && v <= hi;
}

bool read_safety(const std::string& field, SafetyScore& s) {
    std::stringstream in(field);
    std::string item;
    int i = 0;
    while (std::getline(in, item, ',')) {
        long v = 0;
        if (i >= SAFETY_SIZE || !read_int(item, INT32_MIN, INT32_MAX, v)) return false;
        s[i++] = static_cast<std::int32_t>(v);
    }
    return i == SAFETY_SIZE;
}

// The concealed run (slots 1..13-3m and the filled 14th slot) holds tile codes, ascending.
bool concealed_sorted(const Haipai& h) {
    const int m = h[HP_MELD_COUNT];
    if (m < 0 || m > MELD_MAX) return false;
    // Each meld takes three slots from the concealed run: with one meld the last slot is 11 if
    // filled, otherwise the run ends at 10. The range check on m comes first because m sets the
    // index.
    const int last = h[14 - 3 * m] != 0 ? 14 - 3 * m : 13 - 3 * m;
    for (int i = 1; i <= last; ++i) {
        if (h[i] < HAI_CODE_MIN || h[i] > HAI_CODE_MAX) return false;
        if (i > 1 && h[i - 1] > h[i]) return false;
    }
    return true;
}

bool known_kind(const std::string& k) {
    return k == CORPUS_KIND_RANDOM || k == CORPUS_KIND_OWN || k == CORPUS_KIND_CLAIM;
}

}  // namespace

std::string format_position(const BenchPosition& p) {
    std::string s = p.kind;
    char head[64];
    // Four numbers of at most 11 characters, five spaces and the terminator need 50 bytes, so 64
    // is enough.
    std::snprintf(head, sizeof head, " %d %d %d %d ", p.syanten, p.turn, static_cast<int>(p.wall), p.draws);
    s += head;
    append_hex(s, p.haipai.b, HAIPAI_SIZE);
    s.push_back(' ');
    append_hex(s, p.dora.e, DORA_LIST_SIZE);
    s.push_back(' ');
    append_hex(s, p.mei.c, CODE_TABLE_SIZE);
    s.push_back(' ');
    append_hex(s, p.sute.e, SUTE_TABLE_SIZE);
    s.push_back(' ');
    for (int i = 0; i < SAFETY_SIZE; ++i) {
        if (i > 0) s.push_back(',');
        s += std::to_string(p.safety[i]);
    }
    return s;
}

bool parse_position(const std::string& line, BenchPosition& p, std::string& error) {
    error.clear();
    if (line.empty() || line[0] == '#') return false;
    std::stringstream in(line);
    std::string f[10];
    int n = 0;
    std::string extra;
    while (n < 10 && in >> f[n]) ++n;
    if (n != 10 || (in >> extra)) {
        error = "expected 10 fields";
        return false;
    }
    long syanten = 0, turn = 0, wall = 0, draws = 0;
    if (!known_kind(f[0]))
        error = "unknown kind";
    else if (!read_int(f[1], -1, 13, syanten))
        error = "bad shanten";
    else if (!read_int(f[2], -128, 127, turn))
        error = "bad turn";
    else if (!read_int(f[3], INT32_MIN, INT32_MAX, wall))
        error = "bad wall";
    else if (!read_int(f[4], -128, 127, draws))
        error = "bad draws";
    else if (!read_hex(f[5], p.haipai.b, HAIPAI_SIZE))
        error = "bad Haipai";
    else if (!concealed_sorted(p.haipai))
        error = "Haipai concealed tiles not ascending tile codes";
    else if (!read_hex(f[6], p.dora.e, DORA_LIST_SIZE))
        error = "bad DoraList";
    else if (!read_hex(f[7], p.mei.c, CODE_TABLE_SIZE))
        error = "bad MeiTable";
    else if (!read_hex(f[8], p.sute.e, SUTE_TABLE_SIZE))
        error = "bad SuteTable";
    else if (!read_safety(f[9], p.safety))
        error = "bad SafetyScore";
    // The byte records were decoded straight into p, so a refused line can leave them partly
    // overwritten; the scalar fields are stored only once every check has passed.
    if (!error.empty()) return false;
    p.kind = f[0];
    p.syanten = static_cast<int>(syanten);
    p.turn = static_cast<std::int8_t>(turn);
    p.wall = static_cast<std::int32_t>(wall);
    p.draws = static_cast<std::int8_t>(draws);
    return true;
}

bool load_corpus(const std::string& path, std::vector<BenchPosition>& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        BenchPosition p;
        std::string why;
        if (parse_position(line, p, why)) {
            // Without a slash, find_last_of gives npos and npos + 1 wraps to 0, so the whole path
            // is kept. Comment and empty lines are numbered too.
            p.origin = path.substr(path.find_last_of('/') + 1) + ":" + std::to_string(number);
            out.push_back(p);
        } else if (!why.empty()) {
            // Positions from earlier lines stay in out when a later line is refused.
            error = path + ":" + std::to_string(number) + ": " + why;
            return false;
        }
    }
    return true;
}

// parse_position admits three kinds, so whatever is not random there was recorded in a game.
bool is_game_position(const BenchPosition& p) { return p.kind != CORPUS_KIND_RANDOM; }
