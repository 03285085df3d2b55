// Seeds of the export fuzzer.
#pragma once

#include <string>

#include "tests/fuzz/fuzz_bytes.h"

// Where a finished seed goes: the directory, a file name and the bytes.
using SeedSink = void (*)(const char* dir, const std::string& name, const FuzzSeed& seed);

// Scripted games of one to four instances against scripted players, then the sequences of
// write_disorder_seeds.
void write_export_seeds(const char* dir, SeedSink sink);
// Messages out of the documented order, every code with and without an instance, parameters
// and host answers outside their limits.
void write_disorder_seeds(const char* dir, SeedSink sink);
