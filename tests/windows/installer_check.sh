#!/usr/bin/env bash
# The installer under Wine, silently and per user: the exe, the licence and the notices land
# in the user's programs folder, the Start menu gets "Пароскоп", the user's list of installed
# programs names the uninstaller; the Start-menu entry starts the installed program, which
# ends when closed; uninstalling leaves none of it behind.
dist=$1
launcher=$2
source "$(dirname "$0")/wine_session.sh"

installer=$(ls "$dist"/paroskop-*-setup.exe)
user_dir=$WINEPREFIX/drive_c/users/$(id -un)
programs=$user_dir/AppData/Local/Programs/Paroskop
shortcut=$user_dir/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/Пароскоп.lnk
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\org.paroskop.Paroskop'
# A value under the key, as written (reg query prints through the console's code page).
registered() {
    wine reg export "$key" "$(winepath -w "$work/key.reg")" /y >/dev/null 2>&1 || return 0
    iconv -f UTF-16 -t UTF-8 "$work/key.reg" | tr -d '\r' | sed -n "s/^\"$1\"=\"\(.*\)\"\$/\1/p" \
        | sed 's/\\\\/\\/g; s/\\"/"/g'
}
# The user's files and the programs folders, to compare with after uninstalling; the
# temporary folder is the system's to empty.
listing() {
    find "$user_dir" "$WINEPREFIX/drive_c/Program Files" \( -path "$user_dir/Temp" \
        -o -path "$user_dir/AppData/Local/Temp" \) -prune -o -print | sort
}
listing >"$work/before"

# Wine's user is an administrator, so the installer is asked for the per-user install.
wine "$installer" /S /CurrentUser || fail "the installer failed"
for file in paroskop.exe LICENSE.txt NOTICES.txt uninstall.exe; do
    [ -f "$programs/$file" ] || fail "not installed: $file"
done
cmp -s "$programs/paroskop.exe" "$dist/paroskop.exe" || fail "the installed exe is not the built one"
[ -f "$shortcut" ] || fail "no Start-menu entry"
[ "$(registered DisplayName)" = "Пароскоп" ] || fail "not listed among the installed programs"
uninstall=$(registered UninstallString)
case $uninstall in *uninstall.exe*) ;; *) fail "uninstall command: $uninstall";; esac

# As a user starts it: through the Start-menu entry, which start opens as Explorer does and
# leaves once the program is on its way; a shortcut to no file holds it at an error box.
timeout 30 wine start /unix "$shortcut" >"$work/stdout" 2>&1 \
    || fail "the shortcut did not start the program: $(cat "$work/stdout")"
wait_for_program_window
screenshot installed
wmctrl -i -c "$window"
# Wine's server ends once the program, and with it Wine's own services, have.
timeout 30 wineserver -w || fail "the installed program did not end"

# The uninstaller runs from a copy of itself in the temporary folder, so that it can delete
# itself too, and returns at once; Wine's server ends once it has finished.
wine "$programs/uninstall.exe" /S || fail "the uninstaller failed"
wineserver -w
wine reg query "$key" >/dev/null 2>&1 && fail "still listed among the installed programs"
listing >"$work/after"
diff "$work/before" "$work/after" >"$work/left" || fail "left behind: $(cat "$work/left")"
echo "1 passed, 0 failed"
