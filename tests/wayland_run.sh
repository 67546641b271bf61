#!/usr/bin/env bash
# The real program under a headless weston of its own, in a session with no X11 at all (Qt
# finds Wayland by itself): from the client's protocol log, the window carries the launcher's
# id, its title is exactly the caption (blank at first, then the growing smileys), frames keep
# coming through the whole show, each once the compositor has shown the one before, and
# closing it as the compositor does ends the program cleanly.
set -euo pipefail
program=$1
closer=$2
show=$3

work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home XDG_SESSION_TYPE=wayland
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
background=()
trap 'kill "${background[@]}" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; [ -f "$work/weston.log" ] && tail -n 20 "$work/weston.log"; exit 1; }

weston --backend=headless-backend.so --socket=compositor --no-config --idle-time=0 \
    --log="$work/weston.log" &
background+=($!)
for _ in $(seq 200); do [ -S "$XDG_RUNTIME_DIR/compositor" ] && break; sleep 0.05; done
[ -S "$XDG_RUNTIME_DIR/compositor" ] || fail "weston did not start"

# There is no seat to type with: the show is driven through the accessibility bus.
dbus-daemon --session --fork --nopidfile --address="unix:dir=$work" \
    --print-address=3 --print-pid=4 3>"$work/bus" 4>"$work/bus.pid"
background+=($(cat "$work/bus.pid"))
export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus") QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# The program talks to weston through the closer, which can ask its window to close.
python3 "$closer" "$XDG_RUNTIME_DIR/program" "$XDG_RUNTIME_DIR/compositor" "$work/close" &
background+=($!)
for _ in $(seq 200); do [ -S "$XDG_RUNTIME_DIR/program" ] && break; sleep 0.05; done

# libwayland 1.23 writes its protocol log in a form of its own: the event queue's name after
# the time ("{Default Queue}"), and objects as interface#id where 1.21 writes interface@id.
# The log is kept in the older form as it is written, and every check reads it so.
older_form() {
    sed -u -E 's/^(\[[ 0-9.]+\]) \{[^}]*\}/\1/; s/\<([a-z][a-z0-9_]*)#([0-9]+)\>/\1@\2/g'
}
mkfifo "$work/stderr"
older_form <"$work/stderr" >"$work/log" &
logger=$!
background+=($logger)

# What Qt's Wayland client and Mesa keep until exit is told from ours by whole stacks.
[ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS=$ASAN_OPTIONS:fast_unwind_on_malloc=0
WAYLAND_DISPLAY=program WAYLAND_DEBUG=client "$program" 2>"$work/stderr" &
app=$!

# The caption grows by one smiley piece every half second; wait for the first four.
titles() { sed -n 's/.*-> xdg_toplevel@[0-9]*\.set_title("\(.*\)")$/\1/p' "$work/log"; }
for _ in $(seq 400); do [ "$(titles | uniq | wc -l)" -ge 5 ] && break; sleep 0.05; done
shown=$(titles | uniq | head -n 5 | tr '\n' '|')
[ "$shown" = '|^|^_|^_^|^_^ |' ] || fail "titles shown, | after each: $shown"
grep -q -- '-> xdg_toplevel@[0-9]*\.set_app_id("org.paroskop.Paroskop")$' "$work/log" \
    || fail "app id: $(grep set_app_id "$work/log")"

/usr/bin/python3 "$show" "$work/log" || fail "the show under Wayland"

toplevel=$(sed -n 's/.*-> xdg_toplevel@\([0-9]*\)\.set_title.*/\1/p' "$work/log" | head -n 1)
echo "$toplevel" >"$work/close.new" && mv "$work/close.new" "$work/close"
status=0
timeout 20 tail --pid=$app -f /dev/null || fail "the program did not end after its window closed"
wait $app || status=$?
wait $logger
grep -q "xdg_toplevel@$toplevel.close()" "$work/log" || fail "the close never reached the program"
[ $status -eq 0 ] || fail "exit status $status: $(grep -v '^\[' "$work/log" | head -c 4000)"
others=$(grep -v '^\[' "$work/log" || true)
[ -z "$others" ] || fail "standard error holds more than the protocol: $others"
echo "1 passed, 0 failed"
