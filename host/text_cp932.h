// Conversion of the module's code-page-932 text (talk lines, display name) to UTF-8.
#pragma once

#include <cstddef>
#include <string>

// Reads at most max_len bytes up to the first NUL; bytes that do not convert become "\xNN".
std::string cp932_to_utf8(const char* text, std::size_t max_len);
