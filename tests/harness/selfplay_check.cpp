// Runs `orvek-harness selfplay` for a few seconds in a fresh directory, stops it, and checks
// the records it left in "log.txt" and "res.txt" line by line.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

int failures = 0;

void fail(const std::string& what) {
    std::fprintf(stderr, "FAIL: %s\n", what.c_str());
    ++failures;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool is_code(int c) { return c >= 11 && c <= 47 && c % 10 != 0; }

// Reads a two-digit tile code at pos.
bool read_code(const std::string& s, size_t& pos, int& code) {
    if (pos + 2 > s.size() || !std::isdigit(static_cast<unsigned char>(s[pos])) ||
        !std::isdigit(static_cast<unsigned char>(s[pos + 1])))
        return false;
    code = (s[pos] - '0') * 10 + (s[pos + 1] - '0');
    pos += 2;
    return is_code(code);
}

bool read_number(const std::string& s, size_t& pos, long& value) {
    size_t start = pos;
    while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) ++pos;
    if (pos == start) return false;
    value = std::strtol(s.substr(start, pos - start).c_str(), nullptr, 10);
    return true;
}

// Digits of the hand line to tile codes: "123m,456p,789s,11123j".
bool parse_hand_line(const std::string& line, std::vector<int>& codes) {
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
    return digits.empty() && codes.size() == 14;
}

// One hand of "log.txt" after its "d%d" line; answers false when the text ends mid-hand.
bool check_hand(const std::string& log, size_t& pos, int hand_no) {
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
            if (pos >= log.size()) return false;
            if (log[pos] != '\n') fail(where + ": win record");
            ++pos;
            if (turn != draws) fail(where + ": win turn " + std::to_string(turn) + " after draws " +
                                    std::to_string(draws));
            if (points <= 0) fail(where + ": win points");
            ++copies[ura];
            break;
        }
        int drawn = 0;
        if (!read_code(log, pos, drawn)) return false;
        ++draws;
        // The first draw is part of the hand line already.
        if (!first) ++copies[drawn];
        first = false;
        if (log.compare(pos, 12, "Unknowingly,") == 0) pos += 12;
        size_t save = pos;
        int discard = 0;
        if (read_code(log, pos, discard)) {
            if (log.compare(pos, 1, ",") == 0) {
                ++pos;
                if (discard == drawn) fail(where + ": a discard of the drawn tile was logged");
            } else {
                pos = save;  // the next drawn tile
            }
        } else {
            pos = save;
        }
        if (draws > 18) {
            fail(where + ": more than 18 draws");
            return false;
        }
    }
    for (int c = 0; c < 50; ++c)
        if (copies[c] > 4) fail(where + ": more than four copies of " + std::to_string(c));
    return true;
}

void check_log(const std::string& log) {
    const std::string start = "\n=====start=====\n";
    if (log.compare(0, start.size(), start) != 0) {
        fail("log.txt does not start with the start line");
        return;
    }
    size_t pos = start.size();
    int hands = 0;
    while (pos < log.size()) {
        if (!check_hand(log, pos, hands + 1)) break;
        ++hands;
    }
    std::printf("log.txt: %d complete hands\n", hands);
}

void check_res(const std::string& res) {
    const std::string head = "\n;//ver100609,s=0,a=0.500\n";
    if (res.compare(0, head.size(), head) != 0) {
        fail("res.txt does not start with the header line");
        return;
    }
    std::istringstream in(res.substr(head.size()));
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        size_t pos = 0;
        long value = 0;
        bool ok = line.compare(0, 1, ",") == 0;
        pos = 1;
        if (ok && line.compare(1, 2, "n,") == 0) {
            pos = 3;
        } else if (ok) {
            ok = read_number(line, pos, value) && line.compare(pos, 1, ",") == 0;
            ++pos;
            size_t digits = 0;
            while (ok && pos < line.size() && std::isdigit(static_cast<unsigned char>(line[pos]))) ++pos, ++digits;
            ok = ok && digits % 2 == 0 && line.compare(pos, 1, ",") == 0;
            ++pos;
        }
        ok = ok && read_number(line, pos, value) && pos == line.size();
        if (!ok) fail("res.txt line: " + line);
    }
    std::printf("res.txt: %d result lines\n", lines);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: selfplay_check PATH-TO-orvek-harness [seconds]\n");
        return 2;
    }
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 6;
    char dir[] = "/tmp/orvek-selfplay-XXXXXX";
    if (!mkdtemp(dir)) return 2;

    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir) != 0) _exit(3);
        if (!std::freopen("console.txt", "w", stdout)) _exit(3);
        execl(argv[1], argv[1], "selfplay", static_cast<char*>(nullptr));
        _exit(4);
    }
    sleep(static_cast<unsigned>(seconds));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) fail("the driver ended by itself with status " + std::to_string(WEXITSTATUS(status)));

    const std::string base = std::string(dir) + "/";
    check_log(read_file(base + "log.txt"));
    check_res(read_file(base + "res.txt"));
    const std::string console = read_file(base + "console.txt");
    if (console.find("\n 1turn:") == std::string::npos) fail("no first-draw console line");
    std::system(("rm -rf " + std::string(dir)).c_str());
    std::printf("%s\n", failures == 0 ? "selfplay records: ok" : "selfplay records: FAILED");
    return failures == 0 ? 0 : 1;
}
