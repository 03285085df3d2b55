#!/bin/sh
# Starts (start) or stops (stop) the wine server of a build's prefix for its Windows tests.
# The server and wine's background processes inherit the output of the process that starts
# them, so they get /dev/null: a test whose output CTest reads then ends when it ends.
set -u
case "${1:-}" in
    start)
        # The server needs the prefix directory; wineboot fills it on first use.
        mkdir -p "$WINEPREFIX" || exit 1
        # A server still running in this build's prefix (say from a program run during the
        # build) holds other output: replace it.
        wineserver -k >/dev/null 2>&1 </dev/null
        wineserver -w >/dev/null 2>&1 </dev/null
        wineserver -p >/dev/null 2>&1 </dev/null || exit 1
        wineboot -i >/dev/null 2>&1 </dev/null
        ;;
    stop)
        wineserver -k >/dev/null 2>&1 </dev/null
        wineserver -w >/dev/null 2>&1 </dev/null
        exit 0
        ;;
    *)
        echo "usage: wine_server.sh start|stop" >&2
        exit 2
        ;;
esac
