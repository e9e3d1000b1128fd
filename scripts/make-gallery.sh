#!/usr/bin/env bash
# Rebuilds the gallery: the scene files in scenes/ from scenes/GalleryScenes.cpp
# (the tests check that the shipped files are exactly what this makes), and
# their animated pictures in docs/gallery/, recorded with `tolp record`.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
root=${TOLP_BUILD_ROOT:-build}
configure_native "$root/native" >/dev/null
cmake --build "$root/native" --target make_gallery tolp
"$root/native/scenes/make_gallery" scenes
mkdir -p docs/gallery
for scene in scenes/*.tolp; do
  name=$(basename "$scene" .tolp)
  "$root/native/tools/tolp" record "$scene" --steps 3000 --every 20 --scale 2 -o "docs/gallery/$name.gif"
done
ls -l scenes/*.tolp docs/gallery/*.gif
