#!/usr/bin/env bash
# A whole run by ear: the real screen reader (Orca) on a private X server, session bus and
# accessibility bus, the program driven with the keyboard alone, and what Orca said checked
# in its log of utterances. No sound device is needed: the log is written before any speech.
set -euo pipefail
program=$1

work=$(mktemp -d)
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The utterances, one a line, in the order spoken (the log breaks a spoken line break).
spoken() {
    [ -f "$work/orca.log" ] || return 0
    tr -d '\r' <"$work/orca.log" | awk '
        function flush() { if (text != "") print text; text = "" }
        /^[0-9:.]+ - / { flush() }
        /^[0-9:.]+ - SPEECH OUTPUT: / { sub(/^[0-9:.]+ - SPEECH OUTPUT: \x27/, ""); text = $0; next }
        text != "" && /^ / { sub(/^ +/, " "); text = text $0 }
        END { flush() }' | sed -E "s/'( ?\{.*\})?\$//"
}

fail() {
    echo "FAIL: $*"
    echo "--- what Orca said:"
    spoken | tail -n 40 || true
    echo "--- the program's standard error:"
    grep -v keyEventError "$work/stderr" 2>/dev/null | head -c 4000 || true
    exit 1
}

# Everything Orca and its helpers read or write stays in the test's own folder, in English.
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
export XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache XDG_DATA_HOME=$HOME/.local/share
mkdir -p "$HOME" "$work/bin" && mkdir -m 700 "$XDG_RUNTIME_DIR"
export LC_ALL=C.UTF-8
unset LANGUAGE DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
export QT_QPA_PLATFORM=xcb
# Built with AddressSanitizer, the program records whole stacks, which one of Qt's own
# leaks needs to be told apart (see lsan.supp).
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0
# No speech server: Orca logs each utterance and has nowhere to send it.
export SPEECHD_CMD=/bin/false
# Orca allows one instance per user, found with pgrep, and its --replace kills the others;
# this one must neither refuse to start beside another test's nor stop a user's own.
printf '#!/bin/sh\nexit 1\n' >"$work/bin/pgrep"
chmod +x "$work/bin/pgrep"
export PATH=$work/bin:$PATH

# No reset when the last client leaves, which would turn away one connecting meanwhile (the
# window manager, after the probe below).
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 400); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$(cat "$work/display")
timeout 10 sh -c 'until xprop -root >/dev/null 2>&1; do sleep 0.05; done' \
    || fail "Xvfb on $DISPLAY does not answer: $(cat "$work/xvfb.log")"

dbus-daemon --session --fork --nopidfile --address="unix:dir=$work" \
    --print-address=3 --print-pid=4 3>"$work/bus" 4>"$work/bus.pid"
pids+=($(cat "$work/bus.pid"))
export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
timeout 20 sh -c 'until xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"; do sleep 0.05; done' \
    || fail "openbox did not start: $(cat "$work/openbox.log")"

# Orca writes its debug log through a buffer, flushed line by line only to a terminal,
# so it gets one: script(1) copies every line to the log as it is written.
script -qfec "orca --debug-file /dev/stdout -u '$work/orca-prefs'" "$work/orca.log" \
    </dev/null >/dev/null 2>&1 &
orca=$!
pids+=($orca)

# Orca's versions word one meaning differently: 43 says "push button", ends what it says of an
# object with a full stop and a key's name with a blank; 47 says "button" and leaves the stop
# out at times, the blank always. Utterances and patterns are matched in one form: "button",
# and neither a full stop nor a blank at the end.
plainly() {
    sed -E 's/\<push button\>/button/g; s/(\\?\.| )*(\$?)$/\2/'
}

heard=0 # utterances already matched by await
# Waits for an utterance matching the pattern (an extended regular expression), said
# after the one that the last await matched.
await() {
    local pattern line deadline=$((SECONDS + 60))
    pattern=$(plainly <<<"$1")
    while [ $SECONDS -lt $deadline ]; do
        line=$(spoken | tail -n +$((heard + 1)) | plainly | grep -n -m 1 -E -- "$pattern" | cut -d: -f1 || true)
        if [ -n "$line" ]; then
            heard=$((heard + line))
            return 0
        fi
        kill -0 $orca 2>/dev/null || fail "Orca stopped while waiting for: $pattern"
        sleep 0.05
    done
    fail "Orca never said: $1"
}

# Presses a key and waits until Orca has said what the key should bring.
press() {
    xdotool key --clearmodifiers "$1"
    await "$2"
}

# Tabs into a name box: Orca says its label and role, then its text, selected. When Orca's
# events lag behind (on a loaded machine), it may meet the box as focused in the caret's
# event, before the focus event, and take it for the focus silently: it then says the text
# and "selected" apart, and the label not at all.
enter_box() {
    local key=$1 label=$2 text=$3
    press "$key" "^($label text|$text)\.$"
    if [ "$(spoken | sed -n "${heard}p" | plainly)" = "$text" ]; then
        await "^selected\.$"
    else
        await "^$text selected\.$"
    fi
}

