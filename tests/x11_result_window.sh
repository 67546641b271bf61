#!/usr/bin/env bash
# A whole run from the keyboard under a window manager, up to the result window: the
# questionnaire is listed in the taskbar, the result window is kept out of taskbars and pagers
# from the moment it is mapped, and closing it ends the program cleanly.
program=$1
closer=$2
source "$(dirname "$0")/x11_session.sh"
start_window_manager

states() { xprop -id "$1" _NET_WM_STATE; }

"$program" 2>"$work/stderr" &
app=$!
questionnaire=$(timeout 20 xdotool search --sync --onlyvisible --class paroskop | head -n 1)
[ -n "$questionnaire" ] || fail "no window appeared"
focused_on "$questionnaire"
case $(states "$questionnaire") in *SKIP_TASKBAR*) fail "the questionnaire is kept out of the taskbar";; esac

# The focus starts on the button: Tab to each name box, then tick the first six traits,
# and back to the button.
xdotool key Tab type Ivan
xdotool key Tab type Maria
for _ in $(seq 6); do xdotool key Tab space; done
xdotool key --delay 20 $(printf 'shift+Tab %.0s' $(seq 8))

# The first press starts the thinking show; once it is over, a press opens the result window.
result=
for _ in $(seq 100); do
    xdotool key Return
    result=$(xdotool search --onlyvisible --name 'херня xD' | head -n 1) && [ -n "$result" ] && break
    sleep 0.1
done
[ -n "$result" ] || fail "the result window never opened"

# The manager rewrites the state from what it read when it took the window, so a state that
# came only after mapping would be gone once anything changes it.
wmctrl -i -r "$result" -b add,above
for _ in $(seq 100); do states "$result" | grep -q _NET_WM_STATE_ABOVE && break; sleep 0.05; done
state=$(states "$result")
case $state in *_NET_WM_STATE_SKIP_TASKBAR*) ;; *) fail "result window in the taskbar: $state";; esac
case $state in *_NET_WM_STATE_SKIP_PAGER*) ;; *) fail "result window in the pager: $state";; esac

"$closer" "$result"
expect_clean_exit $app
echo "1 passed, 0 failed"
