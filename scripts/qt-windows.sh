#!/usr/bin/env bash
# Builds a static release Qt for 64-bit Windows from Debian's Qt base source of the host Qt's
# version, once, into the user's cache, and prints its folder. The host Qt's own tools (moc,
# rcc, uic) do the generating, so only the libraries are cross-compiled.
#
# Only what the program and its tests use is built: Core, Gui, Widgets, Test, the windows
# platform plugin and styles, the JPEG and ICO readers. Each switch below leaves out a part
# the program never reaches; docs/windows.md lists what they save.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

cache=${XDG_CACHE_HOME:-$HOME/.cache}/paroskop
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
gcc_version=$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)
prefix=${PAROSKOP_QT_WINDOWS_PREFIX:-$cache/qt-windows-$qt_version-gcc-$gcc_version}

options=(
    -release -static -static-runtime -optimize-size
    -xplatform win32-g++
    -nomake examples -nomake tests
    # The prefix Qt writes into its library, the same on every machine: the cache's folder,
    # where it is installed (-extprefix), would put the builder's home into every exe.
    -prefix /qt
    # No bill of materials for a private build; Qt 6.8's fails to make one without PCRE2.
    -no-sbom
    # Bundled third-party code: nothing of the Linux system is there for Windows.
    # Qt 6.8 builds its FreeType for -no-freetype too, and the windows platform links it.
    -qt-zlib -qt-libpng -qt-libjpeg -qt-harfbuzz -no-feature-freetype -no-fontconfig
    # Text is drawn through GDI alone, as with Qt 6.4: with DirectWrite Qt hands it every
    # face GDI would embolden, and Wine's DirectWrite fails them (docs/windows.md).
    # Debian's source has no wintab or sqlite.
    -no-opengl -no-feature-vulkan -no-feature-directwrite -no-feature-direct2d
    -no-feature-tabletevent -no-dbus
    -no-feature-network -no-feature-sql -no-feature-printsupport -no-feature-concurrent
    -no-feature-xml
)
# What the program does not use, by module: PAROSKOP_QT_WINDOWS_TRIM=0 builds without these
# (to measure what they save).
# shellcheck source=scripts/qt-unused-parts.sh
. "$root/scripts/qt-unused-parts.sh"
trim=(
    "${unused_core[@]}"
    # No regular expressions: nothing the Windows program links asks for them.
    -no-feature-regularexpression
    "${unused_gui[@]}"
    # Widgets
    # The classic windows style draws a control in the colours it is given, as the design
    # wants; the vista style paints themed buttons over them.
    -no-feature-style-stylesheet -no-feature-style-fusion -no-feature-style-windowsvista
    -no-feature-style-windows11
    "${unused_widgets[@]}"
)
[ "${PAROSKOP_QT_WINDOWS_TRIM:-1}" = 0 ] || options+=("${trim[@]}")

# Qt's source as Debian ships it, with the project's own patches for this build
# (qt-patches/README.md says why each is there).
patches_hash=$("$root/scripts/qt-patches.sh" key windows)

# A cache made with other switches or patches is made anew.
stamp="${options[*]} patches:$patches_hash"
if [ -f "$prefix/.complete" ] && [ "$(cat "$prefix/.complete")" = "$stamp" ]; then
    echo "$prefix"
    exit 0
fi

build_dir=$prefix-build
source_dir=$prefix-source
host_cmake=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake
rm -rf "$prefix" "$build_dir" "$source_dir"
"$root/scripts/qt-patches.sh" copy windows "$source_dir"
mkdir -p "$build_dir"
echo "Building Qt $qt_version for Windows in $build_dir" >&2
cd "$build_dir"
start=$SECONDS
"$source_dir/configure" -extprefix "$prefix" "${options[@]}" -qt-host-path /usr \
    -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/windows-mingw.cmake" \
    -DQT_HOST_PATH_CMAKE_DIR="$host_cmake" >&2
configured=$SECONDS
cmake --build . --parallel >&2
cmake --install . >&2
echo "Qt for Windows: configured in $((configured - start)) s, built and installed in $((SECONDS - configured)) s" >&2
# The licence texts of the code Qt bundles that a Windows build compiles, for the notices.
"$root/scripts/qt-licences.sh" "$source_dir" "$prefix" "$qt_version" blake2 double-conversion \
    easing harfbuzz-ng icc libjpeg libpng rfc6234 sha3 tinycbor zlib
cd /
rm -rf "$build_dir" "$source_dir"
echo "$stamp" >"$prefix/.complete"
echo "$prefix"
