#!/usr/bin/env bash
# Redraws the reference pictures of the release it runs on from a build (default build/): both
# densities, offscreen, as ctest runs the picture test. Look at every picture that changed
# before committing it.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
cmake --build "$build" --target test_pictures
started=$(mktemp)
trap 'rm -f "$started"' EXIT
for scale in 1 2; do
    PAROSKOP_UPDATE_PICTURES=1 QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=$scale \
        QT_ENABLE_HIGHDPI_SCALING=0 "$build/tests/test_pictures" >/dev/null
done
# The pictures of states that are gone: those not redrawn in the folders this run drew into.
find "$here" -name '*.png' -newer "$started" -printf '%h\n' | sort -u | while read -r folder; do
    find "$folder" -maxdepth 1 -name '*.png' ! -newer "$started" -delete
done
# What changed, where git is at hand (a build root may have none).
! command -v git >/dev/null || git -C "$here" status --short -- .
