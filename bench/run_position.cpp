// Runs corpus positions through choose_sute and eval_tehai.
#include "bench/run_position.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "bench/work_dir.h"
#include "engine/choose_sute.h"
#include "engine/engine_param.h"
#include "engine/eval_tehai.h"

// The engine takes the hand, discard table and tuning record by mutable reference, so it works on
// copies and the caller can evaluate the same position again.
DecisionRecord decide_position(const BenchPosition& p) {
    Haipai haipai = p.haipai;
    DoraList dora = p.dora;
    MeiTable mei = p.mei;
    SuteTable sute = p.sute;
    SafetyScore safety = p.safety;
    // Without this reset, changes left by one decision could carry into the next and make answers
    // depend on corpus order.
    g_param = ENGINE_PARAM_DEFAULT;
    DecisionRecord r;
    r.answer = choose_sute(haipai, p.turn, dora, mei, sute, &safety, p.wall, p.draws, g_param);
    // Read from the local copy after the call; p.haipai still holds the recorded input.
    r.engine_byte = haipai[HP_ENGINE_BYTE];
    r.reach_turn = haipai[HP_REACH_TURN];
    return r;
}

void evaluate_position(SuteEval& out, const BenchPosition& p) {
    const Haipai haipai = p.haipai;
    const DoraList dora = p.dora;
    const MeiTable mei = p.mei;
    const SuteTable sute = p.sute;
    const SafetyScore safety = p.safety;
    EngineParam param = ENGINE_PARAM_DEFAULT;
    CompRecord comp{};
    eval_tehai(out, haipai, dora, mei, sute, &safety, p.wall, p.draws, param, comp);
}

std::vector<std::string> list_corpus_files(const std::string& dir) {
    std::vector<std::string> files;
    // With ec, a directory that cannot be opened gives an empty list rather than an exception.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".txt") files.push_back(e.path().string());
    // Directory iteration order is unspecified, and the signature hash depends on the order of
    // positions.
    std::sort(files.begin(), files.end());
    return files;
}

bool load_corpora(const std::vector<std::string>& files, std::vector<BenchPosition>& out) {
    for (const std::string& f : files) {
        std::string error;
        if (!load_corpus(f, out, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return false;
        }
    }
    return true;
}

bool load_positions(std::vector<std::string> files, std::vector<BenchPosition>& out) {
    if (files.empty()) files = list_corpus_files(ORVEK_CORPUS_DIR);
    // The empty check is needed because load_corpora answers true for an empty list.
    if (files.empty() || !load_corpora(files, out)) {
        std::fprintf(stderr, "no corpus could be read\n");
        return false;
    }
    return true;
}

bool start_bench_run(const std::vector<std::string>& files, BenchRun& run) {
    // Loading precedes the directory change, so relative corpus paths still resolve from the
    // caller's directory.
    if (!load_positions(files, run.positions)) return false;
    // Must be taken before enter_temp_work_dir changes it.
    run.previous = current_dir();
    run.work = enter_temp_work_dir();
    if (run.work.empty()) {
        std::fprintf(stderr, "no temporary working directory for prob.txt\n");
        return false;
    }
    return true;
}

void finish_bench_run(const BenchRun& run) { leave_temp_work_dir(run.work, run.previous); }
