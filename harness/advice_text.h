// Console texts of the position test, as Shift-JIS (code page 932) format strings.
#pragma once

extern const char ADVICE_CALL[];         // call kind, tile to discard after the call
extern const char ADVICE_DISCARD[];      // tile to discard
extern const char ADVICE_WIN[];          // declare the win
extern const char ADVICE_NO_ISOLATED[];  // the tile to discard around
extern const char TIMING_LINE[];         // clock seconds, calendar seconds, clock minutes
