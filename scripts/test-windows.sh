#!/usr/bin/env bash
# Cross-builds the Windows side (mingw-w64) and runs its test programs under
# Wine inside a virtual X display, in a Wine prefix made for this run.
# Build tree: build/windows (override the root with TOLP_BUILD_ROOT).
# Expects the packages of `scripts/install-deps.sh windows`.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
root=${TOLP_BUILD_ROOT:-build}
jobs=$(nproc)

configure_windows "$root/windows" -DTOLP_WERROR=ON
cmake --build "$root/windows" -j "$jobs"

fallback_prefix=$(mktemp -d)
private_wine_prefix "$fallback_prefix"

# One display and one Wine server for the whole run: the prefix is made once,
# then every test program starts in it.
xvfb-run -a bash scripts/wine-session.sh bash scripts/windows-checks.sh "$root/windows" "$root/native/tools/tolp"

# The tests of faces and captions once more, where Wine answers the Japanese
# face names with a face that has no Latin letters: there the programs' own
# choice of face is what is tested.
WINEPREFIX=$fallback_prefix TOLP_WINE_FACES=fallback xvfb-run -a bash scripts/wine-session.sh \
  bash scripts/windows-face-checks.sh "$root/windows"
