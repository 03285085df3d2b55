// Command-line parsing: module path, seats, number of games, seed, log and summary files.
#include "host/options.h"

#include <cstdlib>

// Turns the arguments into a HostOptions record, starting from defaults that later options
// overwrite. The argument loop only collects values, with helpers that check the seat list and the
// numbers. The default seats and the check that a module seat has a path come after the loop, so
// the order of options does not matter. A false answer can leave the record half filled.
const char* const HOST_USAGE =
    "usage: orvek-host [--module PATH] [--seats module,module,module,module] [--games N] [--seed S]\n"
    "                  [--log FILE] [--summary FILE]\n"
    "  seats are listed from the first dealer on, each 'module' or 'bot'; with --module the\n"
    "  default is four module seats, without it four bots. Game k uses the walls of seed S+k-1.\n";

namespace {

bool parse_seats(const std::string& text, SeatKind seat[SEATS]) {
    std::size_t start = 0;
    for (int k = 0; k < SEATS; ++k) {
        const std::size_t comma = text.find(',', start);
        const bool last = k == SEATS - 1;
        // The last word must have no comma after it and the earlier ones must have one. So
        // "bot,bot,bot" fails at k = 2 and a fifth word fails at k = 3.
        if (last != (comma == std::string::npos)) return false;
        const std::string word = text.substr(start, last ? std::string::npos : comma - start);
        if (word == "module")
            seat[k] = SeatKind::Module;
        else if (word == "bot")
            seat[k] = SeatKind::Bot;
        else
            return false;
        start = comma + 1;
    }
    return true;
}

bool parse_number(const char* text, unsigned long long max, unsigned long long& out) {
    if (text == nullptr || *text == '\0') return false;
    char* end = nullptr;
    out = std::strtoull(text, &end, 10);
    // A number too large for strtoull comes back as the largest value and so fails the max test.
    // The leading minus is refused because strtoull would turn it into a large unsigned number.
    // out is written even when the answer is false.
    return *end == '\0' && text[0] != '-' && out <= max;
}

}  // namespace

bool parse_options(int argc, char** argv, HostOptions& o, std::string& error) {
    o.module_path.clear();
    o.seats_given = false;
    o.games = 1;
    o.seed = 1;
    o.log_path.clear();
    o.summary_path.clear();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        unsigned long long n = 0;
        if (arg == "--help" || arg == "-h") {
            // Help is a false answer with an empty error, and it is tested before the value check
            // so that it works as the last argument.
            error.clear();
            return false;
        } else if (value == nullptr) {
            error = "missing value after " + arg;
            return false;
        } else if (arg == "--module") {
            o.module_path = value;
        } else if (arg == "--seats") {
            if (!parse_seats(value, o.seat)) {
                error = "--seats takes four of module,bot separated by commas";
                return false;
            }
            o.seats_given = true;
        } else if (arg == "--games") {
            if (!parse_number(value, 100000000ULL, n) || n == 0) {
                error = "--games takes a positive number";
                return false;
            }
            o.games = static_cast<int>(n);
        } else if (arg == "--seed") {
            if (!parse_number(value, 0xFFFFFFFFULL, n)) {
                error = "--seed takes a number from 0 to 4294967295";
                return false;
            }
            o.seed = static_cast<std::uint32_t>(n);
        } else if (arg == "--log") {
            o.log_path = value;
        } else if (arg == "--summary") {
            o.summary_path = value;
        } else {
            error = "unknown option " + arg;
            return false;
        }
        ++i;
    }
    // Done only now because --module may stand anywhere on the line.
    if (!o.seats_given)
        for (SeatKind& k : o.seat) k = o.module_path.empty() ? SeatKind::Bot : SeatKind::Module;
    bool any_module = false;
    for (const SeatKind k : o.seat) any_module = any_module || k == SeatKind::Module;
    // Only an explicit --seats list can get here, since the default picks bots when the path is
    // empty.
    if (any_module && o.module_path.empty()) {
        error = "a module seat needs --module PATH";
        return false;
    }
    return true;
}
