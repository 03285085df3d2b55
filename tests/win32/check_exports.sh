#!/bin/sh
# Checks Orvek.dll as a host sees it: exactly one export, the undecorated MJPInterfaceFunc;
# imports from KERNEL32 and msvcrt only (the runtime is linked in); and the export returns
# with "ret $0x10", removing its four arguments as the host expects.
set -u
objdump="$1"
dll="$2"
status=0

headers=$("$objdump" -p "$dll") || exit 1

exports=$(printf '%s\n' "$headers" | awk '/^\[Ordinal\/Name Pointer\] Table/ { f = 1; next }
                                         f && /^[ \t]*$/ { exit }
                                         f { print $NF }')
if [ "$exports" != "MJPInterfaceFunc" ]; then
    echo "FAILED: the export table holds:"
    printf '%s\n' "$exports"
    status=1
fi

imports=$(printf '%s\n' "$headers" | awk '/DLL Name:/ { print tolower($3) }' | sort -u | tr '\n' ' ')
if [ "$imports" != "kernel32.dll msvcrt.dll " ]; then
    echo "FAILED: the DLL imports from: $imports"
    status=1
fi

returns=$("$objdump" -d "$dll" | awk '/<_MJPInterfaceFunc@16>:/ { f = 1; next }
                                      f && /^[ \t]*$/ { exit }
                                      f && /\tret/ { print }')
if [ -z "$returns" ] || printf '%s\n' "$returns" | grep -qv 'ret  *\$0x10'; then
    echo "FAILED: MJPInterfaceFunc does not return with ret \$0x10:"
    printf '%s\n' "$returns"
    status=1
fi

[ "$status" -eq 0 ] && echo "$dll: one undecorated export, imports KERNEL32 and msvcrt, callee pops 16 bytes"
exit "$status"
