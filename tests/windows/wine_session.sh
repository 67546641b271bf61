# Sourced by the Windows end-to-end tests: the X11 tests' private X server and window manager,
# a Wine prefix of the test's own that draws on that server, and what the tests share.
source "$(dirname "${BASH_SOURCE[0]}")/../x11_session.sh"
# Before Wine's settings: the window manager draws the title bar with Linux's fonts.
start_window_manager
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine_env.sh"
# The X11 tests pick Qt's platform by name; a Windows program has only its own.
unset QT_QPA_PLATFORM
export WINEPREFIX=$work/prefix
# Without set -e: wineserver -k fails once Wine's server has ended by itself, and stopping
# there would leave Xvfb and openbox holding the test's output open.
trap 'set +e; wineserver -k 2>/dev/null; kill "${background[@]}" 2>/dev/null; rm -rf "$work"' EXIT
make_wine_prefix "$WINEPREFIX" x11

# Pictures of what the test saw, kept beside the test's build folder to be looked at.
shots=$PWD/screenshots
mkdir -p "$shots"
screenshot() { import -window root "$shots/$1.png"; }

# start_program EXE: starts it as Windows would (launched with no DISPLAY) and waits for its
# first visible window; $app is its process, $window that window.
start_program() {
    bash "$here/wine.sh" "$launcher" "$1" >"$work/stdout" 2>"$work/stderr" &
    app=$!
    wait_for_program_window $app
}

# wait_for_program_window [PROCESS]: $window, the program's first visible window; fails when
# PROCESS ends first.
wait_for_program_window() {
    window=
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --classname '^paroskop.exe$' 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && return
        [ -z "${1:-}" ] || kill -0 "$1" 2>/dev/null \
            || fail "the program ended at once: $(cat "$work/stdout" "$work/stderr")"
        sleep 0.1
    done
    fail "no window appeared"
}

wait_for_window() { # NAME: the id of the visible window with that exact title
    local id
    for _ in $(seq 200); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) && [ -n "$id" ] \
            && echo "$id" && return
        sleep 0.1
    done
    fail "no window named \"$1\" appeared"
}
focused_on() {
    for _ in $(seq 100); do [ "$(xdotool getwindowfocus)" = "$1" ] && return; sleep 0.05; done
    fail "window $1 never took the focus"
}
