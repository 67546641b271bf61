#!/usr/bin/env bash
# Runs a Windows program under Wine as Windows would: DISPLAY is not in its environment, Qt's
# variables reach it, and it sees Wine's own fonts but none of Linux's.
#
# wine.sh LAUNCHER PROGRAM [ARGUMENT...]: LAUNCHER is without_display.exe. The prefix is
# $WINEPREFIX when the caller gives one (a test with an X server of its own), else one shared
# by the headless tests of the build, with Wine's null display driver.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
launcher=$1
shift

source "$here/wine_env.sh"
if [ -z "${WINEPREFIX:-}" ]; then
    export WINEPREFIX=$(dirname "$launcher")/wine-headless
    make_wine_prefix "$WINEPREFIX" null
fi
# With no console window Qt sends its messages and test logs to the debugger, which is nobody.
export QT_FORCE_STDERR_LOGGING=1
# Wine keeps Linux's QT_ variables from Windows programs and hands on WINEQT_ ones as QT_.
while IFS='=' read -r name value; do
    export "WINE$name=$value"
done < <(env | grep '^QT_' || true)
# The first program of a prefix starts Wine's own services, which keep its output open until
# the prefix shuts down: the output goes through a file, so the caller waits for the program
# alone.
output=$(mktemp)
trap 'rm -f "$output"' EXIT
status=0
wine "$launcher" "$@" >"$output" 2>&1 || status=$?
cat "$output"
exit $status
