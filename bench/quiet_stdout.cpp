// Standard output redirection around engine calls.
#include "bench/quiet_stdout.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

// Switches the standard output descriptor to the null device and back, flushing stdio before each
// switch so that buffered text goes where it was meant to go.
int silence_stdout() {
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int null_fd = open("/dev/null", O_WRONLY);
    if (saved < 0 || null_fd < 0) {
        if (saved >= 0) close(saved);
        if (null_fd >= 0) close(null_fd);
        return -1;
    }
    dup2(null_fd, STDOUT_FILENO);
    close(null_fd);
    return saved;
}

void restore_stdout(int saved) {
    std::fflush(stdout);
    // Nothing was redirected, so nothing is undone.
    if (saved < 0) return;
    dup2(saved, STDOUT_FILENO);
    close(saved);
}
