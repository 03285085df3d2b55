// A private temporary working directory for the bench tools, so "prob.txt" never lands in the repo.
#pragma once

#include <string>

// Creates a fresh directory under the system's temporary directory and makes it the working
// directory; answers its path, or an empty string when it cannot be made.
std::string enter_temp_work_dir();

// Removes the files that the engine wrote there and the directory itself, and returns to
// `previous`.
void leave_temp_work_dir(const std::string& dir, const std::string& previous);

// The working directory now, as an absolute path.
std::string current_dir();

// `path` made absolute against the current working directory.
std::string absolute_path(const std::string& path);
