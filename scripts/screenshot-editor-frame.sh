#!/usr/bin/env bash
# Pictures of the scene editor with a new empty scene (a wall border on empty
# cells) at several zooms, to look at the frame around the grid, and of the
# New dialog over the editor. tolpedit.exe runs under Wine in Wine's own
# desktop on a virtual display:
#   bash scripts/screenshot-editor-frame.sh [OUT_DIR] [LANG] [DPI] [SCREEN]
# defaults: out/, C.UTF-8, 96, 1024x768. LANG ja_JP.UTF-8 shows the Japanese
# texts; DPI is Wine's density (LogPixels), SCREEN the desktop's size, for
# example 192 1280x1000. Writes OUT_DIR/editor-frame-DPI-new.png and
# editor-frame-DPI-zoomN.png. Builds the editor first (build/windows;
# TOLP_BUILD_ROOT changes build/).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
root=${TOLP_BUILD_ROOT:-build}
out=${1:-out}
language=${2:-${LANG:-C.UTF-8}}
dpi=${3:-96}
screen=${4:-1024x768}
mkdir -p "$out"

build_windows_targets "$root" tolpedit

shots=$(mktemp -d)
private_wine_prefix "$shots"

LANG=$language LC_ALL=$language xvfb-run -a -s "-screen 0 ${screen}x24" bash scripts/wine-session.sh bash -c '
  "$TOLP_WINE" reg add "HKCU\\Control Panel\\Desktop" /v LogPixels /t REG_DWORD /d "$2" /f >/dev/null
  "$TOLP_WINE" explorer /desktop=shot,"$3" "$1" &
  sleep 6
  xdotool key ctrl+n
  sleep 2
  import -window root "$4/new.png"
  xdotool key Return
  sleep 2
  import -window root "$4/fit.png"
  for zoom in 1 2 3 4; do
    for _ in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16; do xdotool key ctrl+minus; done
    for ((i = 1; i < zoom; i++)); do xdotool key ctrl+plus; done
    sleep 1
    import -window root "$4/zoom$zoom.png"
  done
  for _ in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16; do xdotool key ctrl+plus; done
  sleep 1
  import -window root "$4/zoom16.png"
' take-shots "$root/windows/editor/tolpedit.exe" "$dpi" "$screen" "$shots"
cp "$shots/new.png" "$out/editor-frame-$dpi-new.png"
for zoom in 1 2 3 4 16; do cp "$shots/zoom$zoom.png" "$out/editor-frame-$dpi-zoom$zoom.png"; done
ls "$out"/editor-frame-"$dpi"-*.png
