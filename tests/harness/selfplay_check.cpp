// Runs `orvek-harness selfplay` for a few seconds in a fresh directory, stops it, and checks
// the records it left in "log.txt" and "res.txt" line by line.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Checks report through fail() and mostly carry on, so one run can list several faults; main turns
// a non-zero count into exit status 1.
int failures = 0;

void fail(const std::string& what) {
    std::fprintf(stderr, "FAIL: %s\n", what.c_str());
    ++failures;
}

// A file that cannot be opened reads as an empty string. For "log.txt" and "res.txt" this then
// fails the start or header check, while an empty "prob.txt" just gives 0 keys. Binary mode keeps
// the bytes as written.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The valid codes are 11..19, 21..29, 31..39 and 41..47, 34 in all; a units digit of 0 is never a
// tile.
bool is_code(int c) { return c >= 11 && c <= 47 && c % 10 != 0; }

// Reads a two-digit tile code at pos.
bool read_code(const std::string& s, size_t& pos, int& code) {
    // Without two digits at pos, pos stays where it was. With two digits that form no valid code,
    // such as "50", pos has already moved on when false is returned, so a caller that wants to try
    // another reading must save pos first.
    if (pos + 2 > s.size() || !std::isdigit(static_cast<unsigned char>(s[pos])) ||
        !std::isdigit(static_cast<unsigned char>(s[pos + 1])))
        return false;
    code = (s[pos] - '0') * 10 + (s[pos + 1] - '0');
    pos += 2;
    return is_code(code);
}

// Takes all digits up to the first other character, so it suits only fields that end in a
// separator or at the end of the text. No sign is accepted, and pos is unchanged when there is no
// digit.
bool read_number(const std::string& s, size_t& pos, long& value) {
    size_t start = pos;
    while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) ++pos;
    if (pos == start) return false;
    value = std::strtol(s.substr(start, pos - start).c_str(), nullptr, 10);
    return true;
}

// Digits of the hand line to tile codes: "123m,456p,789s,11123j".
bool parse_hand_line(const std::string& line, std::vector<int>& codes) {
    // Digits wait here until their suit letter arrives: "123m" becomes 11, 12, 13 and "11123j"
    // becomes 41, 41, 41, 42, 43.
    std::string digits;
    for (char ch : line) {
        if (std::isdigit(static_cast<unsigned char>(ch))) {
            digits += ch;
        } else if (ch == 'm' || ch == 'p' || ch == 's' || ch == 'j') {
            const int base = ch == 'm' ? 10 : ch == 'p' ? 20 : ch == 's' ? 30 : 40;
            for (char d : digits) codes.push_back(base + (d - '0'));
            digits.clear();
        } else if (ch != ',') {
            return false;
        }
    }
    // Digits left without a letter make the line invalid. The size test counts what the caller
    // already had in codes, so the vector must come in empty.
    return digits.empty() && codes.size() == 14;
}

