#!/usr/bin/env bash
# Installs what building, running and testing Пароскоп needs on Debian or Ubuntu, and the
# packages named as arguments (the cross builds' own), and nothing when it is all there already.
# Where releases name a package differently, "new|old" takes the first name the release has.
set -euo pipefail

packages=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev libx11-dev
    # Qt's own words in Russian, built into the program.
    qt6-translations-l10n
    # Faces for the designer's fonts, with Cyrillic: casual, narrow, and the default sans.
    # Debian 13 moved Liberation Sans Narrow out of fonts-liberation into a package of its own.
    fonts-sil-andika fonts-liberation fonts-liberation-sans-narrow\|fonts-liberation
    fonts-dejavu-core
    # A private X server, a window manager, and the tools the end-to-end tests drive them with
    # (xsel holds the selection another program would).
    xvfb xauth x11-utils xdotool openbox wmctrl xsel
    # The screen reader and its buses, for the run heard through it.
    orca at-spi2-core dbus
    # Wayland: Qt's platform plugin, and a headless compositor with a relay to test under.
    qt6-wayland weston python3
    # The Debian package and its checks: CPack finds libraries with dpkg-shlibdeps and file.
    dpkg-dev file lintian desktop-file-utils appstream
    # Its archive made the same whatever the packager's umask (the ar headers CPack writes).
    strip-nondeterminism
    # The launcher and metainfo read as a menu and a software centre read them; the show under
    # Wayland driven over the accessibility bus.
    python3-gi gir1.2-appstream-1.0 python3-pyatspi
    # The benchmark (bench/run): Google Benchmark, and D-Bus for the screen reader's bus.
    libbenchmark-dev dbus-daemon dbus-bin
    "$@"
)

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "ok installed"
}

# The first of "new|old" that this release's package lists hold (the last when none does).
first_known() {
    local name
    [[ $1 == *"|"* ]] || { echo "$1"; return; }
    for name in ${1//|/ }; do
        if [[ $(apt-cache policy "$name" 2>/dev/null) == *"Candidate: "[!\(]* ]]; then
            echo "$name"
            return
        fi
    done
    echo "${1##*|}"
}

missing=()
for names in "${packages[@]}"; do
    installed "$(first_known "$names")" || missing+=("$names")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" apt-get update -q
for i in "${!missing[@]}"; do
    missing[$i]=$(first_known "${missing[$i]}")
done
echo "Installing: ${missing[*]}"
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
