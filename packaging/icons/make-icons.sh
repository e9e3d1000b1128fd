#!/usr/bin/env bash
# Redraws the programs' icons (tolp.ico for the saver, tolpedit.ico for the
# editor, tolp-scene.ico for scene files) into packaging/icons/ with
# make_icons: an hourglass whose sand is the engine's own grains, at 16, 24,
# 32, 48 and 256 pixels. The tests check that the checked-in icons are
# exactly what this makes.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=${TOLP_BUILD_ROOT:-build}
cmake -S . -B "$root/native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/native" --target make_icons
"$root/native/packaging/make_icons" packaging/icons
ls -l packaging/icons/*.ico
