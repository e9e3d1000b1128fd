#!/usr/bin/env bash
# Measures the screen saver under Wine: how much processor it takes and how
# many frames a second it shows, stepping from idle time and then from the
# move thread:
#   bash scripts/saver-load.sh [--screen WxH] [--scene WxH] [--use-thread 0|1] [--runs N] [SECONDS]
#   --screen WxH      the virtual screen (default 1024x768)
#   --scene WxH       the saver's Width and Height settings (default 240x260)
#   --use-thread 0|1  only that UseThread setting (default: both, 0 first)
#   --runs N          measure each N times (default 1)
#   SECONDS           how long each measurement lasts (default 10)
# The other settings keep their defaults (Speed 20). For each: `tolp.scr /s`
# runs for SECONDS and its processor time (user and system, read from the
# process's /proc entry: Wine runs it as a Linux process) is printed as a
# share of one core, beside the share the steps alone take at 50 steps a
# second, Speed 20's pace (bench/steps-alone.sh: `tolp bench` at the scene's
# size, measured between slices of the run while the saver is stopped:
# bench/share-beside-steps.sh). Then saver_load.exe, the same saver
# window in a program that reports the canvas's frames per second, runs as
# long. Expects the Windows build in build/windows and the native `tolp` in
# build/native (TOLP_BUILD_ROOT changes the root) and the packages of
# `scripts/install-deps.sh windows`.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
root=${TOLP_BUILD_ROOT:-build}
build=$root/windows
tool=$root/native/tools/tolp
screen=1024x768
scene=240x260
threadModes="0 1"
runs=1
while [ $# -gt 0 ]; do
  case "$1" in
    --screen) screen=$2; shift 2 ;;
    --scene) scene=$2; shift 2 ;;
    --use-thread) threadModes=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    *) break ;;
  esac
done
seconds=${1:-10}

if [ "${TOLP_SAVER_LOAD_INSIDE:-}" != 1 ]; then
  if [ -f "$build/CMakeCache.txt" ]; then cmake --build "$build" --target tolp_scr saver_load >/dev/null; fi
  [ -x "$tool" ] || { echo "build $tool first (cmake --build $root/native --target tolp)" >&2; exit 1; }
  private_wine_prefix
  TOLP_SAVER_LOAD_INSIDE=1 TOLP_SCREEN=$screen wine_session_on_virtual_screen \
    bash "$0" --screen "$screen" --scene "$scene" --use-thread "$threadModes" --runs "$runs" "$seconds"
  exit
fi

source bench/share-beside-steps.sh
settings='HKCU\Software\TolpScreenSaver\TolpSaver'

"$TOLP_WINE" reg add "$settings" /v Width /d "${scene%x*}" /f >/dev/null
"$TOLP_WINE" reg add "$settings" /v Height /d "${scene#*x}" /f >/dev/null
echo "screen $screen, scene $scene, Speed 20, ${seconds} s a run"
for useThread in $threadModes; do
  "$TOLP_WINE" reg add "$settings" /v UseThread /d "$useThread" /f >/dev/null
  echo "UseThread $useThread:"
  for _ in $(seq "$runs"); do
    "$TOLP_WINE" "$build/saver/tolp.scr" /s &
    saver=$!
    sleep 2 # past the start
    read -r share alone < <(share_beside_steps_alone "$saver" "$seconds" "$tool" "$scene" 50)
    kill "$saver"
    wait "$saver" 2>/dev/null || true
    awk -v share="$share" -v alone="$alone" 'BEGIN {
      printf "  tolp.scr /s: %.1f%% of one core; steps alone %.1f%%, ratio %.1f\n",
        share, alone, (alone > 0 ? share / alone : 0)
    }'
    "$TOLP_WINE" "$build/demos/saver_load.exe" "$seconds" | sed 's/^/  saver_load: /'
  done
done
