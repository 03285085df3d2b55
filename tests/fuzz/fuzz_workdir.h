// The fuzzers' working directory: the engine records probabilities in "prob.txt" there.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// Changes into $ORVEK_FUZZ_WORKDIR (created when missing) or into a fresh directory under
// /tmp. Corpus and artifact paths handed to the fuzzer must therefore be absolute, and so must
// the program's own path under -fork and -merge (the fuzzer starts itself again from there).
inline void enter_fuzz_workdir() {
    std::string dir;
    if (const char* env = std::getenv("ORVEK_FUZZ_WORKDIR")) {
        dir = env;
        mkdir(dir.c_str(), 0755);
    } else {
        char name[] = "/tmp/orvek-fuzz-XXXXXX";
        if (mkdtemp(name) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        dir = name;
    }
    if (chdir(dir.c_str()) != 0) {
        std::perror(dir.c_str());
        std::abort();
    }
    std::fprintf(stderr, "working directory: %s\n", dir.c_str());
}
