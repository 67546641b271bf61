#!/usr/bin/env bash
# The real program on a private X server: its window appears with an empty title bar,
# closing it as a window manager would ends the program with status 0 and a silent stderr.
set -euo pipefail
program=$1
closer=$2

work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=:$(cat "$work/display")
export QT_QPA_PLATFORM=xcb

fail() { echo "FAIL: $*"; exit 1; }

"$program" 2>"$work/stderr" &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --class paroskop | head -n 1)
[ -n "$window" ] || fail "no window appeared"

title=$(xprop -id "$window" _NET_WM_NAME WM_NAME)
[ "$title" = $'_NET_WM_NAME(UTF8_STRING) = \nWM_NAME(STRING) = ' ] || fail "title bar not empty at start: $title"
size=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
[ "$size" = "577x421" ] || fail "client area is $size"

"$closer" "$window"
status=0
timeout 20 tail --pid=$app -f /dev/null || fail "the program did not end after its window closed"
wait $app || status=$?
[ $status -eq 0 ] || fail "exit status $status: $(head -c 4000 "$work/stderr")"
[ ! -s "$work/stderr" ] || fail "standard error not empty: $(cat "$work/stderr")"
echo "1 passed, 0 failed"
