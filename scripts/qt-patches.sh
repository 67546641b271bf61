#!/usr/bin/env bash
# The project's own patches to Qt for one cross build, qt-patches/PLATFORM/*.patch (the README
# there says why each is there), applied in one way for both:
#
#     qt-patches.sh key PLATFORM          the patches' hash, for the cached Qt's key
#     qt-patches.sh copy PLATFORM COPY    Debian's fetched source, patched, in COPY
#
# The fetched source is shared by both builds and stays as Debian ships it: the copy is
# linked to it file by file, with each file a patch changes copied whole.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
verb=$1 patches=$root/qt-patches/$2

case $verb in
key)
    cat "$patches"/*.patch | sha256sum | cut -c1-12
    ;;
copy)
    fetched=$("$root/scripts/qt-source.sh") copy=$3
    rm -rf "$copy"
    cp -al "$fetched" "$copy"
    for patch in "$patches"/*.patch; do
        for file in $(sed -n 's#^+++ b/##p' "$patch"); do
            cp --remove-destination "$fetched/$file" "$copy/$file"
        done
        patch -d "$copy" -p1 --quiet <"$patch"
    done
    ;;
esac