// One hand of "log.txt" after its "d%d" line; answers false when the text ends mid-hand.
bool check_hand(const std::string& log, size_t& pos, int hand_no) {
    // False also covers text that breaks the format, not just text that ends early. On true, pos
    // stands at the start of the next hand; on false it may be anywhere in this one, and check_log
    // stops there.
    const std::string where = "hand " + std::to_string(hand_no);
    int dora = 0;
    if (log.compare(pos, 1, "d") != 0) return false;
    ++pos;
    if (!read_code(log, pos, dora) || log.compare(pos, 1, "\n") != 0) return false;
    ++pos;
    size_t eol = log.find('\n', pos);
    if (eol == std::string::npos) return false;
    std::vector<int> hand;
    if (!parse_hand_line(log.substr(pos, eol - pos), hand)) {
        fail(where + ": hand line " + log.substr(pos, eol - pos));
        return false;
    }
    pos = eol + 1;
    for (size_t i = 1; i < hand.size(); ++i)
        if (hand[i] < hand[i - 1]) fail(where + ": hand line not sorted");

    // Indexed directly by tile code, hence 50 slots for codes up to 47. The dora, the 14 tiles of
    // the hand line, the later draws and the ura of a win all come from one set of tiles, so no
    // count may pass 4 at the end.
    int copies[50] = {};
    ++copies[dora];
    for (int c : hand) ++copies[c];
    int draws = 0;
    bool first = true;
    for (;;) {
        if (pos >= log.size()) return false;
        if (log[pos] == 'n') {
            if (log.compare(pos, 2, "n\n") != 0) fail(where + ": bad end of hand");
            if (draws != 18) fail(where + ": a hand without a win draws 18 tiles, saw " + std::to_string(draws));
            pos += 2;
            break;
        }
        // A win record reads "u", ura code, "t", turn, "p", points, a comma, then a run of digits
        // up to the newline. Missing pieces count as a cut-off hand, wrong values as failures.
        if (log[pos] == 'u') {
            ++pos;
            int ura = 0;
            long turn = 0, points = 0;
            if (!read_code(log, pos, ura)) return false;
            if (log.compare(pos, 1, "t") != 0) return false;
            ++pos;
            if (!read_number(log, pos, turn) || log.compare(pos, 1, "p") != 0) return false;
            ++pos;
            if (!read_number(log, pos, points) || log.compare(pos, 1, ",") != 0) return false;
            ++pos;
            while (pos < log.size() && std::isdigit(static_cast<unsigned char>(log[pos]))) ++pos;
            // The digit run can be cut anywhere, so just the newline proves that the record is
            // complete.
            if (pos >= log.size()) return false;
            if (log[pos] != '\n') fail(where + ": win record");
            ++pos;
            // The winning tile is the last one drawn, so the logged turn has to equal the number
            // of draws read so far.
            if (turn != draws) fail(where + ": win turn " + std::to_string(turn) + " after draws " +
                                    std::to_string(draws));
            if (points <= 0) fail(where + ": win points");
            ++copies[ura];
            break;
        }
        // Anything other than "n" or "u" starts a draw: the drawn code, perhaps "Unknowingly,",
        // then perhaps a discard code with a comma.
        int drawn = 0;
        if (!read_code(log, pos, drawn)) return false;
        ++draws;
        // The first draw is part of the hand line already.
        if (!first) ++copies[drawn];
        first = false;
        if (log.compare(pos, 12, "Unknowingly,") == 0) pos += 12;
        // The next two digits may be a discard or the next drawn tile, and the comma alone tells
        // them apart. In "1523,31" the draw 15 is followed by discard 23 and then draw 31; in
        // "152331" the tiles 15, 23 and 31 are all draws.
        size_t save = pos;
        int discard = 0;
        if (read_code(log, pos, discard)) {
            if (log.compare(pos, 1, ",") == 0) {
                ++pos;
                // A discard equal to the drawn tile leaves no trace in the log, so finding one
                // here is an error.
                if (discard == drawn) fail(where + ": a discard of the drawn tile was logged");
            } else {
                pos = save;  // the next drawn tile
            }
        } else {
            // read_code may have stepped over two digits that are no tile code, so pos goes back
            // and the next pass judges them as a draw.
            pos = save;
        }
        // Stops a log whose end line is missing from being read on as one endless hand.
        if (draws > 18) {
            fail(where + ": more than 18 draws");
            return false;
        }
    }
    for (int c = 0; c < 50; ++c)
        if (copies[c] > 4) fail(where + ": more than four copies of " + std::to_string(c));
    return true;
}

// The complete hands of "log.txt", each from its "d" line to its end line.
std::vector<std::string> check_log(const std::string& log) {
    std::vector<std::string> hands;
    const std::string start = "\n=====start=====\n";
    if (log.compare(0, start.size(), start) != 0) {
        fail("log.txt does not start with the start line");
        return hands;
    }
    size_t pos = start.size();
    while (pos < log.size()) {
        // Keeps the raw text of each hand, from its dora line to its end line, for
        // check_correlation to compare with the console. An incomplete hand ends the loop without
        // a failure of its own, since the kill can land in the middle of a hand.
        const size_t begin = pos;
        if (!check_hand(log, pos, static_cast<int>(hands.size()) + 1)) break;
        hands.push_back(log.substr(begin, pos - begin));
    }
    std::printf("log.txt: %zu complete hands\n", hands.size());
    return hands;
}

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// One draw of a hand as the console shows it.
struct ConsoleDraw {
    int t = 0;
    std::vector<int> tiles;  // slots 1..14 after the sort
    int drawn = 0, dora = 0;
    // In code order 11..47, skipping the multiples of 10.
    std::vector<int> counts;  // the 34 visible counts
    bool riichi = false;      // "%drch" in this draw
    int riichi_tile = 0;
    bool unknowingly = false;
    int discard = 0;  // 0 when the hand was won at this draw
};

