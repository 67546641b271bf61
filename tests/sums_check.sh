#!/usr/bin/env bash
# A folder of downloads as a user checks it against its SHA256SUMS: every file of the folder
# named there once, each with the digest it has.
set -euo pipefail
cd "$1"
fail() { echo "FAIL: $*"; exit 1; }
listed=$(sed 's/^[0-9a-f]\{64\}  //' SHA256SUMS | sort)
present=$(find . -type f ! -path ./SHA256SUMS | sed 's|^\./||' | sort)
[ "$listed" = "$present" ] || fail "SHA256SUMS names ${listed//$'\n'/ }; the folder holds ${present//$'\n'/ }"
sha256sum --check --strict --quiet SHA256SUMS || fail "a file is not the one SHA256SUMS names"
echo "1 passed, 0 failed"
