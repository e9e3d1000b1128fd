#!/usr/bin/env bash
# Installs what the build needs, builds Tolp, records the default scene into
# an animated GIF with the tolp tool, and runs the screen saver under Wine:
# on your display when there is one (move the mouse or press a key to end
# it), otherwise for ten seconds on a virtual display, keeping a screenshot.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
root=${TOLP_BUILD_ROOT:-build}
jobs=$(nproc)

bash scripts/install-deps.sh all
configure_native "$root/native" >/dev/null
cmake --build "$root/native" --target tolp -j "$jobs"
configure_windows "$root/windows" >/dev/null
cmake --build "$root/windows" --target tolp_scr -j "$jobs"

mkdir -p out
"$root/native/tools/tolp" record --size 240x260 --steps 3000 --every 10 --scale 2 -o out/default-scene.gif
echo "Recorded the default scene (3000 steps at 240 x 260 cells) into $(pwd)/out/default-scene.gif"

saver="$root/windows/saver/tolp.scr"
export WINEPREFIX=${WINEPREFIX:-$HOME/.tolp-wine}
use_quiet_wine
if [ -n "${DISPLAY:-}" ]; then
  echo "Running the screen saver on your display: move the mouse or press a key to end it."
  bash scripts/wine-session.sh "$TOLP_WINE" "$saver" /s
else
  wine_session_on_virtual_screen bash -c '
    "$TOLP_WINE" "$1" /s &
    sleep 10
    import -window root out/saver.png
  ' run-saver "$saver"
  echo "Ran the screen saver for 10 s on a virtual display; a screenshot is in $(pwd)/out/saver.png"
fi
