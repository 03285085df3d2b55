// Console texts of the position test. This file alone is compiled to code page 932.
#include "harness/advice_text.h"

const char ADVICE_CALL[] = "鳴き[%d]して%dを捨てましょう。\n";
const char ADVICE_DISCARD[] = "%dを捨てましょう。\n";
const char ADVICE_WIN[] = "あがりましょう。\n";
const char ADVICE_NO_ISOLATED[] = "シャンテン数が高く、孤立牌が無いようです。\n適当に%dあたり捨てましょう。\n";
const char TIMING_LINE[] = "%.3f=%d秒(%d分)だけかかりました。\n";
