#!/bin/sh
# Runs a command with the stack of its main thread limited to KB kilobytes (ulimit -s), so that
# a program that needs more stack ends with SIGSEGV: small_stack.sh KB command [argument ...]
set -u
kb="$1"
shift
ulimit -s "$kb" || exit 1
exec "$@"
