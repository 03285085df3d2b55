// Writes the seed corpora of the fuzzers: make_seeds <export-dir> [<choose_sute-dir>].
#include <cstdio>
#include <string>

#include "tests/fuzz/seed_choose_sute.h"
#include "tests/fuzz/seed_export.h"

namespace {

// Passed to both seed writers as their output callback. The directory must already exist, since
// fopen does not create it; a failure is only printed, so main still returns 0.
void write_seed(const char* dir, const std::string& name, const FuzzSeed& seed) {
    const std::string path = std::string(dir) + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // fclose is checked too, because buffered bytes may reach the disk only there and a write
    // error can surface that late.
    if (f == nullptr || std::fwrite(seed.data(), 1, seed.size(), f) != seed.size() || std::fclose(f) != 0) {
        std::perror(path.c_str());
        return;
    }
    std::printf("%-32s %6zu bytes\n", name.c_str(), seed.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_seeds <export-dir> [<choose_sute-dir>]\n");
        return 2;
    }
    write_export_seeds(argv[1], write_seed);
    if (argc > 2) write_choose_sute_seeds(argv[2], write_seed);
    return 0;
}
