#!/usr/bin/env bash
# Builds Пароскоп for the browser into build-web/ and leaves a folder that any static web
# server can serve in build-web/dist/. The first run also builds a static, single-threaded
# Qt for WebAssembly from Debian's Qt base source and Debian's emscripten, and caches it
# outside the checkout, keyed by both versions; later runs reuse it.
# Extra arguments go to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
# The cross builds follow Qt's long-term release, Debian 13's: elsewhere, in the Debian 13 root.
[ "$(. /etc/os-release && echo "$VERSION_CODENAME")" = trixie ] || exec scripts/debian13.sh "scripts/$(basename "$0")" "$@"
root=$PWD

# The embedded faces cut down (fonttools); the served copies compressed (brotli), and served
# as a real server sends them (caddy); the page's tests: Chromium, Firefox and WebKitGTK (with its driver and a clipboard reader), on Xvfb.
scripts/install-deps.sh ninja-build patch emscripten binaryen nodejs chromium python3-websocket python3-pil \
    firefox-esr webkit2gtk-driver python3-selenium python3-gi gir1.2-gtk-3.0 xvfb \
    python3-fonttools brotli caddy

cache=${XDG_CACHE_HOME:-$HOME/.cache}/paroskop
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
emscripten_version=$(dpkg-query -W -f='${Version}' emscripten)
# The project's own patches to Qt's web platform (qt-patches/web/) are part of the key: a
# changed patch builds Qt again.
patches_key=$(scripts/qt-patches.sh key web)
qt_web=$cache/qt-web-$qt_version-$emscripten_version-$patches_key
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
    # The canvas is WebGL, so OpenGL stays; a page's main thread has no threads to start.
    # The rest is what the program does not use.
    (cd "$build" && "$source/configure" -prefix "$qt_web" -platform wasm-emscripten \
        -qt-host-path /usr -release -static -optimize-size \
        -nomake examples -nomake tests -no-warnings-are-errors \
        -no-feature-thread -opengl es2 \
        -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz -qt-freetype -no-fontconfig \
        -no-dbus -no-feature-network -no-feature-sql -no-feature-printsupport \
        -no-feature-concurrent -no-feature-xml -no-feature-vulkan -no-feature-tabletevent \
        -no-feature-mimetype-database -no-feature-sharedmemory -no-feature-systemsemaphore \
        -no-feature-filesystemwatcher -no-feature-timezone -no-feature-textodfwriter \
        -no-feature-textmarkdownreader -no-feature-textmarkdownwriter -no-feature-pdf \
        -no-feature-movie -no-feature-gif -no-feature-imageformat_ppm -no-feature-imageformat_xbm \
        -no-feature-sessionmanager -no-feature-systemtrayicon -no-feature-desktopservices \
        -no-feature-undocommand -no-feature-undostack -no-feature-undogroup \
        -no-feature-style-stylesheet -no-feature-calendarwidget -no-feature-colordialog \
        -no-feature-columnview -no-feature-commandlinkbutton -no-feature-datawidgetmapper \
        -no-feature-datetimeedit -no-feature-dial -no-feature-dockwidget -no-feature-errormessage \
        -no-feature-filedialog -no-feature-fontcombobox \
        -no-feature-fontdialog -no-feature-graphicseffect -no-feature-graphicsview \
        -no-feature-inputdialog -no-feature-keysequenceedit -no-feature-lcdnumber \
        -no-feature-mdiarea -no-feature-printdialog \
        -no-feature-printpreviewdialog -no-feature-printpreviewwidget -no-feature-progressdialog \
        -no-feature-splashscreen -no-feature-splitter -no-feature-syntaxhighlighter \
        -no-feature-tablewidget -no-feature-tableview -no-feature-textbrowser -no-feature-toolbox \
        -no-feature-treewidget -no-feature-treeview -no-feature-undoview -no-feature-whatsthis \
        -no-feature-wizard \
        -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
    cmake --build "$build" --parallel "$(nproc)"
    cmake --install "$build"
    echo "Qt for WebAssembly built in $((SECONDS - started)) s" >&2
    rm -rf "$build" "$source"
    touch "$qt_web/.complete"
}

[ -f "$qt_web/.complete" ] || build_qt
# The licence texts of the code Qt bundles that the page holds (its platform plugin embeds
# the DejaVu faces), for the notices served with it.
[ -f "$qt_web/licenses/debian-version" ] ||
    scripts/qt-licences.sh "$(scripts/qt-source.sh)" "$qt_web" "$qt_version" blake2 \
        double-conversion easing freetype harfbuzz-ng icc libjpeg libpng pcre2 rfc6234 sha3 \
        tinycbor wasm zlib

# A build made with another Qt (before a patch changed, say) starts again.
if [ -f build-web/CMakeCache.txt ] && ! grep -qxF "Qt6_DIR:PATH=$qt_web/lib/cmake/Qt6" build-web/CMakeCache.txt; then
    rm -rf build-web
fi

# The program, with the cached Qt's own CMake wrapper around Debian's emscripten.
"$qt_web/bin/qt-cmake" -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" "$@" >/dev/null
cmake --build build-web --parallel "$(nproc)"
echo "Served from $root/build-web/dist" >&2
