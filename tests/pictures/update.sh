#!/usr/bin/env bash
# Redraws the reference pictures from a build (default build/): both densities, offscreen,
# as ctest runs the picture test. Look at every picture that changed before committing it.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
cmake --build "$build" --target test_pictures
rm -f "$here"/1x/*.png "$here"/2x/*.png
for scale in 1 2; do
    PAROSKOP_UPDATE_PICTURES=1 QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=$scale \
        QT_ENABLE_HIGHDPI_SCALING=0 "$build/tests/test_pictures" >/dev/null
done
git -C "$here" status --short -- .
