#!/usr/bin/env bash
# Takes pictures of the scene editor's Scene menu dialogs as Windows draws
# them: tolpedit.exe under Wine in Wine's own desktop window on a virtual
# display. Opens Colours (and the system's colour dialog from the swatch of
# grain type 14), Scene Settings and Resize through the menu's keys, and keeps
# each picture cut down to the editor's window.
#   bash scripts/screenshot-scene-dialogs.sh [OUT_DIR] [LANG]   (default docs/)
# LANG, for example ja_JP.UTF-8, picks the interface language Wine reports.
# Builds the Windows side first (build/windows; TOLP_BUILD_ROOT changes build/).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
root=${TOLP_BUILD_ROOT:-build}
out=${1:-docs}
language=${2:-${LANG:-C.UTF-8}}
mkdir -p "$out"

build_windows_targets "$root" tolpedit

shots=$(mktemp -d)
private_wine_prefix "$shots"

LANG=$language LC_ALL=$language wine_session_on_virtual_screen bash -c '
  shot() { sleep 2; import -window root "$2/$1.png"; }
  "$TOLP_WINE" explorer /desktop=shot,1024x768 "$1" &
  sleep 8
  xdotool key alt+s c
  sleep 2
  xdotool mousemove 700 360 click 1
  shot colour-dialog "$2"
  # Red, green and blue typed in (the dialog opens in the red field), then
  # OK: grain type 14 turns red at once.
  xdotool key ctrl+a type 255
  xdotool key Tab ctrl+a type 0
  xdotool key Tab ctrl+a type 0
  xdotool key Return
  shot colours "$2"
  xdotool key Return alt+s s
  shot scene-settings "$2"
  xdotool key Escape alt+s r
  shot resize "$2"
  xdotool key Escape
' take-shots "$root/windows/editor/tolpedit.exe" "$shots"
# The editor's window (900 x 700 at 96 dots per inch) is at the top left.
for shot in "$shots"/*.png; do
  convert "$shot" -crop 900x700+0+0 +repage "$out/editor-$(basename "$shot")"
  echo "$out/editor-$(basename "$shot")"
done
