// Windows check of the module as a host loads it: Orvek.dll by name, the export by name, and
// the answers that need no instance.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "plugin/interface.h"

namespace {

// Loads the DLL, looks up its single entry function and compares its answers with a table, then
// checks the display name byte by byte. A failed load or lookup ends the run at once, since
// nothing can be called without it. Later failures are counted here, and the count decides the
// exit code.
int g_failures = 0;

void expect(bool ok, const char* what) {
    if (!ok) {
        std::printf("FAILED: %s\n", what);
        ++g_failures;
    }
}

}  // namespace

int main() {
    HMODULE module = LoadLibraryA("Orvek.dll");
    if (module == nullptr) {
        std::printf("FAILED: LoadLibrary(\"Orvek.dll\"), error %lu\n", GetLastError());
        return 1;
    }
    const FARPROC proc = GetProcAddress(module, "MJPInterfaceFunc");
    if (proc == nullptr) {
        std::printf("FAILED: GetProcAddress(\"MJPInterfaceFunc\")\n");
        return 1;
    }
    // ModuleEntry must match the export's real signature and calling convention, as the cast
    // checks neither.
    ModuleEntry entry = reinterpret_cast<ModuleEntry>(reinterpret_cast<void*>(proc));

    const struct {
        MjWord message;
        MjWord answer;
        const char* what;
    } cases[] = {
        {MSG_SET_HOST, 0, "MSG_SET_HOST answers 0"},
        {MSG_RESERVED_8, 0, "message 8 answers 0"},
        {MSG_GET_SIZE, 708, "MSG_GET_SIZE answers 708"},
        {MSG_RESERVED_12, 1, "message 12 answers 1"},
        {MSG_OWN_TURN, -1, "message 2 needs an instance"},
        {MSG_ACTION, -1, "message 3 needs an instance"},
        {MSG_GAME_START, -1, "message 4 needs an instance"},
        {MSG_ROUND_START, -1, "message 5 needs an instance"},
        {MSG_ROUND_END, -1, "message 6 needs an instance"},
        {MSG_GAME_END, -1, "message 7 needs an instance"},
        {MSG_RESERVED_11, -1, "message 11 answers -1"},
        {MSG_RESERVED_13, -1, "message 13 needs an instance"},
        {0, -1, "code 0 answers -1"},
        {14, -1, "code 14 answers -1"},
        {-1, -1, "code -1 answers -1"},
        {0x7FFFFFFF, -1, "a large code answers -1"},
    };
    for (const auto& c : cases) {
        // The first argument is 0 in every call, which stands for no instance, so messages that
        // need one must answer -1.
        const MjWord answer = entry(0, c.message, 0, 0);
        if (answer != c.answer)
            std::printf("code %ld answered %ld\n", static_cast<long>(c.message), static_cast<long>(answer));
        expect(answer == c.answer, c.what);
    }

    const MjWord name = entry(0, MSG_GET_NAME, 0, 0);
    expect(name != 0 && name != -1, "MSG_GET_NAME answers an address");
    // The answer is read as an address below, so 0 and -1 must be kept away from memcmp.
    if (name != 0 && name != -1) {
        const unsigned char expected[] = {0x82, 0xA8, 0x82, 0xE9, 0x82, 0xD7, 0x82, 0x4F, 0x00};
        // The size includes the final NUL, so a longer name that merely starts with these bytes
        // fails.
        expect(std::memcmp(reinterpret_cast<const void*>(name), expected, sizeof expected) == 0,
               "the display name is the Shift-JIS text and a NUL");
    }

    // Unloading comes last because entry points into the module, and the name's address may too.
    FreeLibrary(module);
    if (g_failures == 0) std::printf("Orvek.dll: all checks passed\n");
    return g_failures == 0 ? 0 : 1;
}
