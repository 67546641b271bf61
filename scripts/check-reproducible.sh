#!/usr/bin/env bash
# Builds one kind of output a second time from the same source, in a folder of another name,
# later, with another umask, locale and time zone, and compares it byte for byte with the
# first build's: the Debian package (deb, in build/), the Windows exe, zip and installer
# (windows, build-windows/dist/) or the served page (web, build-web/dist/), each with the
# SHA256SUMS beside it. A difference fails, with diffoscope's report of where. Run after the
# build it checks:
#
#     scripts/check-reproducible.sh deb                         # after scripts/test.sh
#     scripts/debian13.sh scripts/check-reproducible.sh windows # after build-windows.sh
#     scripts/debian13.sh scripts/check-reproducible.sh web     # after build-web.sh
#
# The second build uses the same cached Qts as the first, and leaves out the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:?deb, windows or web}
# Debian's tool that says where two builds differ, and the readers it shows an exe, a zip,
# a wasm and a script through, beside a hex dump; git, which lists the source's files; a
# locale to build in whose collation and messages are not C's.
scripts/install-deps.sh diffoscope binutils unzip wabt jsbeautifier xxd git locales

case $kind in
    deb)
        first=build
        rebuild() {
            BUILD_DIR=build-second scripts/build.sh -DBUILD_TESTING=OFF
            (cd build-second && cpack -G DEB)
        }
        second=build-second
        ;;
    windows)
        first=build-windows/dist
        rebuild() { BUILD_DIR=build-windows-second scripts/build-windows.sh -DBUILD_TESTING=OFF; }
        second=build-windows-second/dist
        ;;
    web)
        first=build-web/dist
        rebuild() { scripts/build-web.sh -DBUILD_TESTING=OFF; }
        second=build-web/dist
        ;;
    *) echo "deb, windows or web, not $kind" >&2; exit 2 ;;
esac
# The package is made as the README makes it, into the build folder.
[ "$kind" != deb ] || (cd build && cpack -G DEB >/dev/null 2>&1)

# The working tree as the first build saw it, each file's time the time of the copy.
again=$PWD/build-again/$kind
copy=$again/paroskop-rebuilt
rm -rf "$again"
mkdir -p "$copy"
git ls-files -z --cached --others --exclude-standard |
    tar --null --files-from=- --ignore-failed-read -cf - | tar -x --touch -f - -C "$copy"
localedef -i ru_RU -f UTF-8 "$again/ru_RU.UTF-8" >/dev/null 2>&1 || [ -f "$again/ru_RU.UTF-8/LC_CTYPE" ]

started=$SECONDS
(
    cd "$copy"
    umask 077
    unset LC_ALL
    export LOCPATH=$again LANG=ru_RU.UTF-8 TZ=UTC-14
    rebuild
) >"$again/build.log" 2>&1 || { tail -n 40 "$again/build.log"; echo "FAIL: the second build"; exit 1; }
echo "$kind: built again in $((SECONDS - started)) s"
second=$copy/$second

same=1
differs() {
    same=0
    echo "FAIL: $*"
}
# A served folder holds what SHA256SUMS names and nothing else, in both builds.
if [ "$kind" != deb ]; then
    diff <(cd "$first" && find . -type f | sort) <(cd "$second" && find . -type f | sort) \
        || differs "the two builds' $first hold other files"
fi
while read -r name; do
    cmp -s "$first/$name" "$second/$name" && continue
    differs "$name differs between $first and $second; where, in diffoscope's words:"
    diffoscope --no-progress --text - --max-diff-block-lines 40 --max-page-diff-block-lines 40 \
        "$first/$name" "$second/$name" | head -n 300 || true
done < <(sed 's/^[0-9a-f]*  //' "$first/SHA256SUMS"; echo SHA256SUMS)
[ "$same" = 1 ] || exit 1
echo "$kind: the same bytes from $PWD and $copy:"
cat "$first/SHA256SUMS"
rm -rf "$again"
