#!/usr/bin/env bash
# Copies the licence texts of the code that Qt bundles, for the parts named, from Debian's Qt
# source into a built Qt's licenses/ folder, with the Qt version: the notices read them there.
#
# usage: qt-licences.sh QT_SOURCE QT_PREFIX QT_VERSION PART...
set -euo pipefail
source_dir=$1 prefix=$2 version=$3
shift 3
for part in "$@"; do
    mkdir -p "$prefix/licenses/$part"
    find "$source_dir/src/3rdparty/$part" -maxdepth 2 -type f \
        \( -iname '*licen[cs]e*' -o -iname 'copying*' -o -iname 'ftl.txt' \) \
        -exec cp {} "$prefix/licenses/$part/" \;
done
echo "$version" >"$prefix/licenses/debian-version"
