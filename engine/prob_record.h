// The "prob.txt" record of computed completion probabilities in the working directory.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr const char* PROB_FILE_NAME = "prob.txt";
constexpr int PROB_READ_SIZE = 64;      // bytes of one line read while scanning the file
constexpr int PROB_KEY_TEXT_MAX = 128;  // room for any key text, even one with wide fields

// Writes the key text of (wall, draws, hitu2[1..9], h2[1..9]) into `out` (size `size`):
// "%3d,%d...%d,%2d", PROB_KEY_LEN characters for every key the engine builds.
void format_prob_key(char* out, std::size_t size, std::int32_t wall, std::int8_t draws, const std::int8_t* hitu2,
                     const std::int8_t* h2);

// Appends "key,value" to "prob.txt" unless a line of the file already starts with the key.
// A missing file is created; a file that exists but cannot be read through, or cannot be
// appended to, gets no record. Opens and closes the file anew on every call.
void record_prob(std::int32_t wall, std::int8_t draws, const std::int8_t* hitu2, const std::int8_t* h2, double p);
