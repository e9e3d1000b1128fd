#!/usr/bin/env bash
# Stress run of the canvas's move thread under Wine. Runs the move-thread and
# Synchronize tests many times in a row, and the saver stepping from its move
# thread now and then, each run under a time limit, with a second Wine program
# (the same tests in a prefix of their own) and two busy loops beside them.
# Reports how many runs ended. A run still going at its limit gets the stacks
# of every thread written next to its log (winedbg "bt all" in the prefix and
# gdb on the process) before it is killed.
#
#   scripts/stress-move-thread.sh [RUNS]            (default 200)
#
# Environment:
#   STRESS_LIMIT          seconds a test run may take (default 120)
#   STRESS_SAVER_EVERY    one saver run after every N test runs (default 20; 0: none)
#   STRESS_SAVER_SECONDS  how long the saver steps before it is sent input (default 60)
#   STRESS_OUT            folder for logs and stacks (default: a new temporary one)
#   TOLP_BUILD_ROOT       build root holding windows/ (default build); a copy
#                         of the three programs in the same places also serves
# Expects the packages of `scripts/install-deps.sh stress` (gdb, xdotool)
# besides the Windows ones. Exits 0 when every run ended and passed.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
source scripts/lib.sh

root=${TOLP_BUILD_ROOT:-build}
build=$root/windows
runs=${1:-200}
limit=${STRESS_LIMIT:-120}
saver_every=${STRESS_SAVER_EVERY:-20}
saver_seconds=${STRESS_SAVER_SECONDS:-60}

tests_filter='CanvasAutoMove.*:CanvasIdleStep.*'
thread_filter='Thread.*'

if [ -z "${STRESS_INSIDE:-}" ]; then
  # Outside: build what the runs need, make the prefixes and the display.
  if [ -f "$build/CMakeCache.txt" ]; then
    cmake --build "$build" -j 2 --target canvas_tests vcl_thread_tests tolp_scr || exit 1
  fi
  out=${STRESS_OUT:-$(mktemp -d -t stress-move-thread.XXXXXX)}
  mkdir -p "$out"
  companion=$(mktemp -d)
  private_wine_prefix "$companion"
  echo "logs and stacks: $out"
  STRESS_INSIDE=1 STRESS_OUT=$out STRESS_COMPANION=$companion \
    wine_session_on_virtual_screen bash "$0" "$runs"
  exit $?
fi

# Inside a Wine session (scripts/wine-session.sh) on a virtual display.
out=$STRESS_OUT
stop=$out/stop
rm -f "$stop"

# The second Wine program: the same tests in a prefix of their own, over and over.
(
  export WINEPREFIX=$STRESS_COMPANION
  bash scripts/wine-session.sh bash -c '
    while [ ! -e "$1" ]; do
      timeout -k 10 300 "$2" "$3/tests/win/canvas_tests.exe" --gtest_filter="$4" >/dev/null 2>&1
    done' companion "$stop" "$TOLP_WINE" "$build" "$tests_filter" >/dev/null 2>&1
) &
companion_pid=$!
busy_pids=()
for _ in 1 2; do
  (while [ ! -e "$stop" ]; do :; done) &
  busy_pids+=($!)
done

# Writes the stacks of every thread of the process PID (the Windows program
# PROGRAM under its loader) into FILE.
capture_stacks() {
  local pid=$1 file=$2 program=$3 module addresses stacks
  module=$(basename "$program")
  module=${module%.*}
  # gdb first: it leaves the process as it found it. winedbg here now and
  # then misses a process that is busy, so it gets three tries.
  {
    echo "== gdb: thread apply all bt (process $pid)"
    timeout 120 gdb -p "$pid" -batch -ex "info threads" -ex "thread apply all bt"
    for try in 1 2 3; do
      echo
      echo "== winedbg: bt all (try $try)"
      stacks=$(timeout 120 "$TOLP_WINE" winedbg --command "bt all" 2>&1)
      echo "$stacks"
      grep -A2 "in process .*$module" <<<"$stacks" | grep -q "^=>" && break
    done
  } >"$file" 2>&1
  # winedbg does not read the program's own debugging information: name
  # those frames from it.
  addresses=$(grep -oE "0x[0-9a-f]+ in $module \(" "$file" | cut -d' ' -f1)
  echo "== frames of $module" >>"$file"
  for address in $addresses; do
    echo "$address: $(x86_64-w64-mingw32-addr2line -f -C -i -p -e "$program" "$address" | tr '\n' ' ')"
  done >>"$file"
}

