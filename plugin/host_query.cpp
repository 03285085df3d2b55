// The one way a handler asks the host something.
#include "plugin/host_query.h"

#include "plugin/module_values.h"

std::int32_t ask_host(PlayerState* ps, MjWord code, MjWord p1, MjWord p2) {
    if (g_host == nullptr) return 0;
    // The host answers a signed 32-bit value; on a 64-bit build only the low half counts.
    return static_cast<std::int32_t>(g_host(word_of(ps), code, p1, p2));
}
