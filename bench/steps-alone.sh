#!/usr/bin/env bash
# The share of one core the steps alone take: `tolp bench` steps the default
# scene of SIZE STEPS times, and the processor time of those steps (user and
# system, less that of a run of 10 steps, which builds the scene the same way)
# at FPS steps a second is printed as a percentage of one core.
# Usage: bench/steps-alone.sh TOLP SIZE STEPS FPS
# Processor time, not the tool's own wall-clock rate: on a busy machine the
# wall clock counts the waits for a core too.
set -euo pipefail
tool=$1 size=$2 steps=$3 fps=$4

# User plus system seconds of one `tolp bench` run.
processorSeconds() {
  local TIMEFORMAT='%U %S'
  { time "$tool" bench --size "$size" --steps "$1" >/dev/null; } 2>&1 | awk '{ print $1 + $2 }'
}

full=$(processorSeconds "$steps")
short=$(processorSeconds 10)
awk -v full="$full" -v short="$short" -v steps="$steps" -v fps="$fps" 'BEGIN {
  perStep = (full - short) / (steps - 10)
  printf "%.2f\n", (perStep > 0 ? 100 * fps * perStep : 0)
}'
