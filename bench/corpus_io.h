// Bench corpus: one engine position per text line, with every byte of its records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/types.h"

// Kinds of position (first field of a line).
constexpr const char* CORPUS_KIND_RANDOM = "b";     // seeded random concealed hand, own draw
constexpr const char* CORPUS_KIND_OWN = "own";      // own draw recorded in a game
constexpr const char* CORPUS_KIND_CLAIM = "claim";  // claim chance recorded in a game

// One engine call: the arguments of choose_sute plus the corpus bookkeeping.
struct BenchPosition {
    std::string kind;  // CORPUS_KIND_*
    int syanten;       // reference shanten of the concealed tiles with the 14th (-1 complete)
    std::int8_t turn;
    std::int32_t wall;
    std::int8_t draws;
    Haipai haipai;
    DoraList dora;
    MeiTable mei;
    SuteTable sute;
    SafetyScore safety;
    std::string origin;  // "file:line" once loaded; not part of the line
};

// The line of a position, without the line end.
std::string format_position(const BenchPosition& p);

// Parses one line; false (with `error` set) when it is malformed. Comment lines ('#') and
// empty lines are not positions: they answer false with an empty `error`.
bool parse_position(const std::string& line, BenchPosition& p, std::string& error);

// Every position of a corpus file, in file order; false with `error` on a malformed line
// or a file that cannot be read.
bool load_corpus(const std::string& path, std::vector<BenchPosition>& out, std::string& error);

// True for positions recorded in games (own draws and claim chances).
bool is_game_position(const BenchPosition& p);
