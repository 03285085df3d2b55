// The module's one export.
#include "plugin/interface.h"

#include "plugin/dispatch.h"

// Passes each call from the host to answer_export_call with the module's own handlers.
MjWord ORVEK_STDCALL MJPInterfaceFunc(MjWord instance, MjWord message, MjWord p1, MjWord p2) {
    return answer_export_call(instance, message, p1, p2);
}
