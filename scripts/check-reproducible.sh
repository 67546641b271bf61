#!/usr/bin/env bash
# Builds one kind of output a second time from the same source, in a folder of another name,
# later, with another umask, locale and time zone, and compares it byte for byte with the
# first build's: the Debian package (deb, in build/), the Windows exe, zip and installer
# (windows, build-windows/dist/) or the served page (web, build-web/dist/). A difference
# fails, with diffoscope's report of where. Run after the build it checks:
#
#     scripts/check-reproducible.sh deb                         # after scripts/test.sh
#     scripts/debian13.sh scripts/check-reproducible.sh windows # after build-windows.sh
#     scripts/debian13.sh scripts/check-reproducible.sh web     # after build-web.sh
#
# The second build uses the same cached Qts as the first.
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:?deb, windows or web}
# Debian's tool that says where two builds differ; a locale to build in whose collation and
# messages differ from C's.
scripts/install-deps.sh diffoscope locales

# The working tree as the first build saw it, with every file's time the time of the copy.
again=$PWD/build-again/$kind
copy=$again/paroskop-rebuilt
rm -rf "$again"
mkdir -p "$copy"
git ls-files -z --cached --others --exclude-standard |
    tar --null --files-from=- --ignore-failed-read -cf - | tar -x --touch -f - -C "$copy"
localedef -i ru_RU -f UTF-8 "$again/ru_RU.UTF-8" 2>/dev/null || [ -f "$again/ru_RU.UTF-8/LC_CTYPE" ]

case $kind in
    deb)
        first=build
        second=$copy/build-second
        (cd "$first" && cpack -G DEB >/dev/null)
        rebuild() {
            BUILD_DIR=build-second scripts/build.sh -DBUILD_TESTING=OFF
            (cd build-second && cpack -G DEB >/dev/null)
        }
        compared=(paroskop_*.deb SHA256SUMS)
        ;;
    windows)
        first=build-windows/dist
        second=$copy/build-windows-second/dist
        rebuild() { BUILD_DIR=build-windows-second scripts/build-windows.sh -DBUILD_TESTING=OFF; }
        compared=(.)
        ;;
    web)
        first=build-web/dist
        second=$copy/build-web/dist
        rebuild() { scripts/build-web.sh -DBUILD_TESTING=OFF; }
        compared=(.)
        ;;
    *) echo "deb, windows or web, not $kind" >&2; exit 2 ;;
esac

started=$SECONDS
(
    cd "$copy"
    umask 077
    export LOCPATH=$again LANG=ru_RU.UTF-8 LC_ALL= TZ=UTC-14
    rebuild
) >"$again/build.log" 2>&1 || { tail -n 40 "$again/build.log"; echo "FAIL: the second build"; exit 1; }
echo "$kind: built again in $((SECONDS - started)) s"

same=1
for name in "${compared[@]}"; do
    for path in "$first"/$name; do
        relative=${path#"$first"/}
        if ! diff -r -q "$path" "$second/$relative" >/dev/null 2>&1; then
            same=0
            echo "FAIL: $relative differs between $first and $second:"
            diffoscope --no-progress --text - --max-text-report-size 400000 \
                "$path" "$second/$relative" || true
        fi
    done
done
[ "$same" = 1 ] || exit 1
echo "$kind: the same bytes from $PWD and $copy:"
cat "$first/SHA256SUMS"
rm -rf "$again"
