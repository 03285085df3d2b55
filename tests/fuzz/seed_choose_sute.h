// Seeds of the engine-entry fuzzer.
#pragma once

#include "tests/fuzz/seed_export.h"

// Hands for the paths of choose_sute, each horizon once, and plain pseudo-random inputs.
void write_choose_sute_seeds(const char* dir, SeedSink sink);
