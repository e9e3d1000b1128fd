#!/usr/bin/env bash
# A picture of the editor's tools at work, for looking at and for its manual:
# the tool bar, the palette, and a part of the default scene, run for a few
# seconds, selected with the Select tool, copied and pasted: its floating
# copy follows the pointer.
#   bash scripts/screenshot-editor-tools.sh [OUT.png] [LANG] [DPI]
# (default docs/editor-tools.png, the system's language, 96 dots per inch).
# LANG, for example ja_JP.UTF-8, picks the interface language Wine reports;
# DPI is Wine's LogPixels, set in a new prefix, on a virtual screen as much
# larger than 1024 x 768 as the density is. Builds tolpedit first
# (build/windows; TOLP_BUILD_ROOT changes build/).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
root=${TOLP_BUILD_ROOT:-build}
out=${1:-docs/editor-tools.png}
language=${2:-${LANG:-C.UTF-8}}
dpi=${3:-96}
mkdir -p "$(dirname "$out")"

build_windows_targets "$root" tolpedit

shot=$(mktemp --suffix=.png)
private_wine_prefix "$shot"
width=$((1024 * dpi / 96))
height=$((768 * dpi / 96))

# Points of the default scene in the editor's window at 96 dots per inch,
# scaled for the density: the layout grows with it.
at() { echo $(($1 * dpi / 96)) $(($2 * dpi / 96)); }
LANG=$language LC_ALL=$language xvfb-run -a -s "-screen 0 ${width}x${height}x24" bash -c '
  "$TOLP_WINE" wineboot --init >/dev/null 2>&1
  "$TOLP_WINE" reg add "HKCU\\Control Panel\\Desktop" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
  "$TOLP_WINESERVER" -k
  "$TOLP_WINESERVER" -w
  bash scripts/wine-session.sh bash -c "
    \"\$TOLP_WINE\" explorer /desktop=shot,$2 \"$3\" &
    sleep 8
    xdotool mousemove $5 click 1 key space
    sleep 6
    xdotool key space key s
    sleep 0.5
    xdotool mousemove $6 mousedown 1 mousemove $7 sleep 0.3 mousemove $8 mouseup 1
    sleep 0.5
    xdotool key ctrl+c mousemove $9 sleep 0.3 key ctrl+v sleep 0.5 mousemove ${10}
    sleep 1
    import -window root \"$4\"
  "
' take-shot "$dpi" "${width}x${height}" "$root/windows/editor/tolpedit.exe" "$shot" \
  "$(at 600 660)" "$(at 150 205)" "$(at 250 300)" "$(at 430 420)" "$(at 200 390)" "$(at 210 400)"
# The editor's window (900 x 700 at 96 dots per inch) is at the top left.
convert "$shot" -crop "$((900 * dpi / 96))x$((700 * dpi / 96))+0+0" +repage "$out"
echo "$out"
