#!/usr/bin/env bash
# The real program on a private X server: its window appears with an empty title bar and the
# program's class, closing it as a window manager would ends the program with status 0 and a
# silent stderr.
program=$1
closer=$2
source "$(dirname "$0")/x11_session.sh"

"$program" 2>"$work/stderr" &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --class paroskop | head -n 1)
[ -n "$window" ] || fail "no window appeared"

title=$(xprop -id "$window" _NET_WM_NAME WM_NAME)
[ "$title" = $'_NET_WM_NAME(UTF8_STRING) = \nWM_NAME(STRING) = ' ] || fail "title bar not empty at start: $title"
class=$(xprop -id "$window" WM_CLASS)
[ "$class" = 'WM_CLASS(STRING) = "paroskop", "org.paroskop.Paroskop"' ] || fail "window class: $class"
size=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
[ "$size" = "577x421" ] || fail "client area is $size"

"$closer" "$window"
expect_clean_exit $app
echo "1 passed, 0 failed"
