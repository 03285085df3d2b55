// Code page 932 to UTF-8: iconv natively, the Windows code-page calls on Windows.
#include "host/text_cp932.h"

#include <cstdio>
#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace {

// Serves as the fallback for the whole text: one failed conversion turns every byte outside
// printable ASCII into this form, for instance 0x82 into "\x82", including those of characters
// that would have converted.
std::string escaped(const char* text, std::size_t len) {
    std::string s;
    for (std::size_t i = 0; i < len; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            s += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            s += buf;
        }
    }
    return s;
}

}  // namespace

std::string cp932_to_utf8(const char* text, std::size_t max_len) {
    if (text == nullptr) return std::string();
    std::size_t len = 0;
    while (len < max_len && text[len] != '\0') ++len;
    if (len == 0) return std::string();
#if defined(_WIN32)
    // The first call only measures. The flag makes invalid bytes fail instead of being replaced,
    // and passing len rather than -1 keeps a terminator out of the sizes.
    const int wide = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, text, static_cast<int>(len), nullptr, 0);
    if (wide <= 0) return escaped(text, len);
    std::wstring w(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, text, static_cast<int>(len), &w[0], wide);
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, w.data(), wide, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return escaped(text, len);
    std::string out(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), wide, &out[0], bytes, nullptr, nullptr);
    return out;
#else
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return escaped(text, len);
    std::string in(text, len);
    // UTF-8 can be longer than the source: a half-width katakana is one byte in and three out.
    // Four bytes for each input byte leave room for that.
    std::string out(len * 4 + 4, '\0');
    char* src = &in[0];
    std::size_t src_left = len;
    char* dst = &out[0];
    std::size_t dst_left = out.size();
    const std::size_t rc = iconv(cd, &src, &src_left, &dst, &dst_left);
    // Closed before the result is examined, so the failure path releases the descriptor too.
    iconv_close(cd);
    if (rc == static_cast<std::size_t>(-1) || src_left != 0) return escaped(text, len);
    // iconv lowered dst_left by what it wrote, so this cuts off the unused zero bytes.
    out.resize(out.size() - dst_left);
    return out;
#endif
}
