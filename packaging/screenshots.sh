#!/usr/bin/env bash
# Takes the README's and the metainfo's screenshots of the real program on a private X server
# with a window manager: the questionnaire filled in, the bars filling, the result window.
# usage: packaging/screenshots.sh [PROGRAM]   (default build/paroskop; needs xvfb, openbox, xdotool,
# imagemagick and setxkbmap from x11-xkb-utils). Open the pictures and look at them before committing.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
program=$(realpath "${1:-$here/../build/paroskop}")
out=$here/screenshots

# A private X server with a window manager, as the X11 tests have it.
source "$here/../tests/x11_session.sh"
start_window_manager

# The window of the program's process that is mapped now.
window_of() {
    timeout 20 xdotool search --sync --onlyvisible --pid "$1" | tail -n 1
}

# Pixel of a window's client area, as ImageMagick names its colour.
pixel() {
    import -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- | sed -n '2s/.*#\([0-9A-F]*\).*/\1/p'
}

# The window with its title bar, as a user sees it.
shot() {
    import -frame -window "$1" -strip -define png:exclude-chunks=date,time "png24:$out/$2.png"
}

click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# Ticks the box whose square is centred at X Y, and waits until the square shows it.
tick() {
    local window=$1 x=$2 y=$3 before
    square() { import -window "$window" -crop "13x13+$((x - 6))+$((y - 6))" -depth 8 rgb:- | md5sum; }
    before=$(square)
    click "$window" "$x" "$y"
    for _ in $(seq 100); do
        [ "$(square)" != "$before" ] && return
        sleep 0.05
    done
    fail "the box at $x,$y did not tick"
}

# Replaces a name box's text; the box is centred at X Y. The keyboard has the Russian layout,
# so xdotool types the names without remapping keys (which can lose the click after).
type_name() {
    local window=$1 x=$2 y=$3 name=$4
    click "$window" "$x" "$y"
    xdotool key --window "$window" End $(printf 'BackSpace %.0s' $(seq 11))
    xdotool type --window "$window" --delay 60 "$name"
}

mkdir -p "$out"
setxkbmap -layout ru
"$program" 2>"$work/stderr" &
app=$!
background+=($app)
# A program held still takes its signal once let go on.
trap 'kill "${background[@]}" 2>/dev/null || true; kill -CONT $app 2>/dev/null || true; rm -rf "$work"' EXIT
form1=$(window_of $app)
[ -n "$form1" ] || fail "no window appeared"

# Places in the questionnaire's client area, in pixels at 96 dpi.
type_name "$form1" 128 100 "Вася"
type_name "$form1" 320 100 "Маша"
# His boxes run down from (32, 152) and hers from (216, 152), 24 px apart.
for trait in 0 6 8; do tick "$form1" 32 $((152 + 24 * trait)); done
for trait in 0 4 6 9; do tick "$form1" 216 $((152 + 24 * trait)); done
shot "$form1" questionnaire

# Bar 2 runs from x 392 to 551, y 224 to 256. The program is held still while its picture is read,
# and let run in short steps until bar 2 is about half full.
click "$form1" 472 372
for _ in $(seq 400); do
    kill -STOP $app
    start=$(pixel "$form1" 394 228) middle=$(pixel "$form1" 470 228) end=$(pixel "$form1" 549 228)
    if [ "$start" = "$middle" ] && [ "$middle" != "$end" ] && [ "$start" != "FFFFFF" ]; then
        shot "$form1" thinking
        kill -CONT $app
        break
    fi
    kill -CONT $app
    sleep 0.01
done
[ -s "$out/thinking.png" ] || fail "never caught the bars filling"

# The second press, once bar 3 (y 276) is full too.
for _ in $(seq 100); do
    [ "$(pixel "$form1" 549 276)" = "$start" ] && break
    sleep 0.1
done
sleep 0.5 # the last step shows the hint in the same tick
click "$form1" 472 372
for _ in $(seq 100); do
    form2=$(window_of $app)
    [ "$form2" != "$form1" ] && break
    sleep 0.1
done
[ "$form2" != "$form1" ] || fail "the result window did not open"
sleep 0.5
shot "$form2" result

kill $app
wait $app || true
echo "screenshots in $out"
