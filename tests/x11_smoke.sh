#!/usr/bin/env bash
# The real program on a private X server: its window appears with the program's class and a
# title bar that is blank at first and then grows the smileys in turn, closing it as a window
# manager would ends the program with status 0 and a silent stderr.
program=$1
closer=$2
source "$(dirname "$0")/x11_session.sh"

# The caption gains a piece on four ticks of five: "^", "_", "^", a blank, then nothing. The
# ticks are 501 ms apart, each at most 25 ms early (Qt's rounding of a coarse timer), the first
# no sooner after the start; so n pieces take at least n + (n - 1) / 4 ticks' time. On a loaded
# machine the window may appear late, already past the first ticks: what it shows then must be
# what that much time allows.
smileys='^_^ ^_^ ^_^ '
shortest_tick_ms=476
microseconds() { echo "${EPOCHREALTIME/./}"; }

# Reads one of the title bar's two names into shown[NAME] and checks it, and against that
# name's reading before. Qt sets the two one after the other, so one can be a tick ahead of
# the other: each is judged on its own, and both must grow.
read_name() {
    local property=$1 type=$2 line elapsed_ms text
    line=$(xprop -id "$window" "$property")
    elapsed_ms=$((($(microseconds) - started) / 1000))
    case $line in
        "$property($type) = ") text= ;;
        "$property($type) = \""*'"') text=${line#*= \"} && text=${text%\"} ;;
        *) fail "title bar: $line" ;;
    esac
    [[ $smileys == "$text"* ]] || fail "caption \"$text\" is not the smileys grown piece by piece"
    [[ $text == "${shown[$property]}"* ]] || fail "$property went from \"${shown[$property]}\" to \"$text\""
    local ticks=$((${#text} + (${#text} - 1) / 4))
    [ $((ticks * shortest_tick_ms)) -le $elapsed_ms ] \
        || fail "caption \"$text\" $elapsed_ms ms after the start: more than the ticks since"
    shown[$property]=$text
}

read_caption() {
    read_name _NET_WM_NAME UTF8_STRING
    read_name WM_NAME STRING
}

started=$(microseconds)
"$program" 2>"$work/stderr" &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --class paroskop | head -n 1)
[ -n "$window" ] || fail "no window appeared"

# As the window appears, and on until the caption has grown past the tick that adds nothing.
declare -A shown=([_NET_WM_NAME]= [WM_NAME]=)
read_caption
deadline=$((SECONDS + 60))
while [ ${#shown[_NET_WM_NAME]} -lt 6 ] || [ ${#shown[WM_NAME]} -lt 6 ]; do
    [ $SECONDS -lt $deadline ] || fail "the caption stopped growing: \"${shown[_NET_WM_NAME]}\", \"${shown[WM_NAME]}\""
    sleep 0.1
    read_caption
done
class=$(xprop -id "$window" WM_CLASS)
[ "$class" = 'WM_CLASS(STRING) = "paroskop", "org.paroskop.Paroskop"' ] || fail "window class: $class"
size=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
[ "$size" = "577x421" ] || fail "client area is $size"

"$closer" "$window"
expect_clean_exit $app
echo "1 passed, 0 failed"
