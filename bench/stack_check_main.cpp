// orvek-stack-check: decides every corpus position on a thread with a small stack (512 KB unless told).
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/quiet_stdout.h"
#include "bench/run_position.h"
#include "bench/small_stack.h"
#include "bench/work_dir.h"

namespace {

// The stack of a host thread that enters the module: a decision must fit in it.
constexpr long DEFAULT_STACK_KB = 512;

void usage() {
    std::fprintf(stderr,
                 "usage: orvek-stack-check [--stack-kb N] [corpus file ...]\n"
                 "  Decides every position on one thread with a stack of N KB (default %ld) and a guard\n"
                 "  region below it; an overflow faults, the position is named and the check fails.\n"
                 "  Without files, every *.txt of %s.\n",
                 DEFAULT_STACK_KB, ORVEK_CORPUS_DIR);
}

struct CheckRun {
    const std::vector<BenchPosition>* positions;
    std::size_t decided;
};

void decide_all(void* arg) {
    CheckRun& run = *static_cast<CheckRun*>(arg);
    for (const BenchPosition& p : *run.positions) {
        set_small_stack_note(("deciding " + p.origin).c_str());
        decide_position(p);
        ++run.decided;
    }
}

// Decides every position on the small stack and answers the exit status of the check.
int check_positions(const std::vector<BenchPosition>& positions, long stack_kb) {
    CheckRun run{&positions, 0};
    const int saved = silence_stdout();
    const bool started = run_on_small_stack(static_cast<std::size_t>(stack_kb) * 1024, decide_all, &run);
    restore_stdout(saved);
    if (!started) {
        std::fprintf(stderr, "no thread with a %ld KB stack could be started\n", stack_kb);
        return 1;
    }
    std::printf("%zu of %zu positions decided on a %ld KB stack\n", run.decided, positions.size(), stack_kb);
    return run.decided == positions.size() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    long stack_kb = DEFAULT_STACK_KB;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--stack-kb" && i + 1 < argc) {
            stack_kb = std::atol(argv[++i]);
            if (stack_kb < 64) {
                usage();
                return 2;
            }
        } else if (!a.empty() && a[0] == '-') {
            usage();
            return 2;
        } else {
            files.push_back(absolute_path(a));
        }
    }
    BenchRun run;
    if (!start_bench_run(files, run)) return 1;
    // The check runs in a child process, so that the working directory is removed even when a
    // decision overflows the stack and the fault ends the child.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child == 0) {
        const int status = check_positions(run.positions, stack_kb);
        std::fflush(stdout);
        _exit(status);
    }
    int status = 0;
    const bool waited = child > 0 && waitpid(child, &status, 0) == child;
    finish_bench_run(run);
    if (!waited) {
        std::fprintf(stderr, "the check could not be run in a child process\n");
        return 1;
    }
    if (WIFSIGNALED(status)) {
        std::fprintf(stderr, "orvek-stack-check: the check ended by signal %d (%s)\n", WTERMSIG(status),
                     strsignal(WTERMSIG(status)));
        return 1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
