#!/usr/bin/env bash
# Installs what is missing, builds, and starts Пароскоп (which says so when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec build/paroskop
