#!/usr/bin/env bash
# Builds Пароскоп for the browser into build-web/ and leaves a folder that any static web
# server can serve in build-web/dist/. The first run also builds a static, single-threaded
# Qt for WebAssembly from Debian's Qt base source and Debian's emscripten, and caches it
# outside the checkout, keyed by both versions, its switches and its patches; later runs
# reuse it.
# Extra arguments go to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
# The cross builds follow Qt's long-term release, Debian 13's: elsewhere, in the Debian 13 root.
[ "$(. /etc/os-release && echo "$VERSION_CODENAME")" = trixie ] || exec scripts/debian13.sh "scripts/$(basename "$0")" "$@"
root=$PWD

# The embedded faces cut down (fonttools), and Qt's words (Qt's lconvert); the served copies
# compressed (brotli), and served as a real server sends them (caddy); the page's tests:
# Chromium, Firefox and WebKitGTK (with its driver and a clipboard reader), on Xvfb.
scripts/install-deps.sh ninja-build patch emscripten binaryen nodejs chromium python3-websocket python3-pil \
    firefox-esr webkit2gtk-driver python3-selenium python3-gi gir1.2-gtk-3.0 xvfb \
    python3-fonttools qt6-l10n-tools brotli caddy

cache=${XDG_CACHE_HOME:-$HOME/.cache}/paroskop
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
emscripten_version=$(dpkg-query -W -f='${Version}' emscripten)
# shellcheck source=scripts/qt-unused-parts.sh
. scripts/qt-unused-parts.sh
# Qt's configure switches. The canvas is WebGL, so OpenGL stays; a page's main thread has
# no threads to start.
options=(
    -platform wasm-emscripten -release -static -optimize-size
    -nomake examples -nomake tests -no-warnings-are-errors
    # The prefix Qt writes into its library, the same on every machine: the cache's folder,
    # where it is installed (-extprefix), would put the builder's home into every page.
    -prefix /qt
    -no-feature-thread -opengl es2
    -qt-zlib -qt-libpng -qt-libjpeg -qt-harfbuzz -qt-freetype -no-fontconfig
    # No bill of materials for a private build; Qt 6.8's fails to make one without PCRE2.
    -no-sbom
    -no-dbus -no-feature-network -no-feature-sql -no-feature-printsupport
    -no-feature-concurrent -no-feature-xml -no-feature-vulkan -no-feature-tabletevent
    # The rest is what the program does not use, by module, the same parts as for Windows
    # where the web has them (scripts/qt-unused-parts.sh says why each goes).
    # Core, and no regular expressions: Qt's web platform read dead keys with one, which a
    # patch reads by hand, and its file dialogs' filters, which the program has none of.
    "${unused_core[@]}" -no-feature-regularexpression
    # The program keeps no settings, and a page has no icon themes or qt.conf to read.
    -no-feature-settings
    # Hardening that costs code in every function: locals filled with a pattern before
    # use, libc++'s bounds checks. A page's wasm reaches no memory but its own.
    -no-feature-trivial_auto_var_init_pattern -no-feature-libcpp_hardening
    "${unused_gui[@]}"
    # Widgets. A page draws in Fusion, the style of Qt's web platform; the windows style
    # stays, since Qt Widgets' application code does not build without it.
    -no-feature-style-stylesheet
    "${unused_widgets[@]}"
    # No tool tips anywhere, and the platform asks for no fading or scrolling menus.
    -no-feature-tooltip -no-feature-effects
)
# The switches and the project's own patches to Qt's web platform (qt-patches/web/) are
# both part of the key: a change to either builds Qt again, in a folder of its own.
qt_key=$(printf '%s\n' "${options[@]}" "patches $(scripts/qt-patches.sh key web)" | sha256sum | cut -c1-12)
qt_web=$cache/qt-web-$qt_version-$emscripten_version-$qt_key
# Emscripten's own CMake files look for node's modules here.
export NODE_PATH=/usr/share/nodejs

# Qt's configure wants an emsdk folder; Debian installs emscripten under /usr/share. A small
# folder laid out as emsdk lays it out stands in for one.
emsdk=$cache/emsdk-$emscripten_version
mkdir -p "$emsdk/upstream/emscripten"
echo "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'" >"$emsdk/.emscripten"
ln -sfn /usr/bin/emcc "$emsdk/upstream/emscripten/emcc"
ln -sfn /usr/share/emscripten/cmake "$emsdk/upstream/emscripten/cmake"
export EMSDK=$emsdk
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

build_qt() {
    local source build
    source=$qt_web-source
    scripts/qt-patches.sh copy web "$source"
    build=$qt_web-build
    rm -rf "$build" "$qt_web"
    mkdir -p "$build"
    local started=$SECONDS
    (cd "$build" && "$source/configure" -extprefix "$qt_web" "${options[@]}" -qt-host-path /usr \
        -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
    cmake --build "$build" --parallel "$(nproc)"
    cmake --install "$build"
    echo "Qt for WebAssembly built in $((SECONDS - started)) s" >&2
    rm -rf "$build" "$source"
    touch "$qt_web/.complete"
}

[ -f "$qt_web/.complete" ] || build_qt
# The licence texts of the code Qt bundles that the page holds, for the notices served with it.
[ -f "$qt_web/licenses/debian-version" ] ||
    scripts/qt-licences.sh "$(scripts/qt-source.sh)" "$qt_web" "$qt_version" blake2 \
        double-conversion easing freetype harfbuzz-ng icc libjpeg libpng rfc6234 sha3 \
        tinycbor zlib

# A build made with another Qt (before a patch changed, say) starts again.
if [ -f build-web/CMakeCache.txt ] && ! grep -qxF "Qt6_DIR:PATH=$qt_web/lib/cmake/Qt6" build-web/CMakeCache.txt; then
    rm -rf build-web
fi

# The program, with the cached Qt's own CMake wrapper around Debian's emscripten.
"$qt_web/bin/qt-cmake" -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" "$@" >/dev/null
cmake --build build-web --parallel "$(nproc)"
echo "Served from $root/build-web/dist" >&2
