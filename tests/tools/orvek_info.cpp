// Module probe: loads the native module by path and shows, through its export, the display
// name (converted from Shift-JIS to UTF-8) and the instance size the host has to allocate.
#include <dlfcn.h>
#include <iconv.h>

#include <cstdio>
#include <cstring>

#include "plugin/interface.h"

namespace {

// Converts a NUL-terminated Shift-JIS text to UTF-8 into `out`; false when it cannot.
bool sjis_to_utf8(const char* sjis, char* out, std::size_t out_size) {
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    char* in = const_cast<char*>(sjis);
    std::size_t in_left = std::strlen(sjis);
    char* dst = out;
    std::size_t out_left = out_size - 1;
    const std::size_t done = iconv(cd, &in, &in_left, &dst, &out_left);
    iconv_close(cd);
    if (done == static_cast<std::size_t>(-1)) return false;
    *dst = '\0';
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvek-info <path of the module>\n");
        return 2;
    }
    void* module = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        std::fprintf(stderr, "orvek-info: cannot load %s: %s\n", argv[1], dlerror());
        return 1;
    }
    void* symbol = dlsym(module, "MJPInterfaceFunc");
    if (symbol == nullptr) {
        std::fprintf(stderr, "orvek-info: %s has no MJPInterfaceFunc\n", argv[1]);
        return 1;
    }
    ModuleEntry entry = reinterpret_cast<ModuleEntry>(symbol);

    const MjWord name = entry(0, MSG_GET_NAME, 0, 0);
    const MjWord size = entry(0, MSG_GET_SIZE, 0, 0);
    char utf8[64];
    if (name == 0 || name == -1 || !sjis_to_utf8(reinterpret_cast<const char*>(name), utf8, sizeof utf8)) {
        std::fprintf(stderr, "orvek-info: the module answered no readable display name\n");
        return 1;
    }
    std::printf("module: %s\n", argv[1]);
    std::printf("display name: %s\n", utf8);
    std::printf("instance size: %ld\n", static_cast<long>(size));
    dlclose(module);
    return 0;
}
