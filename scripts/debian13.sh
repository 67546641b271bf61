#!/usr/bin/env bash
# Runs a command (a shell when none is given) as root on Debian 13, in the checkout. On a
# Debian 13 machine that is the machine itself. On Debian 12 it is a root made once with
# Debian's debootstrap and cached outside the checkout, keyed by what it was made from, and
# entered with chroot in a mount namespace of its own: the checkout and the cross builds'
# cache at the same paths as outside, a private /tmp and /run.
#
#     scripts/debian13.sh scripts/test.sh
#
# Its apt sources are the machine's own Debian sources with the release's name changed, so
# the project names no mirror.
set -euo pipefail
project=$(cd "$(dirname "$0")/.." && pwd)
suite=trixie
# shellcheck source=/dev/null
. /etc/os-release
if [ "${VERSION_CODENAME:-}" = "$suite" ]; then
    cd "$project"
    exec "${@:-bash}"
fi
[ "${ID:-}" = debian ] || { echo "A Debian 13 root is made on Debian only." >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || exec sudo "$0" "$@"

host=$VERSION_CODENAME
cache=${XDG_CACHE_HOME:-$HOME/.cache}/paroskop
mkdir -p "$cache"

# The machine's Debian sources of its own release, renamed: deb822 stanzas and one-line
# entries whose suites name the release (the release, -updates, -security).
sources_for_suite() {
    for sources in /etc/apt/sources.list.d/*.sources; do
        [ -f "$sources" ] || continue
        awk -v RS= -v ORS='\n\n' -v host="$host" '$0 ~ "Suites:[^\n]*" host' "$sources"
    done | sed -E "/^Suites:/ s/\<$host\>/$suite/g"
    for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$list" ] || continue
        grep -E "^[[:space:]]*deb[[:space:]].*[[:space:]]$host([[:space:]]|-)" "$list" || true
    done | sed -E "s/\<$host\>/$suite/g"
}

# debootstrap's mirror: the address of the entry that holds the release itself.
mirror() {
    sources_for_suite | awk -v suite="$suite" '
        /^URIs:/ { uri = $2 }
        /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == suite && uri) { print uri; exit } }
        /^[[:space:]]*deb[[:space:]]/ {
            sub(/\[[^]]*\][[:space:]]*/, "")
            if ($3 == suite) { print $2; exit }
        }'
}

make_root() {
    local root=$1 address
    address=$(mirror)
    [ -n "$address" ] || { echo "No Debian source of $host in this machine's apt sources." >&2; exit 1; }
    rm -rf "$root.new"
    echo "Making a Debian 13 root in $root" >&2
    debootstrap --variant=minbase "$suite" "$root.new" "$address" >&2
    rm -f "$root.new"/etc/apt/sources.list
    sources_for_suite >"$root.new/etc/apt/sources.list.d/debian.sources"
    # How this machine's apt reaches its sources (a snapshot's dates, say) holds inside too.
    grep -h '^Acquire::.*;[[:space:]]*$' /etc/apt/apt.conf.d/* >"$root.new/etc/apt/apt.conf.d/90machine" || true
    # No services start inside: the tests start their own.
    printf '#!/bin/sh\nexit 101\n' >"$root.new/usr/sbin/policy-rc.d"
    chmod +x "$root.new/usr/sbin/policy-rc.d"
    touch "$root.new/.complete"
    mv "$root.new" "$root"
}

# Installed before the key is taken, since its version is part of the key.
command -v debootstrap >/dev/null || "$project/scripts/install-deps.sh" debootstrap
key=$( (echo "$suite minbase $(dpkg --print-architecture)"
        dpkg-query -W -f='${Version}\n' debootstrap 2>/dev/null || true
        sources_for_suite) | sha256sum | cut -c1-12)
root=$cache/debian13-$key
[ -f "$root/.complete" ] || make_root "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf"

# Git reads a worktree's history from the repository it belongs to.
common=$(git -C "$project" rev-parse --path-format=absolute --git-common-dir 2>/dev/null || true)

export root project cache common
exec unshare --mount --fork -- bash -euo pipefail -c '
    mount --make-rprivate /
    bind() { mkdir -p "$root$1"; mount --bind "$1" "$root$1"; }
    mount -t proc proc "$root/proc"
    mount --rbind /sys "$root/sys"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs tmpfs "$root/tmp"
    mount -t tmpfs tmpfs "$root/run"
    bind "$project"
    bind "$cache"
    case "$common" in "" | "$project"/*) ;; *) bind "$common" ;; esac
    exec chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        XDG_CACHE_HOME="$(dirname "$cache")" ${CI:+CI=$CI} \
        bash -c "cd \"\$0\" && exec \"\$@\"" "$project" "$@"
' debian13 "${@:-bash}"
