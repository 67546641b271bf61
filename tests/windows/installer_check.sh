#!/usr/bin/env bash
# The installer under Wine, silently, per user and for all users, each in its own folder and in
# one named by /D=: the exe, the licence and the notices land in that folder, the Start menu
# gets "Пароскоп", the list of installed programs names the folder and its uninstaller; the
# Start-menu entry starts the installed program, which ends when closed; the uninstaller the
# list names leaves none of it behind, even while uninstall.exe still runs.
dist=$1
launcher=$2
source "$(dirname "$0")/wine_session.sh"

installer=$(ls "$dist"/paroskop-*-setup.exe)
drive=$WINEPREFIX/drive_c
user_dir=$drive/users/$(id -un)
key='Software\Microsoft\Windows\CurrentVersion\Uninstall\org.paroskop.Paroskop'
# registered HIVE VALUE: a value under the key, as written (reg query prints through the
# console's code page).
registered() {
    wine reg export "$1\\$key" "$(winepath -w "$work/key.reg")" /y >/dev/null 2>&1 || return 0
    iconv -f UTF-16 -t UTF-8 "$work/key.reg" | tr -d '\r' | sed -n "s/^\"$2\"=\"\(.*\)\"\$/\1/p" \
        | sed 's/\\\\/\\/g; s/\\"/"/g'
}
# The user's files and the folders an install may write to, to compare with after
# uninstalling; the temporary folder is the system's to empty.
listing() {
    find "$user_dir" "$drive/Program Files" "$drive/ProgramData" "$drive/Games" \
        \( -path "$user_dir/Temp" -o -path "$user_dir/AppData/Local/Temp" \) -prune -o -print | sort
}
# An administrator's own folder for games, which uninstalling one of them leaves.
mkdir "$drive/Games"
listing >"$work/before"

# check_install NAME SWITCHES FOLDER START_MENU HIVE: installed with /S SWITCHES into FOLDER
# (as Windows writes it), its entry in START_MENU, listed in HIVE; started, closed, uninstalled.
check_install() {
    local name=$1 run="/S $2" folder=$3 shortcut=$4/Пароскоп.lnk hive=$5 programs
    programs=$(winepath -u "$folder")
    # Unquoted: NSIS takes /D= whole only as the last argument, and unquoted.
    wine "$installer" $run || fail "$name: $run failed"
    for file in paroskop.exe LICENSE.txt NOTICES.txt uninstall.exe; do
        [ -f "$programs/$file" ] || fail "$name: not installed in $folder: $file"
    done
    cmp -s "$programs/paroskop.exe" "$dist/paroskop.exe" \
        || fail "$name: the installed exe is not the built one"
    [ -f "$shortcut" ] || fail "$name: no Start-menu entry in $(dirname "$shortcut")"
    [ "$(registered "$hive" DisplayName)" = "Пароскоп" ] \
        || fail "$name: not listed among the installed programs in $hive"
    [ "$(registered "$hive" InstallLocation)" = "$folder" ] \
        || fail "$name: listed at $(registered "$hive" InstallLocation)"
    local uninstall
    uninstall=$(registered "$hive" UninstallString)
    [ "$uninstall" = "\"$folder\\uninstall.exe\"" ] || fail "$name: uninstall command: $uninstall"

    # As a user starts it: through the Start-menu entry, which start opens as Explorer does
    # and leaves once the program is on its way; a shortcut to no file holds it at an error box.
    timeout 30 wine start /unix "$shortcut" >"$work/stdout" 2>&1 \
        || fail "$name: the shortcut did not start the program: $(cat "$work/stdout")"
    wait_for_program_window
    screenshot "installed_$name"
    wmctrl -i -c "$window"
    # Wine's server ends once the program, and with it Wine's own services, have.
    timeout 30 wineserver -w || fail "$name: the installed program did not end"

    # The uninstaller runs from a copy of itself in the temporary folder, so that it can
    # delete itself too, and returns at once; Wine's server ends once it has finished.
    wine "${uninstall//\"/}" /S || fail "$name: the uninstaller failed"
    wineserver -w
    for listed_in in HKCU HKLM; do
        wine reg query "$listed_in\\$key" >/dev/null 2>&1 \
            && fail "$name: still listed among the installed programs in $listed_in"
    done
    listing >"$work/after"
    diff "$work/before" "$work/after" >"$work/left" || fail "$name: left behind: $(cat "$work/left")"
}

# Wine's user is an administrator: without /CurrentUser the install is for all users.
per_user="C:\\users\\$(id -un)\\AppData\\Local\\Programs\\Paroskop"
user_menu=$user_dir/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs
common_menu=$drive/ProgramData/Microsoft/Windows/Start\ Menu/Programs
#                                switches                            folder                      Start menu     hive
check_install per_user           /CurrentUser                        "$per_user"                 "$user_menu"   HKCU
check_install per_user_in_games  '/CurrentUser /D=C:\Games\Paroskop' 'C:\Games\Paroskop'         "$user_menu"   HKCU
check_install all_users          ""                                  'C:\Program Files\Paroskop' "$common_menu" HKLM
check_install all_users_in_games '/D=C:\Games\Paroskop'              'C:\Games\Paroskop'         "$common_menu" HKLM

# The uninstaller's copy deletes uninstall.exe, which cannot be deleted while it runs, and the
# original runs on for a moment after starting the copy: here the uninstaller, started in its
# window, holds it until the copy has removed the rest.
wine "$installer" /S /CurrentUser || fail "held: /S /CurrentUser failed"
programs=$(winepath -u "$per_user")
wine "$per_user\\uninstall.exe" "_?=$per_user" >/dev/null 2>&1 &
# Its title, as NSIS writes it, ends in a space.
held=$(wait_for_window 'Удаление Пароскоп ') || fail "held: $held"
wine "$per_user\\uninstall.exe" /S || fail "held: the uninstaller failed"
for _ in $(seq 100); do [ -e "$programs/paroskop.exe" ] || break; sleep 0.1; done
wine taskkill /f /im uninstall.exe >/dev/null 2>&1 \
    || fail "held: the uninstaller in its window did not end"
wineserver -w
[ ! -e "$programs" ] || fail "held: left behind in $per_user: $(ls "$programs")"
echo "1 passed, 0 failed"
