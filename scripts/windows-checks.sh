#!/usr/bin/env bash
# The Windows checks, run inside a Wine session (scripts/wine-session.sh):
#   windows-checks.sh WINDOWS_BUILD [NATIVE_TOLP]
# Runs every Windows test program; then, when the native tool is there,
# checks that the engine built by mingw steps exactly as the native one: the
# same simulation through both tools must give the same file, byte for byte.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
build=$1
native=${2:-}

ctest --test-dir "$build" --verbose --timeout 300
status=$?

if [ -n "$native" ] && [ -x "$native" ]; then
  scratch=$(mktemp -d)
  if "$TOLP_WINE" "$build/tools/tolp.exe" simulate --size 112x192 --steps 3000 -o "$scratch/windows.tolp" &&
    "$native" simulate --size 112x192 --steps 3000 -o "$scratch/native.tolp" &&
    cmp "$scratch/windows.tolp" "$scratch/native.tolp"; then
    echo "tolp.exe under Wine and the native tolp simulate the same scene, byte for byte"
  else
    echo "tolp.exe under Wine and the native tolp differ" >&2
    status=1
  fi
  rm -rf "$scratch"
fi
exit $status
