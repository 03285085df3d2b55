// orvek-bench-signature: runs the corpora through the engine and prints one signature line.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_hash.h"
#include "bench/quiet_stdout.h"
#include "bench/run_position.h"
#include "bench/work_dir.h"

namespace {

// Runs the corpus positions through the engine and folds the results into one printed hash. main
// loads the positions, enters a temporary working directory and silences standard output, then
// hash_position adds each position to the same running state. The directory and output are
// restored before the signature is printed.
void usage() {
    std::fprintf(stderr,
                 "usage: orvek-bench-signature [--verbose] [corpus file ...]\n"
                 "  Without files, every *.txt of %s in name order.\n"
                 "  --verbose  one line per position on stderr: file order number, answer, engine_byte, reach_turn\n",
                 ORVEK_CORPUS_DIR);
}

// Adds one position to the signature: the decision, and for positions recorded in games the
// discard evaluation as well.
void hash_position(BenchHash& sig, const BenchPosition& p, long number, bool verbose) {
    const DecisionRecord d = decide_position(p);
    hash_int32(sig, d.answer);
    hash_int8(sig, d.engine_byte);
    hash_int8(sig, d.reach_turn);
    if (is_game_position(p)) {
        // Zeroed first, so a slot the evaluation does not write still hashes to the same value on
        // each run.
        SuteEval eval{};
        evaluate_position(eval, p);
        // Hashing the evaluation's numbers can reveal a change that leaves the chosen answer as it
        // was.
        for (int i = 0; i < SUTE_EVAL_SIZE; ++i) hash_double(sig, eval[i]);
    }
    // Goes to stderr, since standard output is silenced at this point.
    if (verbose)
        std::fprintf(stderr, "%ld %s %d %d %d\n", number, p.kind.c_str(), static_cast<int>(d.answer), d.engine_byte,
                     d.reach_turn);
}

}  // namespace

int main(int argc, char** argv) {
    bool verbose = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--verbose") == 0) {
            verbose = true;
        } else if (argv[i][0] == '-') {
            usage();
            return 2;
        } else {
            files.push_back(absolute_path(argv[i]));
        }
    }
    BenchRun run;
    if (!start_bench_run(files, run)) return 1;
    BenchHash sig{FNV_OFFSET_BASIS};
    long number = 0;
    const int saved = silence_stdout();  // the engine's decision trace is not part of the signature
    for (const BenchPosition& p : run.positions) hash_position(sig, p, ++number, verbose);
    restore_stdout(saved);
    finish_bench_run(run);
    std::printf("Signature: %" PRIu64 "\n", sig.h);
    return 0;
}
