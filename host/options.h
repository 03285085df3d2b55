// Command line of orvek-host.
#pragma once

#include <cstdint>
#include <string>

#include "host/table.h"

struct HostOptions {
    std::string module_path;
    SeatKind seat[SEATS];
    bool seats_given;
    int games;
    std::uint32_t seed;
    std::string log_path;      // empty: standard output
    std::string summary_path;  // empty: no summary
};

// Parses argv; on an error answers false with a message in `error`.
bool parse_options(int argc, char** argv, HostOptions& o, std::string& error);
extern const char* const HOST_USAGE;
