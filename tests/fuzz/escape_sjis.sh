#!/bin/sh
# escape_sjis.sh <in.cpp> <out.cpp>: the source with its text converted from UTF-8 to Shift-JIS
# (code page 932) and every non-ASCII byte written as a \x escape, so that a compiler without
# a Shift-JIS execution charset (clang) compiles the same bytes as gcc with -fexec-charset=CP932.
# A hex digit right after an escape is split off with "" so that it does not join the escape.
set -e
iconv -f UTF-8 -t CP932 "$1" |
    perl -0777 -pe 's/([\x81-\x9F\xE0-\xFC][\x40-\x7E\x80-\xFC]|[\xA1-\xDF])(?=([0-9A-Fa-f]?))/join("", map { sprintf("\\x%02X", ord) } split(m{}, $1)) . ($2 ne "" ? "\"\"" : "")/ge' \
        >"$2.tmp"
mv "$2.tmp" "$2"
