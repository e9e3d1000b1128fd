#!/usr/bin/env bash
# Installs what the build needs, builds every target and runs every test suite.
# Build trees live under build/ (override with TOLP_BUILD_ROOT).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
root=${TOLP_BUILD_ROOT:-build}
jobs=$(nproc)

bash scripts/install-deps.sh all

section() { printf '\n==== %s ====\n' "$*"; }

# The native test suites include the Linux display's (tests/x11): the hack and
# `tolp play` run on virtual X servers that the test programs start themselves.
section "native build, warnings as errors"
configure_native "$root/native" -DTOLP_WERROR=ON
cmake --build "$root/native" -j "$jobs"
ctest --test-dir "$root/native" --output-on-failure -j "$jobs"

# This build also takes the step's portable grain loop, which the other builds
# replace with the hand-written x86-64 one: both are held to the same model.
section "native build under AddressSanitizer and UndefinedBehaviorSanitizer, portable step"
CXX=clang++ cmake -S . -B "$root/sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOLP_WERROR=ON -DTOLP_SANITIZE=ON \
  -DTOLP_PORTABLE_STEP=ON
cmake --build "$root/sanitize" -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/sanitize" --output-on-failure -j "$jobs"

section "fuzzing the scene-file reader (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)"
TOLP_BUILD_ROOT="$root" bash scripts/fuzz.sh

section "Windows build (mingw-w64), tests under Wine"
TOLP_BUILD_ROOT="$root" bash scripts/test-windows.sh

# The packages, built as scripts/package.sh builds them, installed and removed
# again: the Debian package with dpkg, the MSI under Wine.
section "packages: the MSI, the zip and the Debian package, installed and removed"
TOLP_BUILD_ROOT="$root" bash scripts/package.sh
bash scripts/check-packages.sh
