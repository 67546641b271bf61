#!/usr/bin/env bash
# Plays Пароскоп in a browser: builds the page into build-web/ as far as it is not built yet
# (scripts/build-web.sh), then serves build-web/dist as a host should (web/Caddyfile) at
# http://localhost:8000/, in the foreground, until Ctrl+C. Caddy runs where the build
# installed it, on Debian 13 or in the Debian 13 root; it starts no service, and what it
# writes for itself goes to a folder removed as it stops.
# PAROSKOP_DIST serves another folder of the checkout as it stands, with no build;
# PAROSKOP_PORT another port (the tests use both).
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(. /etc/os-release && echo "$VERSION_CODENAME")" = trixie ] ||
    exec scripts/debian13.sh env ${PAROSKOP_DIST:+PAROSKOP_DIST="$PAROSKOP_DIST"} \
        ${PAROSKOP_PORT:+PAROSKOP_PORT="$PAROSKOP_PORT"} "scripts/$(basename "$0")" "$@"

[ -n "${PAROSKOP_DIST:-}" ] || scripts/build-web.sh

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
echo "Пароскоп at http://localhost:${PAROSKOP_PORT:-8000}/ (Ctrl+C stops it)" >&2
HOME=$home XDG_CONFIG_HOME=$home XDG_DATA_HOME=$home \
    caddy run --config web/Caddyfile --adapter caddyfile
