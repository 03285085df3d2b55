#!/bin/sh
# Checks that the native module makes exactly one symbol visible: MJPInterfaceFunc.
set -u
module="$1"
symbols=$(nm -D --defined-only "$module" | awk '$2 ~ /^[TDBRVW]$/ { print $3 }')
if [ "$symbols" != "MJPInterfaceFunc" ]; then
    echo "FAILED: $module exports:"
    echo "$symbols"
    exit 1
fi
echo "$module exports only MJPInterfaceFunc"
