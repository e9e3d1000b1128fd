#!/usr/bin/env bash
# Measures tolpsaver's processor share: runs it full screen on a virtual X
# display (1024 x 768) for N seconds (default 10) with the given options
# (default: the default scene at 20 ms a step) and prints the share of one
# core it used (user and system time of the hack alone) and its frame rate.
# Usage: bench/hack-cpu.sh [SECONDS] [tolpsaver options...]
# A benchmark, not a test: the figure depends on the machine and its load.
set -euo pipefail
cd "$(dirname "$0")/.."
root=${TOLP_BUILD_ROOT:-build}
seconds=${1:-10}
shift || true
hack="$root/native/x11/tolpsaver"
[ -x "$hack" ] || { echo "build $hack first (cmake --build $root/native --target tolpsaver)" >&2; exit 1; }

measure() {
  local log ticks
  log=$(mktemp)
  "$hack" -root -fps "$@" 2>"$log" &
  local pid=$!
  sleep 1  # past start-up
  ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
  local before after hz
  before=$(ticks)
  sleep "$seconds"
  after=$(ticks)
  kill -TERM "$pid"
  wait "$pid" || true
  hz=$(getconf CLK_TCK)
  awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "processor: %.2f%% of one core over %d s\n", 100 * t / hz / s, s }'
  # The frame rates of the measured seconds, their median.
  tail -n "$seconds" "$log" | awk '{ print $2 }' | sort -n | awk '{ a[NR] = $1 } END { if (NR) print "frames per second: " a[int((NR + 1) / 2)] }'
  rm -f "$log"
}
if [ $# -eq 0 ]; then set -- -no-wander; fi
if [ -z "${TOLP_HACK_CPU_INSIDE:-}" ]; then
  TOLP_HACK_CPU_INSIDE=1 exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$seconds" "$@"
fi
measure "$@"
