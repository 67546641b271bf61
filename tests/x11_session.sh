# Sourced by the X11 tests: a private X server of its own, a work folder removed at the end,
# and fail(). Optionally a window manager, for what only a managed window shows.
set -euo pipefail

work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The server must not reset when its last client leaves: a client that connects meanwhile
# (the window manager after a probe of the screen) is turned away.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
background=($!)
trap 'kill "${background[@]}" 2>/dev/null; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; exit 1; }

# Its display number comes once it listens (seconds on a loaded machine).
for _ in $(seq 400); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$(cat "$work/display")
export QT_QPA_PLATFORM=xcb

start_window_manager() {
    openbox --sm-disable --config-file "$(dirname "${BASH_SOURCE[0]}")/openbox_rc.xml" \
        >"$work/openbox.log" 2>&1 &
    background+=($!)
    # The manager is up once it has claimed the screen (seconds on a loaded machine).
    for _ in $(seq 400); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return
        sleep 0.05
    done
    fail "the window manager did not start: $(cat "$work/openbox.log")"
}

# Waits until the window has the keyboard's focus.
focused_on() {
    for _ in $(seq 100); do [ "$(xdotool getwindowfocus)" = "$1" ] && return; sleep 0.05; done
    fail "window $1 never took the focus"
}

# Waits for the program to end and checks that it ended well: status 0, nothing on stderr.
expect_clean_exit() {
    local app=$1 status=0
    timeout 20 tail --pid="$app" -f /dev/null || fail "the program did not end after its window closed"
    wait "$app" || status=$?
    [ $status -eq 0 ] || fail "exit status $status: $(head -c 4000 "$work/stderr")"
    [ ! -s "$work/stderr" ] || fail "standard error not empty: $(cat "$work/stderr")"
}
