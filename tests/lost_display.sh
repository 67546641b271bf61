#!/usr/bin/env bash
# The display goes away under the running program: its own Xvfb is killed, or its own
# headless weston quits, or the X server stops taking what the program writes (through
# x11_cut.py, so that a write, not a read, is what meets the loss). The program must end
# within a second, say so in one line on standard error, and leave a non-zero status that
# is not a signal (so no core dump).
set -euo pipefail
program=$(realpath "$1")
cut=$(dirname "$(realpath "$0")")/x11_cut.py

work=$(mktemp -d)
server=
relay=
trap 'kill $server $relay 2>/dev/null || true; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
passed=0
failed=0

fail() { echo "FAIL ($case): $*"; case_failed=1; }

start_x11() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/server.log" &
    server=$!
    for _ in $(seq 400); do [ -s "$work/display" ] && break; sleep 0.05; done
    export DISPLAY=:$(cat "$work/display") QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY XDG_SESSION_TYPE
}

start_wayland() {
    local socket=paroskop-$$
    rm -f "$work/protocol.log"
    # The protocol log tells when the program's window has drawn its first frame.
    weston --backend=headless-backend.so --shell=kiosk-shell.so --socket="$socket" \
        --idle-time=0 --no-config --log="$work/protocol.log" --logger-scopes=log,proto \
        >"$work/server.log" 2>&1 &
    server=$!
    for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/$socket" ] && break; sleep 0.05; done
    # A session with no X11 at all: Qt finds Wayland by itself.
    export WAYLAND_DISPLAY=$socket XDG_SESSION_TYPE=wayland
    unset DISPLAY QT_QPA_PLATFORM
}

# The program's own display: one that passes everything to the server until told to cut.
start_relay() {
    python3 "$cut" "${DISPLAY#:}" >"$work/relay" &
    relay=$!
    for _ in $(seq 400); do [ -s "$work/relay" ] && break; sleep 0.05; done
}

stop() {
    kill "$1"
    wait "$1" 2>/dev/null || true
}

wait_for_window() {
    if [ -n "${DISPLAY:-}" ]; then
        timeout 20 xdotool search --sync --onlyvisible --class paroskop | head -n 1
    else
        for _ in $(seq 400); do
            grep -q 'wl_surface@[0-9]*\.attach' "$work/protocol.log" 2>/dev/null && return
            sleep 0.05
        done
    fi
}

# One case: start a server, the program on it, optionally act, then take the server away.
run_case() {
    case=$1
    case_failed=
    local platform=$2 action=$3
    rm -f "$work/stderr" "$work/display" "$work/relay" "$work"/core*
    "start_$platform"
    [ "$action" != cut ] || start_relay
    (
        cd "$work" && ulimit -c unlimited
        [ -z "$relay" ] || export DISPLAY=:$(cat "$work/relay")
        exec "$program"
    ) 2>"$work/stderr" &
    local app=$!
    local window
    window=$(wait_for_window)
    if [ "$action" = message ]; then
        # A click on the title of the focused window opens its modal message box, which
        # then belongs to the window, as it does under a window manager.
        xdotool windowfocus --sync "$window"
        xdotool mousemove --window "$window" 280 30 click 1
        timeout 20 xdotool search --sync --onlyvisible --name '^Пароскоп$' >/dev/null
    fi
    [ -s "$work/stderr" ] && fail "spoke before the display went: $(head -c 2000 "$work/stderr")"
    if [ "$action" = cut ]; then
        # The title changes several times a second, so a write comes at once.
        kill -USR1 "$relay"
    else
        stop "$server"
        server=
    fi
    local ended=
    for _ in $(seq 20); do
        kill -0 "$app" 2>/dev/null || { ended=1; break; }
        sleep 0.05
    done
    if [ -z "$ended" ]; then
        fail "still running a second after the display went"
        kill -9 "$app"
    fi
    local status=0
    wait "$app" || status=$?
    if [ -n "$relay" ]; then
        stop "$relay"
        relay=
        stop "$server"
        server=
    fi
    local lines
    lines=$(wc -l <"$work/stderr")
    [ "$status" -ne 0 ] || fail "status 0"
    # Past 128 a status is a signal only when it names one: Qt 6.8's Wayland backend leaves
    # with 255 (exit(-1)), and 6.4's with 1.
    if [ "$status" -gt 128 ] && kill -l $((status - 128)) >/dev/null 2>&1; then
        fail "ended by signal $(kill -l $((status - 128)))"
    fi
    [ "$lines" -eq 1 ] || fail "$lines lines on standard error: $(head -c 2000 "$work/stderr")"
    compgen -G "$work/core*" >/dev/null && fail "left a core dump"
    echo "$case: status $status, stderr: $(cat "$work/stderr")"
    if [ -n "$case_failed" ]; then failed=$((failed + 1)); else passed=$((passed + 1)); fi
}

run_case "X11, idle" x11 none
run_case "X11, message box open" x11 message
run_case "X11, a write meets the server gone" x11 cut
run_case "Wayland, idle" wayland none

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
