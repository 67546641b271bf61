#!/usr/bin/env bash
# Fetches Debian's Qt base source of exactly the installed host Qt's version into the cache,
# once, and prints its folder. Both cross builds (Windows, web) start from it.
#
# The source comes through a private apt source list and state made from the machine's own
# apt sources with deb-src added, so the project names no mirror and the machine's own apt
# configuration is left as it is.
set -euo pipefail

cache=${XDG_CACHE_HOME:-$HOME/.cache}/paroskop
version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
base=$cache/qt6-base-$version
source_dir=$base/source
if [ -f "$source_dir/.complete" ]; then
    echo "$source_dir"
    exit 0
fi

apt_dir=$base/apt
rm -rf "$apt_dir" "$source_dir"
mkdir -p "$apt_dir"/{lists/partial,archives/partial,sources.list.d,preferences.d} "$source_dir"

# One-line sources: each "deb" line again as "deb-src". Deb822 sources: deb-src among the types.
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$list" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list"
done >"$apt_dir/sources.list"
for sources in /etc/apt/sources.list.d/*.sources; do
    [ -f "$sources" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$sources" >"$apt_dir/sources.list.d/$(basename "$sources")"
done

apt_options=(
    -o Dir::Etc::SourceList="$apt_dir/sources.list"
    -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
    -o Dir::Etc::PreferencesParts="$apt_dir/preferences.d"
    -o Dir::State::Lists="$apt_dir/lists"
    -o Dir::State::Status=/dev/null
    -o Dir::Cache="$apt_dir"
    -o Dir::Cache::Archives="$apt_dir/archives"
    -o Debug::NoLocking=1
    # The files are the user's own, so apt needs no user of its own to fetch them.
    -o APT::Sandbox::User="$(id -un)"
)
echo "Fetching the source of qt6-base $version" >&2
apt-get "${apt_options[@]}" -q update >&2
(cd "$base" && apt-get "${apt_options[@]}" -q source --download-only "qt6-base=$version" >&2)
# With Debian's patches, as Debian builds its own Qt.
dsc=$(ls "$base"/qt6-base_*.dsc)
rm -rf "$source_dir"
dpkg-source -x "$dsc" "$source_dir" >&2
touch "$source_dir/.complete"
echo "$source_dir"
