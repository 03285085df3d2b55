// orvek-host: plays seeded games of four seats (module instances or built-in bots) and writes
// the game log and, when asked, the JSON summary.
#include <cstdio>
#include <memory>
#include <string>

#include "host/log.h"
#include "host/module_seat.h"
#include "host/options.h"
#include "host/rules_game.h"
#include "host/summary.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
// Runs the program from options to exit code: it opens the log, sets up the table and its seats,
// plays the games in order and finally writes the summary if a path was given. A module is loaded
// once and shared, while each module seat gets its own instance. The table keeps pointers to
// objects local to main, so these must live until the last game is over. Exit code 2 means bad
// options, and 1 means a file or the module could not be opened.
#define HOST_ISATTY _isatty
#define HOST_FILENO _fileno
#else
#include <unistd.h>
#define HOST_ISATTY isatty
#define HOST_FILENO fileno
#endif

int main(int argc, char** argv) {
#if defined(_WIN32)
    _setmode(_fileno(stdout), _O_BINARY);  // the log is byte-identical to the native one
#endif
    HostOptions o;
    std::string error;
    if (!parse_options(argc, argv, o, error)) {
        if (!error.empty()) std::fprintf(stderr, "orvek-host: %s\n", error.c_str());
        std::fputs(HOST_USAGE, stderr);
        // A false result with an empty error is not a failure: the usage text is shown and the
        // exit code is 0.
        return error.empty() ? 0 : 2;
    }

    HostLog log{stdout};
    std::FILE* log_file = nullptr;
    if (!o.log_path.empty()) {
        // Binary mode keeps line ends as a single newline on Windows too, as for stdout above.
        log_file = std::fopen(o.log_path.c_str(), "wb");
        if (log_file == nullptr) {
            std::fprintf(stderr, "orvek-host: cannot write %s\n", o.log_path.c_str());
            return 1;
        }
        log.out = log_file;
    }

    std::unique_ptr<Table> t(new Table{});
    t->log = &log;
    ModuleLib lib{};
    CallTimes times;
    // The table stores addresses of these elements, and each element points to lib and times.
    ModuleSeat seats[SEATS];
    bool any_module = false;
    for (int s = 0; s < SEATS; ++s) {
        t->kind[s] = o.seat[s];
        any_module = any_module || o.seat[s] == SeatKind::Module;
    }
    if (any_module) {
        if (!load_module(o.module_path, lib, error)) {
            std::fprintf(stderr, "orvek-host: %s\n", error.c_str());
            return 1;
        }
        for (int s = 0; s < SEATS; ++s) {
            if (o.seat[s] != SeatKind::Module) continue;
            open_module_seat(lib, seats[s], &times);
            t->module[s] = &seats[s];
        }
    }
    log_line(&log, "orvek-host: %d game%s, seed %u", o.games, o.games == 1 ? "" : "s", static_cast<unsigned>(o.seed));
    for (int s = 0; s < SEATS; ++s) {
        if (o.seat[s] == SeatKind::Module)
            log_line(&log, "seat P%d: module \"%s\", instance of %lld bytes", s, lib.name.c_str(),
                     static_cast<long long>(lib.size));
        else
            log_line(&log, "seat P%d: bot", s);
    }

    // Progress goes to stderr, and only to a terminal, so it never mixes into a log on stdout or
    // fills a redirected file with carriage returns.
    const bool progress = o.games > 1 && HOST_ISATTY(HOST_FILENO(stderr));
    long long rounds = 0;
    for (int g = 1; g <= o.games; ++g) {
        GameOutcome out;
        // Seeds run on from the given one: seed 100 with 3 games uses 100, 101 and 102.
        play_game(*t, o.seed + static_cast<std::uint32_t>(g - 1), g, out);
        rounds += out.rounds;
        if (progress) std::fprintf(stderr, "\rgame %d/%d", g, o.games);
    }
    if (progress) std::fputc('\n', stderr);
    std::fflush(log.out);
    if (log_file != nullptr) std::fclose(log_file);

    if (!o.summary_path.empty()) {
        // The summary is opened only after the games, so a failure here still leaves a complete
        // log.
        std::FILE* f = std::fopen(o.summary_path.c_str(), "wb");
        if (f == nullptr) {
            std::fprintf(stderr, "orvek-host: cannot write %s\n", o.summary_path.c_str());
            return 1;
        }
        RunSummary s{};
        s.games = o.games;
        s.seed = o.seed;
        s.rounds = rounds;
        for (int k = 0; k < SEATS; ++k) {
            s.kind[k] = o.seat[k];
            s.stats[k] = t->stats[k];
        }
        s.module_path = o.module_path;
        s.module_name = lib.name;
        // Null tells the summary writer that no module calls were timed.
        s.times = any_module ? &times : nullptr;
        write_summary(f, s);
        std::fclose(f);
    }
    return 0;
}
