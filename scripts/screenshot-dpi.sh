#!/usr/bin/env bash
# Pictures of the settings dialog and the running saver under Wine at a given
# density of the screen, for looking at:
#   bash scripts/screenshot-dpi.sh DPI [OUT_DIR]     (default out/)
# Writes OUT_DIR/settings-dialog-DPI.png and OUT_DIR/saver-DPI.png. The
# density is Wine's LogPixels (HKCU\Control Panel\Desktop), set in a new
# prefix before the server that reads it starts; the virtual screen is
# 1024 x 768 at 96 dpi and as much larger as the density is. Expects the
# Windows build in build/windows (TOLP_BUILD_ROOT changes the root).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
dpi=${1:?usage: screenshot-dpi.sh DPI [OUT_DIR]}
out=${2:-out}
build=${TOLP_BUILD_ROOT:-build}/windows
mkdir -p "$out"
cmake --build "$build" --target tolp_scr >/dev/null

shots=$(mktemp -d)
private_wine_prefix "$shots"
width=$((1024 * dpi / 96))
height=$((768 * dpi / 96))

xvfb-run -a -s "-screen 0 ${width}x${height}x24" bash -c '
  "$TOLP_WINE" wineboot --init >/dev/null 2>&1
  "$TOLP_WINE" reg add "HKCU\\Control Panel\\Desktop" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
  "$TOLP_WINESERVER" -k
  "$TOLP_WINESERVER" -w
  bash scripts/wine-session.sh bash -c "
    \"\$TOLP_WINE\" explorer /desktop=shot,$2 \"$3\" /c &
    sleep 8
    import -window root \"$4/dialog.png\"
    \"\$TOLP_WINESERVER\" -k
    \"\$TOLP_WINESERVER\" -w
    \"\$TOLP_WINE\" \"$3\" /s &
    sleep 8
    import -window root \"$4/saver.png\"
  "
' shoot "$dpi" "${width}x${height}" "$build/saver/tolp.scr" "$shots"
# The dialog alone, out of the plain desktop around it; the saver whole.
convert "$shots/dialog.png" -trim +repage "$out/settings-dialog-$dpi.png"
cp "$shots/saver.png" "$out/saver-$dpi.png"
echo "$out/settings-dialog-$dpi.png $out/saver-$dpi.png"