struct ConsoleHand {
    std::vector<ConsoleDraw> draws;
    bool won = false;
    int win_t = 0, points = 0, ura = 0;
};

std::vector<int> numbers_of(const std::string& s) {
    std::vector<int> out;
    static const std::regex number("-?[0-9]+");
    for (auto it = std::sregex_iterator(s.begin(), s.end(), number); it != std::sregex_iterator(); ++it)
        out.push_back(std::stoi(it->str()));
    return out;
}

// The complete hands of the console output (the last one may have been cut off by the stop).
std::vector<ConsoleHand> parse_console(const std::string& console) {
    // The turn number is two characters wide, padded with a space, as in " 1turn:"; stoi skips
    // that space. The pattern demands exactly 14 tile numbers, so d.tiles has 14 entries when it
    // matches.
    static const std::regex turn_line("^([ 1][0-9])turn:((?:[0-9]+,){13}[0-9]+) tumo([0-9]+),dora([0-9]+)$");
    static const std::regex counts_line(
        "^\\[((?:[0-9],){8}[0-9])\\]\\[((?:[0-9],){8}[0-9])\\]\\[((?:[0-9],){8}[0-9])\\]\\[((?:[0-9],){6}[0-9])\\]$");
    // The lazy prefix leaves the whole number to the second group: "Unknowingly,23d,..." gives
    // "Unknowingly," and 23. A greedy prefix would swallow the 2 and leave a discard of 3.
    static const std::regex timing_line("^(.*?)(-?[0-9]+)d,[0-9]+s\\([0-9]+s=[0-9]+m=[0-9]+h\\)$");
    static const std::regex riichi_line("^([0-9]+)rch$");
    static const std::regex win_line("^turn([0-9]+),([0-9]+)pt,ura([0-9]+)$");
    std::vector<ConsoleHand> hands;
    ConsoleHand hand;
    const std::vector<std::string> lines = split_lines(console);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        std::smatch m;
        if (std::regex_match(line, m, turn_line)) {
            ConsoleDraw d;
            d.t = std::stoi(m[1]);
            d.tiles = numbers_of(m[2]);
            d.drawn = std::stoi(m[3]);
            d.dora = std::stoi(m[4]);
            // Output that stops right after a turn line is taken as a cut-off hand, not as an
            // error.
            if (i + 1 >= lines.size()) break;
            std::smatch c;
            if (!std::regex_match(lines[i + 1], c, counts_line)) {
                fail("console: no visible counts after: " + line);
                break;
            }
            d.counts = numbers_of(lines[i + 1]);
            // The counts line belongs to this draw and is consumed together with it.
            ++i;
            hand.draws.push_back(d);
        } else if (std::regex_match(line, m, riichi_line)) {
            if (hand.draws.empty()) continue;
            hand.draws.back().riichi = true;
            hand.draws.back().riichi_tile = std::stoi(m[1]);
        } else if (std::regex_match(line, m, timing_line)) {
            // Riichi and timing lines apply to the latest draw, so they are ignored while the
            // current hand has none.
            if (hand.draws.empty()) continue;
            ConsoleDraw& d = hand.draws.back();
            d.discard = std::stoi(m[2]);
            d.unknowingly = m[1].str().find("Unknowingly,") != std::string::npos;
        } else if (std::regex_match(line, m, win_line)) {
            hand.won = true;
            hand.win_t = std::stoi(m[1]);
            hand.points = std::stoi(m[2]);
            hand.ura = std::stoi(m[3]);
            hands.push_back(hand);
            hand = ConsoleHand{};
        } else if (line == "not") {
            hands.push_back(hand);
            hand = ConsoleHand{};
        }
    }
    // A hand that has seen neither its win line nor "not" is dropped here.
    return hands;
}

// Removes one copy at most and keeps the order of the rest. A missing tile leaves the vector
// unchanged, which callers detect by comparing sizes.
void sorted_remove(std::vector<int>& tiles, int tile) {
    for (size_t i = 0; i < tiles.size(); ++i)
        if (tiles[i] == tile) {
            tiles.erase(tiles.begin() + static_cast<long>(i));
            return;
        }
}

