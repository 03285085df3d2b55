// Temporary working directory of the bench tools.
#include "bench/work_dir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

std::string enter_temp_work_dir() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) return std::string();
    std::string pattern = (base / "orvek-bench-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so afterwards pattern holds the real path.
    if (!mkdtemp(pattern.data())) return std::string();
    std::filesystem::current_path(pattern, ec);
    if (ec) return std::string();
    return pattern;
}

void leave_temp_work_dir(const std::string& dir, const std::string& previous) {
    std::error_code ec;
    // Steps out before the removal, so the working directory is not deleted underneath the
    // process; a failure here does not stop the removal.
    std::filesystem::current_path(previous, ec);
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
}

std::string current_dir() {
    // With an error code, failure gives an empty string, not an exception.
    std::error_code ec;
    return std::filesystem::current_path(ec).string();
}

std::string absolute_path(const std::string& path) {
    std::error_code ec;
    return std::filesystem::absolute(path, ec).string();
}
