// Benchmarks registered at start-up, from the fixed keys and the loaded corpora.
#pragma once

#include <vector>

#include "bench/corpus_io.h"

// One benchmark per fixed probability key.
void register_lookup_key_benchmarks();
// eval_win on its hardest decompositions.
void register_eval_win_benchmarks();
// eval_tehai and choose_sute per corpus class of `positions` (kept alive by the caller).
void register_decision_benchmarks(const std::vector<BenchPosition>& positions);
// One MSG_OWN_TURN through the export with a scripted host.
void register_export_benchmarks();
