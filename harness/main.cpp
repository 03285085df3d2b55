// orvek-harness: runs the engine without a host ("selfplay" or "position").
#include <cstdio>
#include <cstring>

#include "engine/engine_param.h"
#include "harness/position_test.h"
#include "harness/selfplay.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "selfplay") == 0) run_selfplay(&g_param);
    if (argc == 2 && std::strcmp(argv[1], "position") == 0) {
        run_position_test();
        return 0;
    }
    std::fprintf(stderr, "usage: orvek-harness selfplay|position\n");
    return 2;
}
