# Sourced by bench/hack-cpu.sh and scripts/saver-load.sh: the processor share
# of a running program beside the share the steps alone take.
#
# The machine's speed swings for minutes at a time with other jobs (the steps
# alone have taken 3 % of a core in one minute and 5 % in the next), so the
# two are measured in the same stretch of time: the program runs in slices of
# 2 s, and after each slice it is stopped while bench/steps-alone.sh measures
# the steps alone once, as many steps as the program had taken by then (the
# step's cost changes as the scene runs: more grains move once the barrier
# opened).
#
#   share_beside_steps_alone PID SECONDS TOOL SCENE STEPS_A_SECOND
# prints "SHARE ALONE": the program's user and system time over the slices
# (SECONDS, rounded up to whole slices) as a percentage of one core, and the
# mean share the steps alone take at STEPS_A_SECOND.
share_beside_steps_alone() {
  local pid=$1 seconds=$2 tool=$3 scene=$4 rate=$5
  local slices ticks=0 before after steps shares=()
  slices=$(((seconds + 1) / 2))
  steps=$rate  # about a second has passed since the program started
  for _ in $(seq "$slices"); do
    before=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    sleep 2
    after=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    ticks=$((ticks + after - before))
    kill -STOP "$pid"
    steps=$((steps + 2 * rate))
    shares+=("$(bash bench/steps-alone.sh "$tool" "$scene" "$((steps > 20 ? steps : 20))" "$rate")")
    kill -CONT "$pid"
  done
  printf '%s\n' "${shares[@]}" | awk -v t="$ticks" -v hz="$(getconf CLK_TCK)" -v s=$((2 * slices)) '
    { sum += $1 } END { printf "%.2f %.2f\n", 100 * t / hz / s, NR ? sum / NR : 0 }'
}
