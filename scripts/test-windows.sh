#!/usr/bin/env bash
# Cross-builds the Windows side (mingw-w64) and runs its test programs under
# Wine inside a virtual X display, in a Wine prefix made for this run.
# Build tree: build/windows (override the root with TOLP_BUILD_ROOT).
# Expects the packages of `scripts/install-deps.sh windows`.
set -euo pipefail
cd "$(dirname "$0")/.."
root=${TOLP_BUILD_ROOT:-build}
jobs=$(nproc)

cmake -S . -B "$root/windows" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLP_WERROR=ON
cmake --build "$root/windows" -j "$jobs"

WINEPREFIX=$(mktemp -d)
fallback_prefix=$(mktemp -d)
export WINEPREFIX WINEDEBUG=-all
# No .NET or HTML engine: their installers would ask for downloads.
export WINEDLLOVERRIDES="mscoree,mshtml="
trap 'rm -rf "$WINEPREFIX" "$fallback_prefix"' EXIT

# One display and one Wine server for the whole run: the prefix is made once,
# then every test program starts in it.
xvfb-run -a bash scripts/wine-session.sh bash scripts/windows-checks.sh "$root/windows" "$root/native/tools/tolp"

# The tests of faces and captions once more, where Wine answers the Japanese
# face names with a face that has no Latin letters: there the programs' own
# choice of face is what is tested.
WINEPREFIX=$fallback_prefix TOLP_WINE_FACES=fallback xvfb-run -a bash scripts/wine-session.sh \
  bash scripts/windows-face-checks.sh "$root/windows"
