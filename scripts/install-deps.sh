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
    # The benchmark (bench/run): Google Benchmark, a window manager, a headless Wayland
    # compositor with Qt's plugin for it, and a screen reader's accessibility bus.
    libbenchmark-dev python3 openbox weston qt6-wayland dbus-daemon dbus-bin at-spi2-core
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