// Checks the draws of one console hand and answers the "log.txt" text it implies, up to and
// without the win record or the end line.
std::string expected_log(const ConsoleHand& hand, int hand_no) {
    // Replays the hand draw by draw: the tiles kept after one discard plus the next drawn tile
    // must give the next console line. The log text is built along the way, so a draw of 15 with
    // discard 23 adds "1523," and a draw of 15 thrown away again adds just "15".
    const std::string where = "console hand " + std::to_string(hand_no);
    std::string text;
    if (hand.draws.empty()) {
        fail(where + ": no draws");
        return text;
    }
    const int dora = hand.draws[0].dora;
    int copies[50] = {};
    ++copies[dora];
    for (int c : hand.draws[0].tiles) ++copies[c];
    std::vector<int> kept;  // the 13 tiles after the last discard
    bool in_riichi = false;
    for (size_t n = 0; n < hand.draws.size(); ++n) {
        const ConsoleDraw& d = hand.draws[n];
        const std::string at = where + " draw " + std::to_string(d.t);
        if (d.t != static_cast<int>(n) + 1) fail(at + ": draws are not numbered 1, 2, ...");
        if (d.dora != dora) fail(at + ": the dora changed");
        if (d.tiles.size() != 14) fail(at + ": not 14 tiles");
        for (size_t i = 1; i < d.tiles.size(); ++i)
            if (d.tiles[i] < d.tiles[i - 1]) fail(at + ": tiles not sorted");
        // The first draw is already among the 14 tiles of its line and there is no earlier discard
        // to compare with, so it is merely looked up in the hand.
        if (n > 0) {
            ++copies[d.drawn];
            std::vector<int> expected = kept;
            expected.push_back(d.drawn);
            std::sort(expected.begin(), expected.end());
            if (expected != d.tiles) fail(at + ": tiles are not the kept 13 plus the drawn tile");
        } else {
            std::vector<int> once = d.tiles;
            sorted_remove(once, d.drawn);
            if (once.size() != 13) fail(at + ": the drawn tile is not in the hand");
        }
        // Visible: the 13 dealt tiles, the dora and every tile drawn so far.
        int seen[50] = {};
        ++seen[dora];
        for (int c : hand.draws[0].tiles) ++seen[c];
        // Starts at 1 because the first drawn tile was counted with the 14 tiles above. At index n
        // the counts therefore add up to 15 + n; on the third draw that is 17.
        for (size_t k = 1; k <= n; ++k) ++seen[hand.draws[k].drawn];
        std::vector<int> expected_counts;
        for (int c = 11; c <= 47; ++c)
            if (c % 10 != 0) expected_counts.push_back(seen[c]);
        if (d.counts != expected_counts) fail(at + ": visible counts");

        text += std::to_string(d.drawn);
        // No timing line set a discard, which is allowed just once: at the last draw of a won
        // hand.
        if (d.discard == 0) {
            if (n + 1 != hand.draws.size() || !hand.won) fail(at + ": a draw without a discard");
            break;
        }
        if (d.unknowingly) {
            text += "Unknowingly,";
            if (d.discard != d.tiles[0]) fail(at + ": the lowest tile is the discard after Unknowingly");
        }
        // Riichi can be declared once per hand, and the tile named on its line must be the one
        // discarded in that draw.
        if (d.riichi && (in_riichi || d.riichi_tile != d.discard)) fail(at + ": riichi line and discard");
        // Updated before the logging test below, so that the riichi discard itself is already left
        // out of the text.
        in_riichi = in_riichi || d.riichi;
        // Not logged: the riichi discard, every later one and a discard of the drawn tile.
        if (!in_riichi && d.discard != d.drawn) text += std::to_string(d.discard) + ",";
        kept = d.tiles;
        const size_t before = kept.size();
        sorted_remove(kept, d.discard);
        if (kept.size() + 1 != before) fail(at + ": the discard is not in the hand");
    }
    if (hand.won) {
        ++copies[hand.ura];
        // The draws are numbered from 1 without gaps, so the turn of the win equals their count.
        if (hand.win_t != static_cast<int>(hand.draws.size())) fail(where + ": the win line names another draw");
    } else if (hand.draws.size() != 18) {
        fail(where + ": a hand without a win has 18 draws");
    }
    for (int c = 0; c < 50; ++c)
        if (copies[c] > 4) fail(where + ": more than four copies of " + std::to_string(c));
    return text;
}