await "^Screen reader on\.$"

# Runs the command that opens a menu, and waits until the menu is on the screen: Orca says
# nothing of it until an entry is chosen.
open_menu() {
    local shown
    shown=$(xdotool search --onlyvisible --pid $app | wc -l)
    "$@"
    timeout 20 sh -c "until [ \$(xdotool search --onlyvisible --pid $app | wc -l) -gt $shown ]; do
        sleep 0.05; done" || fail "no menu opened after: $*"
}

"$program" 2>"$work/stderr" &
app=$!
pids+=($app)

# The window is known by the program's name, whatever its title bar shows.
await "^Пароскоп frame\.$"
await "^Продолжаем, да \) push button\.$"
window=$(timeout 20 xdotool search --sync --onlyvisible --pid $app | head -n 1) \
    || fail "no window of the program's appeared"

# A message box is read with its text; back in the window, its name is said again (Orca 47
# leaves the role out there), and not the smileys the title bar has grown meanwhile.
timeout 20 sh -c "until [ -n \"\$(xdotool getwindowname $window)\" ]; do sleep 0.05; done" \
    || fail "the caption never grew"
press space "^alert Пароскоп\.$"
await "^Введите пожалуйста Ваши имена\)$"
press Return "^Пароскоп( frame)?\.$"
await "^Продолжаем, да \) push button\.$"

# Orca then reads the selected line, and reads it whole: Orca ends a line where the text's
# last attribute run ends, and the name boxes report one run over all their text (Qt's own
# line edit reports every run as empty, and was heard one letter short, "Его им selected").
enter_box Tab "Его имя" "Его имя"
# Qt's own menu speaks the program's language though the desktop's is English: with the
# whole text selected and nothing to paste or undo, the keys walk its three live entries.
open_menu xdotool key --clearmodifiers Menu
press Down "^Вырезать	Ctrl\+X\.$"
press Down "^Копировать	Ctrl\+C\.$"
press Down "^Удалить\.$"
press Escape "^Его имя text\.$"
xdotool type --delay 20 Vasya
enter_box Tab "Её имя" "Её имя"
xdotool type --delay 20 Masha
# Back in a box, the name typed into it is read whole.
enter_box shift+Tab "Его имя" Vasya
enter_box Tab "Её имя" Masha
traits=("Туповатый" "Толстый" "Бомж какой-то" "Храпит как трактор\)" "Любит большую грудь"
        "Алкашло\)" "Весёлый" "Энергичный" "Романтичный" "Красивый\)" "Длинные волосы\)"
        "Тупая нафиг\)" "Ненавидит мужской пол" "Клаассная\^\^" "Красивая"
        "Афигенная тёлка\)" "Позитивная" "Не пьющая" "Большая груууудь\)\)\)" "Любит музыку")
for index in "${!traits[@]}"; do
    press Tab "^${traits[index]} check box not checked\.$"
    if [ "$index" -lt 6 ]; then press space "^checked$"; fi
done
press Tab "^Продолжаем, да \) push button\.$"

# The first valid press starts the show; its end is the hint, said once, and the focus
# stays on the button, which a second press of Space proves.
pressed=$heard
press space "^space $"
await "Нажми ещё раз кнопку =\)"
show=$(spoken | sed -n "$((pressed + 1)),${heard}p")
# Its echo is not awaited: a lagging Orca may say the key after the window it opened.
xdotool key --clearmodifiers space

# The result window is read out: its score line, then its message with the score again and
# both names. Orca 47 passes over the score line, as it does any label in an alert of fewer
# than three words (taking it for a control's label).
await "^alert херня xD\.$"
await "^(Совместимость: [0-9]+% )?Ну чтож\) [0-9]+% вполне показатель\) .* Vasya и Masha, у Вас полюбому всё будет клааассно\) Мутите\)$"

# Its texts are copied from a menu of their own, in Russian too.
result=$(xdotool search --onlyvisible --name "херня xD" | head -n 1)
open_menu xdotool mousemove --window "$result" 160 30 click 3
press Down "^Копировать\.$"
press Escape "^escape $"

# The system's close keystroke closes it, and with it the program.
xdotool key --clearmodifiers alt+F4
status=0
timeout 20 tail --pid=$app -f /dev/null || fail "the program did not end after Alt+F4"
wait $app || status=$?
[ $status -eq 0 ] || fail "exit status $status"

all=$(spoken)
[ "$(grep -c "Нажми ещё раз кнопку =)" <<<"$all")" -eq 1 ] || fail "the hint was not said exactly once"
! grep -q "%" <<<"$show" || fail "the show read its bars out: $(grep "%" <<<"$show" | head -n 3)"
! grep -q -F "^_^" <<<"$all" || fail "the caption was read out"
echo "1 passed, 0 failed"
