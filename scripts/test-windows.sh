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
export WINEPREFIX WINEDEBUG=-all
# No .NET or HTML engine: their installers would ask for downloads.
export WINEDLLOVERRIDES="mscoree,mshtml="
trap 'rm -rf "$WINEPREFIX"' EXIT

# One display and one Wine server for the whole run: the prefix is made once
# (wineboot), then every test program starts in it.
xvfb-run -a bash -c '
  set -uo pipefail
  wine=/usr/lib/wine/wine64
  server=/usr/lib/wine/wineserver
  "$wine" wineboot --init >/dev/null 2>&1
  # Let the prefix finish setting itself up: a program that opens its first
  # window while that still goes on waits 10 s for the system services.
  "$server" --wait
  "$server" --persistent
  # The virtual display has no window manager: without this, Wine waits 2 s
  # for one whenever a top-level window is hidden or destroyed.
  "$wine" reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /d N /f >/dev/null
  ctest --test-dir "$1" --verbose --timeout 300
  status=$?
  # The engine built by mingw must step exactly as the native one: the same
  # simulation through both tools must give the same file, byte for byte.
  if [ -x "$2" ]; then
    scratch=$(mktemp -d)
    "$wine" "$1/tools/tolp.exe" simulate --size 112x192 --steps 3000 -o "$scratch/windows.tolp" &&
      "$2" simulate --size 112x192 --steps 3000 -o "$scratch/native.tolp" &&
      cmp "$scratch/windows.tolp" "$scratch/native.tolp" &&
      echo "tolp.exe under Wine and the native tolp simulate the same scene, byte for byte" || status=1
    rm -rf "$scratch"
  fi
  "$server" --kill
  exit $status
' run-windows-tests "$root/windows" "$root/native/tools/tolp"
