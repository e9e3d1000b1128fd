#!/usr/bin/env bash
# Takes two pictures of the editor's saver commands as Windows draws them:
# tolpedit.exe opens a scene under Wine in Wine's own desktop window, its File
# menu is opened (docs/editor-saver-menu.png), then Preview in Saver starts
# tolp.scr beside it, which shows the scene alone (docs/saver-preview.png).
#   bash scripts/screenshot-saver-preview.sh [SCENE] [OUTDIR]
# (default scenes/marble-run.tolp and docs). Builds the Windows side first
# (build/windows; TOLP_BUILD_ROOT changes build/).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
root=${TOLP_BUILD_ROOT:-build}
scene=$(realpath "${1:-scenes/marble-run.tolp}")
out=${2:-docs}
mkdir -p "$out"

build_windows_targets "$root" tolpedit tolp_scr

# The editor finds the saver beside itself.
programs=$(mktemp -d)
private_wine_prefix "$programs"
cp "$root/windows/editor/tolpedit.exe" "$root/windows/saver/tolp.scr" "$programs/"

wine_session_on_virtual_screen bash -c '
  "$TOLP_WINE" explorer /desktop=shot,1024x768 "$1" "Z:$2" &
  sleep 6
  xdotool key alt+f
  sleep 1
  import -window root "$3/editor-saver-menu.png"
  xdotool key p
  sleep 5
  import -window root "$3/saver-preview.png"
  xdotool key a
  sleep 1
' take-shots "$programs/tolpedit.exe" "$scene" "$out"
convert "$out/editor-saver-menu.png" -crop 520x330+0+0 +repage "$out/editor-saver-menu.png"
echo "$out/editor-saver-menu.png $out/saver-preview.png"
