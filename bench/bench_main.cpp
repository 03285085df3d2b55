// orvek-bench: the Google Benchmark suite, run in a temporary working directory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "bench/bench_registry.h"
#include "bench/quiet_stdout.h"
#include "bench/run_position.h"
#include "bench/work_dir.h"

// Loads the corpora, registers benchmarks over them, and runs the suite with the engine's standard
// output silenced. Registration comes before RunSpecifiedBenchmarks, and positions lives in main
// because the decision benchmarks keep pointers into it. The report is flushed and standard output
// restored before the work directory is left.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::vector<BenchPosition> positions;
    if (!load_corpora(list_corpus_files(ORVEK_CORPUS_DIR), positions)) return 1;
    register_lookup_key_benchmarks();
    register_eval_win_benchmarks();
    register_decision_benchmarks(positions);
    register_export_benchmarks();

    const std::string previous = current_dir();
    const std::string work = enter_temp_work_dir();
    if (work.empty()) {
        std::fprintf(stderr, "no temporary working directory for prob.txt\n");
        return 1;
    }
    // The engine's decision trace goes to the null device; the report to the real output.
    const int saved = silence_stdout();
    // Opening the saved descriptor through /proc writes to the original output although standard
    // output is now silenced; without one, the report goes to standard error.
    std::ofstream report(saved >= 0 ? "/proc/self/fd/" + std::to_string(saved) : std::string("/dev/stderr"));
    benchmark::ConsoleReporter console(benchmark::ConsoleReporter::OO_Tabular);
    console.SetOutputStream(&report);
    console.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&console);
    report.flush();
    restore_stdout(saved);
    leave_temp_work_dir(work, previous);
    benchmark::Shutdown();
    return 0;
}