// Each hand complete in the console, "log.txt" and "res.txt" is told the same way by all three.
void check_correlation(const std::vector<ConsoleHand>& console, const std::vector<std::string>& log,
                       const std::vector<std::string>& res) {
    // The three outputs may stop at different hands, so just the hands present in all of them are
    // compared, paired by position. This relies on each list holding its hands in order with none
    // skipped.
    size_t n = std::min(console.size(), std::min(log.size(), res.size()));
    for (size_t i = 0; i < n; ++i) {
        const std::string where = "hand " + std::to_string(i + 1);
        const ConsoleHand& hand = console[i];
        const std::string& text = log[i];
        const std::string dora_line = "d" + std::to_string(hand.draws.empty() ? 0 : hand.draws[0].dora) + "\n";
        if (text.compare(0, dora_line.size(), dora_line) != 0) {
            fail(where + ": the dora line differs from the console");
            // With a different dora the hands are probably not the same one, and further
            // comparisons would only add noise.
            continue;
        }
        const size_t eol = text.find('\n', dora_line.size());
        std::vector<int> dealt;
        if (eol == std::string::npos || !parse_hand_line(text.substr(dora_line.size(), eol - dora_line.size()), dealt) ||
            hand.draws.empty() || dealt != hand.draws[0].tiles)
            fail(where + ": the hand line differs from the first console line");
        // What is left is the draws and the end record, to be matched against the text rebuilt
        // from the console.
        const std::string rest = text.substr(eol + 1);
        const std::string body = expected_log(hand, static_cast<int>(i) + 1);
        if (hand.won) {
            // The log gives points in hundreds while the console and "res.txt" give them in full:
            // ura 25 at turn 12 for 7700 points must read "u25t12p77,".
            const std::string win = "u" + std::to_string(hand.ura) + "t" + std::to_string(hand.win_t) + "p" +
                                    std::to_string(hand.points / 100) + ",";
            if (rest.compare(0, body.size() + win.size(), body + win) != 0)
                fail(where + ": log " + rest + " expected " + body + win + "...");
            // Clamping the offset keeps substr from throwing when the log text is shorter than
            // expected. The items still carry the closing newline.
            const std::string items = rest.substr(std::min(rest.size(), body.size() + win.size()));
            // The log items are the res items without their leading zeros.
            std::string padded;
            const std::string res_head = "," + std::to_string(hand.points) + ",";
            if (res[i].compare(0, res_head.size(), res_head) != 0) fail(where + ": res line " + res[i]);
            const size_t comma = res[i].find(',', res_head.size());
            const std::string res_items = res[i].substr(res_head.size(), comma - res_head.size());
            // The res items are two digits each, and a leading zero is dropped per item: "0112" is
            // split into "01" and "12" and becomes "112".
            for (size_t k = 0; k + 1 < res_items.size(); k += 2)
                padded += res_items[k] == '0' ? res_items.substr(k + 1, 1) : res_items.substr(k, 2);
            if (padded + "\n" != items) fail(where + ": log items " + items + " against res items " + res_items);
        } else {
            if (rest != body + "n\n") fail(where + ": log " + rest + " expected " + body + "n");
            if (res[i].compare(0, 3, ",n,") != 0) fail(where + ": res line " + res[i] + " for a hand without a win");
        }
    }
    std::printf("correlated: %zu hands\n", n);
}

// Every probability key of the run has one of the five horizons of the draws.
void check_prob_keys(const std::string& prob) {
    // Maps the number at the head of a key to the one at its end. The two always differ by 104, as
    // in 111 with 7 and 107 with 3.
    const std::map<int, int> horizons = {{111, 7}, {110, 6}, {109, 5}, {108, 4}, {107, 3}};
    std::istringstream in(prob);
    int keys = 0;
    for (std::string line; std::getline(in, line);) {
        // getline reaches the end of the stream only when the last line has no newline, which
        // marks it as incomplete.
        if (in.eof()) break;  // a line cut off by the stop
        ++keys;
        // A key is 25 characters long and a comma follows it. The length is tested first so that
        // index 25 exists.
        if (line.size() < 26 || line[25] != ',') {
            fail("prob.txt line: " + line);
            continue;
        }
        const int wall = std::atoi(line.substr(0, 3).c_str());
        const int draws = std::atoi(line.substr(23, 2).c_str());
        auto it = horizons.find(wall);
        if (it == horizons.end() || it->second != draws) fail("prob.txt horizon: " + line.substr(0, 25));
    }
    std::printf("prob.txt: %d keys\n", keys);
}

