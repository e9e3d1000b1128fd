#!/usr/bin/env bash
# Measures tolpsaver's processor share: runs it full screen on a virtual X
# display for SECONDS (default 10, in slices of 2) with the given options and
# prints the share of one core it used (user and system time of the hack
# alone), its frame rate, and the share the steps alone take at that rate
# (bench/steps-alone.sh: `tolp bench` at the scene's size, measured between
# the slices while the hack is stopped: bench/share-beside-steps.sh). The
# ratio of the two is what the frames add to the steps.
# Usage: bench/hack-cpu.sh [--screen WxH] [--scene WxH] [--runs N] [SECONDS] [tolpsaver options...]
#   --screen WxH  the virtual screen (default 1024x768)
#   --scene WxH   the default scene's size in cells (tolpsaver -size; default 240x260)
#   --runs N      measure N times in a row (default 1)
# Without tolpsaver options the picture stays put (-no-wander).
# Example: bench/hack-cpu.sh --screen 3840x2160 --scene 1920x1080 --runs 3 10 -no-wander -zoom 2
# A benchmark, not a test: the figure depends on the machine and its load.
set -euo pipefail
cd "$(dirname "$0")/.."
root=${TOLP_BUILD_ROOT:-build}
screen=1024x768
scene=240x260
runs=1
while [ $# -gt 0 ]; do
  case "$1" in
    --screen) screen=$2; shift 2 ;;
    --scene) scene=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    *) break ;;
  esac
done
seconds=10
if [ $# -gt 0 ] && [[ "$1" =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi
hack="$root/native/x11/tolpsaver"
tool="$root/native/tools/tolp"
for program in "$hack" "$tool"; do
  [ -x "$program" ] || { echo "build $program first (cmake --build $root/native --target tolpsaver tolp)" >&2; exit 1; }
done
if [ $# -eq 0 ]; then set -- -no-wander; fi

if [ -z "${TOLP_HACK_CPU_INSIDE:-}" ]; then
  TOLP_HACK_CPU_INSIDE=1 exec xvfb-run -a -s "-screen 0 ${screen}x24" \
    bash "$0" --screen "$screen" --scene "$scene" --runs "$runs" "$seconds" "$@"
fi

source bench/share-beside-steps.sh

measure() {
  local log pid fps share alone
  log=$(mktemp)
  "$hack" -root -fps -size "$scene" "$@" 2>"$log" &
  pid=$!
  sleep 1  # past start-up
  read -r share alone < <(share_beside_steps_alone "$pid" "$seconds" "$tool" "$scene" 50)
  kill -TERM "$pid"
  wait "$pid" || true
  # The frame rates of the measured seconds, their median.
  fps=$(awk '/frames per second/ { print $2 }' "$log" | sort -n |
    awk '{ a[NR] = $1 } END { print NR ? a[int((NR + 1) / 2)] : 0 }')
  rm -f "$log"
  # The steps alone at the hack's frame rate rather than at 50.
  awk -v share="$share" -v fps="$fps" -v alone="$alone" -v s=$((2 * ((seconds + 1) / 2))) 'BEGIN {
    alone = alone * fps / 50
    printf "processor: %.2f%% of one core over %d s at %d frames per second; ", share, s, fps
    printf "steps alone: %.2f%%; ratio %.1f\n", alone, (alone > 0 ? share / alone : 0)
  }'
}

echo "screen $screen, scene $scene, tolpsaver $*"
for _ in $(seq "$runs"); do measure "$@"; done
