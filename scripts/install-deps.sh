#!/usr/bin/env bash
# Installs what building, running and testing Пароскоп needs on Debian or Ubuntu,
# and nothing when it is all there already.
set -euo pipefail

packages=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
    # Faces for the designer's fonts, with Cyrillic: casual, narrow, and the default sans.
    fonts-sil-andika fonts-liberation fonts-dejavu-core
    # A private X server and the tools the end-to-end tests drive it with.
    xvfb xauth x11-utils xdotool
    # The screen reader, its buses and a window manager for the run heard through it.
    orca at-spi2-core dbus openbox
    # A headless Wayland compositor and Qt's Wayland backend, for the lost-display test.
    weston qt6-wayland
    # The Debian package and its checks: CPack finds libraries with dpkg-shlibdeps and file.
    dpkg-dev file lintian desktop-file-utils appstream
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
