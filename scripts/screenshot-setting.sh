#!/usr/bin/env bash
# Takes a picture of the settings dialog as Windows draws it: the dialog runs
# under Wine in Wine's own desktop window (so that its caption and frame show)
# on a virtual display, and the picture is cut down to the dialog.
#   bash scripts/screenshot-setting.sh [OUT.png] [LANG]   (default out/settings-dialog.png)
# LANG, for example ja_JP.UTF-8, picks the interface language Wine reports,
# which the dialog's texts follow. TOLP_WINE_FACES=fallback shows it where
# Wine gives a Japanese face without Latin letters (scripts/wine-session.sh).
# Builds the Windows side first (build/windows; TOLP_BUILD_ROOT changes build/).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
root=${TOLP_BUILD_ROOT:-build}
out=${1:-out/settings-dialog.png}
language=${2:-${LANG:-C.UTF-8}}
mkdir -p "$(dirname "$out")"

build_windows_targets "$root" setting_demo

shot=$(mktemp --suffix=.png)
private_wine_prefix "$shot"

# The dialog closes itself after 6 s; the picture is taken after 4.
LANG=$language LC_ALL=$language wine_session_on_virtual_screen bash -c '
  "$TOLP_WINE" explorer /desktop=shot,1024x768 "$1" 6 &
  sleep 4
  import -window root "$2"
  wait
' take-shot "$root/windows/demos/setting_demo.exe" "$shot"
# Everything but the dialog is the plain desktop colour.
convert "$shot" -trim +repage "$out"
echo "$out"
