#!/usr/bin/env bash
# Installs what is missing, builds, and starts Пароскоп.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "paroskop: no display found; run this from a graphical session" >&2
    exit 1
fi
exec build/paroskop
