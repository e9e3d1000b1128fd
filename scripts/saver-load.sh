#!/usr/bin/env bash
# Measures the screen saver under Wine: how much processor it takes and how
# many frames a second it shows, with the default settings, stepping from
# idle time and then from the move thread:
#   bash scripts/saver-load.sh [SECONDS]        (default 10)
# For each: `tolp.scr /s` runs for SECONDS and its processor time (user and
# system, read from the process's /proc entry: Wine runs it as a Linux
# process) is printed as a share of one core; then saver_load.exe, the same
# saver window in a program that reports the canvas's frames per second,
# runs as long. Expects the Windows build in build/windows (TOLP_BUILD_ROOT
# changes the root) and the packages of `scripts/install-deps.sh windows`.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
build=${TOLP_BUILD_ROOT:-build}/windows
seconds=${1:-10}

if [ "${TOLP_SAVER_LOAD_INSIDE:-}" != 1 ]; then
  cmake --build "$build" --target tolp_scr saver_load >/dev/null
  private_wine_prefix
  TOLP_SAVER_LOAD_INSIDE=1 wine_session_on_virtual_screen bash "$0" "$seconds"
  exit
fi

ticks=$(getconf CLK_TCK)

# User plus system time of a process, in clock ticks.
busyTicks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

for useThread in 0 1; do
  "$TOLP_WINE" reg add 'HKCU\Software\TolpScreenSaver\TolpSaver' /v UseThread /d "$useThread" /f >/dev/null
  echo "UseThread $useThread, Speed 20, ${seconds} s:"

  "$TOLP_WINE" "$build/saver/tolp.scr" /s &
  saver=$!
  sleep 2 # past the start
  before=$(busyTicks "$saver")
  sleep "$seconds"
  after=$(busyTicks "$saver")
  kill "$saver"
  wait "$saver" 2>/dev/null || true
  awk -v busy=$((after - before)) -v tck="$ticks" -v s="$seconds" \
    'BEGIN { printf "  tolp.scr /s: %.2f s of processor, %.1f%% of one core\n", busy / tck, 100 * busy / tck / s }'

  "$TOLP_WINE" "$build/demos/saver_load.exe" "$seconds" | sed 's/^/  saver_load: /'
done
