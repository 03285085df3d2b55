// One corpus position through the engine, from fresh copies of its records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/corpus_io.h"
#include "common/types.h"

// What choose_sute answered and wrote back.
struct DecisionRecord {
    std::int32_t answer;
    std::int8_t engine_byte;
    std::int8_t reach_turn;
};

// choose_sute on copies of the position's records, with the module's tuning record reset to
// its load-time values first (as a freshly loaded module holds it).
DecisionRecord decide_position(const BenchPosition& p);

// eval_tehai on copies of the position's records with a fresh CompRecord (all 0.0: the
// evaluation discovers its own reference) and the load-time tuning record.
void evaluate_position(SuteEval& out, const BenchPosition& p);

// Every corpus file of `dir` ("*.txt"), sorted by name; the README is not one.
std::vector<std::string> list_corpus_files(const std::string& dir);

// Loads every file in order; false with a message on stderr when one fails.
bool load_corpora(const std::vector<std::string>& files, std::vector<BenchPosition>& out);

// The positions of the given corpus files, or of the committed corpora when none is given; false
// with a message on stderr when there are none or one cannot be read.
bool load_positions(std::vector<std::string> files, std::vector<BenchPosition>& out);

// A bench tool's positions and the fresh temporary working directory it decides them in.
struct BenchRun {
    std::vector<BenchPosition> positions;
    std::string previous;  // the working directory to return to
    std::string work;
};

// load_positions, then enter_temp_work_dir; false with a message on stderr when either fails.
bool start_bench_run(const std::vector<std::string>& files, BenchRun& run);

// Removes the temporary directory and returns to the previous one.
void finish_bench_run(const BenchRun& run);
