// The "prob.txt" record: key text, scan for the key, append of a new line.
#include "engine/prob_record.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "common/types.h"

namespace {

// Scans the file from its first line for a line whose first PROB_KEY_LEN characters are the key.
// Answers 1 when found, 0 when not, -1 when the file cannot be read through.
int scan_for_key(std::FILE* f, const char* key) {
    char line[PROB_READ_SIZE];
    while (std::fgets(line, PROB_READ_SIZE, f) != nullptr) {
        line[PROB_KEY_LEN] = '\0';
        if (std::strcmp(line, key) == 0) return 1;
    }
    return std::ferror(f) != 0 ? -1 : 0;
}

void append_record(const char* key, double p) {
    std::FILE* f = std::fopen(PROB_FILE_NAME, "a");
    if (f == nullptr) return;
    std::fprintf(f, "%s,%21.19e\n", key, p);
    std::fclose(f);
}

}  // namespace

void format_prob_key(char* out, std::size_t size, std::int32_t wall, std::int8_t draws, const std::int8_t* hitu2,
                     const std::int8_t* h2) {
    std::snprintf(out, size, "%3d,%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d,%2d", static_cast<int>(wall), hitu2[1], h2[1],
                  hitu2[2], h2[2], hitu2[3], h2[3], hitu2[4], h2[4], hitu2[5], h2[5], hitu2[6], h2[6], hitu2[7], h2[7],
                  hitu2[8], h2[8], hitu2[9], h2[9], static_cast<int>(draws));
}

void record_prob(std::int32_t wall, std::int8_t draws, const std::int8_t* hitu2, const std::int8_t* h2, double p) {
    char key[PROB_KEY_TEXT_MAX];
    format_prob_key(key, sizeof key, wall, draws, hitu2, h2);
    errno = 0;
    std::FILE* f = std::fopen(PROB_FILE_NAME, "r");
    if (f == nullptr) {
        // Only a file that does not exist is created; one that exists but cannot be read
        // keeps its records untouched. Appending creates it without ever truncating.
        if (errno == ENOENT) append_record(key, p);
        return;
    }
    const int found = scan_for_key(f, key);
    std::fclose(f);
    if (found == 0) append_record(key, p);
}