std::vector<std::string> check_res(const std::string& res) {
    std::vector<std::string> results;
    // Compared byte for byte, so a run with other values in this header fails here and yields no
    // result lines to correlate.
    const std::string head = "\n;//ver100609,s=0,a=0.500\n";
    if (res.compare(0, head.size(), head) != 0) {
        fail("res.txt does not start with the header line");
        return results;
    }
    std::istringstream in(res.substr(head.size()));
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        size_t pos = 0;
        long value = 0;
        // Two shapes are accepted: ",n," and a number for a hand without a win, or a comma,
        // points, a comma, item digits, a comma and a number for a win. After the first mismatch
        // ok stays false and pos is no longer used to read the line.
        bool ok = line.compare(0, 1, ",") == 0;
        pos = 1;
        if (ok && line.compare(1, 2, "n,") == 0) {
            pos = 3;
        } else if (ok) {
            ok = read_number(line, pos, value) && line.compare(pos, 1, ",") == 0;
            ++pos;
            size_t digits = 0;
            while (ok && pos < line.size() && std::isdigit(static_cast<unsigned char>(line[pos]))) ++pos, ++digits;
            // Items take two digits each, so an odd count means a damaged record.
            ok = ok && digits % 2 == 0 && line.compare(pos, 1, ",") == 0;
            ++pos;
        }
        ok = ok && read_number(line, pos, value) && pos == line.size();
        if (!ok) fail("res.txt line: " + line);
        // Malformed lines are kept too; leaving one out would shift every later line against its
        // hand in check_correlation.
        results.push_back(line);
    }
    std::printf("res.txt: %d result lines\n", lines);
    return results;
}

}  // namespace

// Exit status 0 means that all checks held, 1 that at least one failed, and 2 that the run could
// not be set up.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: selfplay_check PATH-TO-orvek-harness [seconds]\n");
        return 2;
    }
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 6;
    // mkdtemp writes the final name into this array, so it must be modifiable and not a pointer to
    // a literal.
    char dir[] = "/tmp/orvek-selfplay-XXXXXX";
    if (!mkdtemp(dir)) return 2;

    pid_t pid = fork();
    if (pid == 0) {
        // The records are read back from this directory, so the child must enter it before the
        // driver starts. The driver path is resolved after this step, so a relative path would be
        // looked up from the new directory; pass an absolute one.
        if (chdir(dir) != 0) _exit(3);
        // The redirection survives execl, so the driver's standard output lands in "console.txt".
        // The child leaves with _exit on errors, which skips the exit handlers and stream buffers
        // inherited from the parent.
        if (!std::freopen("console.txt", "w", stdout)) _exit(3);
        execl(argv[1], argv[1], "selfplay", static_cast<char*>(nullptr));
        _exit(4);
    }
    sleep(static_cast<unsigned>(seconds));
    // SIGKILL gives the driver no chance to flush or finish a record, which is why the log and
    // console parsers accept an unfinished last hand.
    kill(pid, SIGKILL);
    int status = 0;
    // Once the child is reaped it can write no more, so the files are read in their final state.
    waitpid(pid, &status, 0);
    // The driver is expected to run until it is killed. A normal exit means that it stopped early,
    // with 3 for a failed setup in the child and 4 for a failed execl.
    if (WIFEXITED(status)) fail("the driver ended by itself with status " + std::to_string(WEXITSTATUS(status)));

    const std::string base = std::string(dir) + "/";
    const std::vector<std::string> log = check_log(read_file(base + "log.txt"));
    const std::vector<std::string> res = check_res(read_file(base + "res.txt"));
    const std::string console = read_file(base + "console.txt");
    // The console is flushed after each hand; a driver stopped within its first hand may leave none.
    if (!log.empty() && console.find("\n 1turn:") == std::string::npos) fail("no first-draw console line");
    const std::vector<ConsoleHand> hands = parse_console(console);
    check_correlation(hands, log, res);
    check_prob_keys(read_file(base + "prob.txt"));
    // Runs after failures as well, so the stderr messages are all that remains of a bad run.
    std::system(("rm -rf " + std::string(dir)).c_str());
    std::printf("%s\n", failures == 0 ? "selfplay records: ok" : "selfplay records: FAILED");
    return failures == 0 ? 0 : 1;
}
