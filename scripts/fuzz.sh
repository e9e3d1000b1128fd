#!/usr/bin/env bash
# Fuzzes the scene-file reader with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer for a bounded time, starting from a seed corpus of
# valid files. Any crash, leak, sanitizer report or broken promise of the
# reader fails the run; the offending input is kept in $root/fuzz/findings.
# TOLP_FUZZ_SECONDS sets the time (default 60), TOLP_BUILD_ROOT the build root.
set -euo pipefail
cd "$(dirname "$0")/.."
root=${TOLP_BUILD_ROOT:-build}
seconds=${TOLP_FUZZ_SECONDS:-60}
out="$root/fuzz"

CXX=clang++ cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLP_WERROR=ON -DTOLP_FUZZ=ON
cmake --build "$out" -j "$(nproc)" --target scene_fuzz scene_fuzz_seeds

rm -rf "$out/seeds" "$out/findings" "$out/scratch"
mkdir -p "$out/seeds" "$out/corpus" "$out/findings" "$out/scratch"
"$out/tests/fuzz/scene_fuzz_seeds" "$out/seeds"
TMPDIR="$out/scratch" "$out/tests/fuzz/scene_fuzz" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$out/findings/" -print_final_stats=1 "$out/corpus" "$out/seeds"
