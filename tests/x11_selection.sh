#!/usr/bin/env bash
# X11's two clipboards in the real program's name boxes: the middle button and
# Ctrl+Shift+Insert paste the selection (the text last selected anywhere), Ctrl+V the
# clipboard. Another client holds both, as another program would.
program=$1
closer=$2
source "$(dirname "$0")/x11_session.sh"
start_window_manager

# Holds a text in the primary selection or the clipboard, until another client takes it.
hold() {
    printf %s "$2" | xsel --nodetach "--$1" --input &
    background+=($!)
    for _ in $(seq 100); do [ "$(xsel "--$1" --output)" = "$2" ] && return; sleep 0.05; done
    fail "xsel does not hold the $1 text"
}

# The focused box's text, read back through the clipboard as a user copies it.
expect_box() {
    local shown=
    xdotool key ctrl+a ctrl+c
    for _ in $(seq 100); do
        shown=$(xsel --clipboard --output) && [ "$shown" = "$1" ] && return
        sleep 0.05
    done
    fail "$2 holds \"$shown\", not \"$1\""
}

"$program" 2>"$work/stderr" &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --class paroskop | head -n 1)
[ -n "$window" ] || fail "no window appeared"
focused_on "$window"

# The focus starts on the button: empty both name boxes, and then another client's texts.
xdotool key Tab BackSpace Tab BackSpace
hold primary "Вася"
hold clipboard "Петя"

# Her box has the focus: Ctrl+Shift+Insert. His box takes the middle button where it is
# pressed, and then Ctrl+V.
xdotool key ctrl+shift+Insert
xdotool mousemove --window "$window" 128 100 click 2
xdotool key ctrl+v
expect_box "ВасяПетя" "his box"
xdotool key Tab
expect_box "Вася" "her box"

"$closer" "$window"
expect_clean_exit $app
echo "1 passed, 0 failed"
