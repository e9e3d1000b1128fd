#!/usr/bin/env bash
# Rebuilds the gallery's scene files in scenes/ from scenes/GalleryScenes.cpp.
# The tests check that the shipped files are exactly what this makes.
set -euo pipefail
cd "$(dirname "$0")/.."
root=${TOLP_BUILD_ROOT:-build}
cmake -S . -B "$root/native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/native" --target make_gallery
"$root/native/scenes/make_gallery" scenes
ls -l scenes/*.tolp
