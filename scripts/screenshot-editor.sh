#!/usr/bin/env bash
# Takes a picture of the scene editor as Windows draws it: tolpedit.exe runs
# under Wine in Wine's own desktop window (so that its menu and caption show)
# on a virtual display, runs the default scene for a few seconds (Space, then
# Space again to pause), and the picture is cut down to the editor's window.
#   bash scripts/screenshot-editor.sh [OUT.png] [LANG]   (default docs/editor.png)
# LANG, for example ja_JP.UTF-8, picks the interface language Wine reports.
# Builds the Windows side first (build/windows; TOLP_BUILD_ROOT changes build/).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
root=${TOLP_BUILD_ROOT:-build}
out=${1:-docs/editor.png}
language=${2:-${LANG:-C.UTF-8}}
mkdir -p "$(dirname "$out")"

build_windows_targets "$root" tolpedit

shot=$(mktemp --suffix=.png)
private_wine_prefix "$shot"

LANG=$language LC_ALL=$language wine_session_on_virtual_screen bash -c '
  "$TOLP_WINE" explorer /desktop=shot,1024x768 "$1" &
  sleep 6
  xdotool key space
  sleep 4
  xdotool key space
  sleep 1
  import -window root "$2"
' take-shot "$root/windows/editor/tolpedit.exe" "$shot"
# The editor's window (900 x 700 at 96 dots per inch) is at the top left.
convert "$shot" -crop 900x700+0+0 +repage "$out"
echo "$out"
