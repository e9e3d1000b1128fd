#!/usr/bin/env bash
# Installs what the build needs, builds the tolp tool and records the default
# scene running into an animated GIF.
set -euo pipefail
cd "$(dirname "$0")/.."
root=${TOLP_BUILD_ROOT:-build}

bash scripts/install-deps.sh native
cmake -S . -B "$root/native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/native" --target tolp -j "$(nproc)"

mkdir -p out
"$root/native/tools/tolp" record --size 240x260 --steps 3000 --every 10 --scale 2 -o out/default-scene.gif
echo "Recorded the default scene (3000 steps at 240 x 260 cells) into $(pwd)/out/default-scene.gif"
