#!/usr/bin/env bash
# Builds Пароскоп for 64-bit Windows into build-windows/: one statically linked paroskop.exe,
# and in build-windows/dist/ the exe, a portable zip and an installer. The Windows Qt is built
# once from Debian's Qt source and cached (scripts/qt-windows.sh). Extra arguments go to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
# The cross builds follow Qt's long-term release, Debian 13's: elsewhere, in the Debian 13 root.
[ "$(. /etc/os-release && echo "$VERSION_CODENAME")" = trixie ] || exec scripts/debian13.sh "scripts/$(basename "$0")" "$@"
scripts/install-deps.sh g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 ninja-build \
    wine wine64 fonts-wine nsis advancecomp icoutils imagemagick python3-fonttools
qt=$(scripts/qt-windows.sh)
dir=${BUILD_DIR:-build-windows}
# Optimised for size, as the Windows Qt is: the exe is downloaded whole.
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/windows-mingw.cmake" -DCMAKE_PREFIX_PATH="$qt" \
    -DQT_HOST_PATH=/usr "$@" >/dev/null
cmake --build "$dir"
ls -l "$dir"/dist/paroskop.exe "$dir"/dist/*.zip "$dir"/dist/*-setup.exe