# Runs a Windows program in the background under `timeout`; sets $run_pid to
# the timeout's process and $program_pid to the program's.
start_program() {
  timeout -k 10 $((limit + 300)) "$TOLP_WINE" "$@" &
  run_pid=$!
  program_pid=
  for _ in $(seq 50); do
    program_pid=$(pgrep -P "$run_pid" | head -n 1)
    [ -n "$program_pid" ] && break
    sleep 0.1
  done
}

# Waits up to SECONDS for the program; 0 when it ended in time.
wait_program() {
  local seconds=$1
  for _ in $(seq $((seconds * 10))); do
    kill -0 "$run_pid" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}

# Stacks, then the end of a program that did not end in time; its status is 124.
end_hung_program() {
  local stacks=$1 program=$2
  capture_stacks "${program_pid:-$run_pid}" "$stacks" "$program"
  [ -n "$program_pid" ] && kill -KILL "$program_pid" 2>/dev/null
  kill -KILL "$run_pid" 2>/dev/null
  wait "$run_pid" 2>/dev/null
  return 124
}

# One test program run; prints nothing, leaves its log in $out.
test_run() {
  local name=$1 program=$2 filter=$3 log=$out/$1.log
  start_program "$program" --gtest_filter="$filter" >"$log" 2>&1
  if wait_program "$limit"; then
    wait "$run_pid"
  else
    end_hung_program "$out/$name.stacks.txt" "$program"
  fi
}

# The saver with UseThread: it steps for a while, then a pointer move must end it.
saver_run() {
  local name=$1 speed=$2 log=$out/$1.log
  local key='HKCU\Software\TolpScreenSaver\TolpSaver'
  "$TOLP_WINE" reg add "$key" /v UseThread /d 1 /f >/dev/null 2>&1
  "$TOLP_WINE" reg add "$key" /v Speed /d "$speed" /f >/dev/null 2>&1
  "$TOLP_WINE" reg add "$key" /v MoveRandom /d 1 /f >/dev/null 2>&1
  "$TOLP_WINE" reg add "$key" /v Interval /d 1 /f >/dev/null 2>&1
  start_program "$build/saver/tolp.scr" /s >"$log" 2>&1
  if wait_program "$saver_seconds"; then
    echo "the saver ended before it was sent input" >>"$log"
    wait "$run_pid"
    return 1
  fi
  # The first position only marks where the pointer is; a move away ends it.
  for x in 100 300 500 700; do
    xdotool mousemove "$x" 200 >/dev/null 2>&1
    sleep 0.5
  done
  if wait_program 30; then
    wait "$run_pid"
  else
    end_hung_program "$out/$name.stacks.txt" "$build/saver/tolp.scr"
  fi
}

ended=0
passed=0
hung=0
total=0
count() { # status name
  total=$((total + 1))
  if [ "$1" -eq 124 ]; then
    hung=$((hung + 1))
    echo "run $2: did not end; stacks in $out/$2.stacks.txt"
  else
    ended=$((ended + 1))
    if [ "$1" -eq 0 ]; then passed=$((passed + 1)); else echo "run $2: ended with status $1 (log $out/$2.log)"; fi
  fi
}

start=$(date +%s)
saver_runs=0
for i in $(seq "$runs"); do
  test_run "canvas-$i" "$build/tests/win/canvas_tests.exe" "$tests_filter"
  count $? "canvas-$i"
  test_run "thread-$i" "$build/tests/win/vcl_thread_tests.exe" "$thread_filter"
  count $? "thread-$i"
  if [ "$saver_every" -gt 0 ] && [ $((i % saver_every)) -eq 0 ]; then
    saver_runs=$((saver_runs + 1))
    # Every other saver run steps as fast as it can.
    saver_run "saver-$saver_runs" $(((saver_runs % 2) * 20))
    count $? "saver-$saver_runs"
  fi
  if [ $((i % 10)) -eq 0 ]; then
    echo "$(date -u +%H:%M:%S) after $i rounds: $ended of $total runs ended, $passed passed, $hung hung"
  fi
done

touch "$stop"
for pid in "${busy_pids[@]}"; do wait "$pid"; done
wait "$companion_pid"

echo "$runs rounds in $(($(date +%s) - start)) s: $ended of $total runs ended ($passed passed), $hung hung" \
  "(each round: canvas_tests $tests_filter, vcl_thread_tests $thread_filter; a saver run every $saver_every)"
[ "$hung" -eq 0 ] && [ "$passed" -eq "$total" ]
