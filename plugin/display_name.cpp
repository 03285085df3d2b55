// The display name. This file is compiled from UTF-8 into Shift-JIS (code page 932) bytes:
// "おるべ０" becomes 82 A8 82 E9 82 D7 82 4F and the NUL. Too long an initializer here
// means the text was not converted.
#include "plugin/module_values.h"

const char g_name[DISPLAY_NAME_SIZE] = "おるべ０";
