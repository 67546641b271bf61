#!/usr/bin/env bash
# paroskop.exe under Wine on a private X server with a window manager, started with no DISPLAY
# in its Windows environment: its window at the design's size with a fixed frame, the caption's
# smileys in the title bar, the names message box, a whole run from the keyboard to the result
# window, which is left alone and off the taskbar, and status 0 once it is closed.
program=$1
launcher=$2
source "$(dirname "$0")/wine_session.sh"

# The program's first window is the questionnaire.
start_program "$program"
questionnaire=$window
focused_on "$questionnaire"

size=$(xdotool getwindowgeometry "$questionnaire" | sed -n 's/.*Geometry: //p')
[ "$size" = "577x421" ] || fail "client area is $size"
actions=$(xprop -id "$questionnaire" _NET_WM_ALLOWED_ACTIONS)
case $actions in *RESIZE*|*MAXIMIZE*) fail "the frame may be resized or maximized: $actions";; esac
case $(xprop -id "$questionnaire" _NET_WM_STATE) in
    *SKIP_TASKBAR*) fail "the questionnaire is kept out of the taskbar";; esac

# The caption grows smileys, in the title bar itself.
for _ in $(seq 100); do
    xprop -id "$questionnaire" _NET_WM_NAME | grep -qF '^_^' && break
    sleep 0.1
done
title=$(xprop -id "$questionnaire" _NET_WM_NAME)
case $title in *'^_^'*) ;; *) fail "no smileys in the title bar: $title";; esac
# The caption alone: nothing of the program's name or path is added to it.
[[ $title =~ ^'_NET_WM_NAME(UTF8_STRING) = "'[\ ^_]*'"'$ ]] || fail "title bar: $title"
screenshot questionnaire

# The focus starts on the button: with no names typed, it asks for them.
xdotool key Return
box=$(wait_for_window 'Пароскоп')
focused_on "$box"
screenshot names_message
xdotool key Return
for _ in $(seq 100); do xdotool search --onlyvisible --name '^Пароскоп$' >/dev/null || break; sleep 0.1; done
focused_on "$questionnaire"
# Wine gives the focus back to the button a moment after the window manager's focus.
sleep 0.5

# Tab to each name box, tick the first six traits, back to the button.
xdotool key Tab
sleep 0.3
# Lower case: under Wine the first shifted key after the message box is lost.
xdotool type ivan
xdotool key Tab
sleep 0.3
xdotool type Maria
screenshot names
for _ in $(seq 6); do xdotool key Tab space; done
xdotool key --delay 20 $(printf 'shift+Tab %.0s' $(seq 8))
# The first press starts the thinking show; once it is over, a press opens the result window.
result=
for _ in $(seq 200); do
    xdotool key Return
    result=$(xdotool search --onlyvisible --name 'херня xD' 2>/dev/null | head -n 1) && [ -n "$result" ] && break
    [ "$_" = 20 ] && screenshot thinking
    sleep 0.1
done
[ -n "$result" ] || fail "the result window never opened"
sleep 0.5
screenshot result

# The questionnaire is gone; the result window is alone and off the taskbar.
xdotool search --onlyvisible --classname '^paroskop.exe$' 2>/dev/null | grep -qvx "$result" \
    && fail "another window of the program is still shown beside the result window"
case $(xprop -id "$result" _NET_WM_STATE) in
    *SKIP_TASKBAR*) ;; *) fail "the result window is in the taskbar";; esac
# Not checked: its focus. Wine asks the window manager to focus a window only once it is mapped,
# and the program asks for it just before; Windows activates it at once.

wmctrl -i -c "$result"
timeout 20 tail --pid=$app -f /dev/null || fail "the program did not end after its window closed"
status=0
wait $app || status=$?
[ $status -eq 0 ] || fail "exit status $status: $(cat "$work/stdout" "$work/stderr")"
grep -q 'paroskop:' "$work/stdout" "$work/stderr" && fail "the program complained: $(cat "$work/stderr")"
echo "1 passed, 0 failed"
