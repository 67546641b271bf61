#!/usr/bin/env bash
# The Debian package as CPack builds it from this build tree: its control fields, every file a
# desktop needs in its place, launcher and metainfo that validate and read as they must, and lintian
# with no complaint.
set -euo pipefail
build=$1
source=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

id=org.paroskop.Paroskop
# Its own folder, so that a package built by hand in the build tree is left alone.
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 \
    || fail "cpack: $(cat "$work/cpack.log")"
deb=$(find "$work" -maxdepth 1 -name 'paroskop_*.deb')
[ -n "$deb" ] || fail "no package in $(ls "$work")"
# Beside it, the digest a user checks a download against.
(cd "$work" && sha256sum --check --strict --quiet SHA256SUMS) >/dev/null 2>&1 \
    || fail "SHA256SUMS beside the package does not match it: $(cat "$work/SHA256SUMS" 2>&1)"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = paroskop ] || fail "package name $(field Package)"
[ -n "$(field Maintainer)" ] && [ -n "$(field Section)" ] || fail "no maintainer or section"
# From the binary's libraries, and the fonts, which no library brings.
for needed in libqt6widgets6 libqt6gui6 libc6 fonts-sil-andika fonts-liberation; do
    field Depends | tr ',' '\n' | grep -q "^ *$needed\b" || fail "Depends lacks $needed: $(field Depends)"
done
narrow="fonts-liberation-sans-narrow | fonts-liberation (<< 1:2)"
field Depends | tr ',' '\n' | sed 's/^ *//' | grep -qxF "$narrow" || fail "Depends lacks $narrow: $(field Depends)"
field Recommends | grep -qw qt6-wayland || fail "qt6-wayland not recommended"

dpkg-deb -x "$deb" "$work/root"
icons=()
for size in 16 24 32 48 64 128 256; do
    icons+=("usr/share/icons/hicolor/${size}x$size/apps/$id.png")
done
for file in usr/bin/paroskop "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml" \
    "${icons[@]}" usr/share/man/man6/paroskop.6.gz usr/share/doc/paroskop/copyright \
    usr/share/doc/paroskop/changelog.gz; do
    [ -s "$work/root/$file" ] || fail "the package lacks $file"
done
[ -x "$work/root/usr/bin/paroskop" ] || fail "the program is not executable"

# A PNG's width and height are the big-endian words at bytes 16 and 20.
for icon in "${icons[@]}"; do
    size=${icon#usr/share/icons/hicolor/}
    size=${size%%x*}
    read -r -a header <<<"$(od -An -tu1 -j16 -N8 "$work/root/$icon")"
    width=$(((header[2] << 8) + header[3]))
    height=$(((header[6] << 8) + header[7]))
    [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "$icon is ${width}x$height"
done

launcher=$work/root/usr/share/applications/$id.desktop
metainfo=$work/root/usr/share/metainfo/$id.metainfo.xml
desktop-file-validate "$launcher" || fail "the launcher does not validate"
# The metainfo and the tree around it, as lintian and a software centre check them. The program
# has no homepage, and an address made up would lead nowhere: AppStream 1.0 warns of the missing
# one (a warning fails validation; 0.16 has no such check), so that one warning alone is let
# through. Any other warning or error fails.
if ! appstreamcli validate-tree --no-net "$work/root" >"$work/appstream.log"; then
    others=$(grep -E '^ *[EW]: ' "$work/appstream.log" | grep -v ' url-homepage-missing$' || true)
    [ -z "$others" ] && grep -qE '^ *W: .* url-homepage-missing$' "$work/appstream.log" \
        || fail "the metainfo does not validate: $(cat "$work/appstream.log")"
fi
# What a menu and a software centre make of them, the packaged program on the menu's PATH.
PATH="$work/root/usr/bin:$PATH" /usr/bin/python3 "$source/tests/desktop_read.py" "$launcher" "$metainfo" \
    || fail "the desktop reads the launcher or the metainfo wrong"
key() { sed -n "s/^$1=//p" "$launcher"; }
[ "$(key Name)" = "Пароскоп" ] || fail "Name=$(key Name)"
# The desktop ties the running window to the launcher through these, and finds the icon by name.
[ "$(key StartupWMClass)" = "$id" ] || fail "StartupWMClass=$(key StartupWMClass)"
[ "$(key Icon)" = "$id" ] || fail "Icon=$(key Icon)"
[ -x "$work/root/usr/bin/$(key Exec)" ] || fail "Exec=$(key Exec) is not the packaged program"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
    || fail "the metainfo does not launch the launcher"

# One version everywhere: the package's, the metainfo's newest release, the changelog's top entry.
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
changelog=$(zcat "$work/root/usr/share/doc/paroskop/changelog.gz" | sed -n '1s/^paroskop (\([^)]*\)).*/\1/p')
[ "$release" = "$(field Version)" ] && [ "$changelog" = "$(field Version)" ] \
    || fail "package $(field Version), metainfo release $release, changelog $changelog"

# A software centre fetches what the metainfo names from the web, and the program has no
# place there: no homepage, no screenshots at an address of their own. None is made up.
addresses=$(grep -oE '(https?|ftp)://[^<" ]*' "$metainfo" || true)
[ -z "$addresses" ] || fail "the metainfo names addresses the program does not have: $addresses"

# Lintian repeats AppStream's verdict where it knows the check: that is judged above.
lintian_skip=()
if lintian-explain-tags appstream-metadata-validation-failed >/dev/null 2>&1; then
    lintian_skip=(--suppress-tags appstream-metadata-validation-failed)
fi
lintian --display-info --fail-on error,warning "${lintian_skip[@]}" "$deb" >"$work/lintian.log" 2>&1 \
    || fail "lintian: $(grep -v 'root privileges' "$work/lintian.log")"
# Hardened as Debian hardens its own programs, which lintian only mentions.
! grep -q hardening- "$work/lintian.log" || fail "lintian: $(grep hardening- "$work/lintian.log")"
echo "1 passed, 0 failed"
