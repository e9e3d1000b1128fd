#!/usr/bin/env bash
# A picture of the scene editor offering to restore the recovery copy of an
# editor that ended before its scene was saved. A copy of a gallery scene is
# put in the recovery folder of a fresh Wine prefix, with no lock held, as a
# killed editor leaves it; then tolpedit.exe starts under Wine in Wine's own
# desktop on a virtual display:
#   bash scripts/screenshot-editor-recovery.sh [OUT_DIR] [LANG]
# defaults: out/, C.UTF-8. LANG ja_JP.UTF-8 shows the Japanese texts. Writes
# OUT_DIR/editor-recovery-LANGUAGE.png (en or ja) and
# OUT_DIR/editor-recovery-LANGUAGE-restored.png (the scene after Yes).
# Builds the editor first (build/windows; TOLP_BUILD_ROOT changes build/).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
root=${TOLP_BUILD_ROOT:-build}
out=${1:-out}
language=${2:-${LANG:-C.UTF-8}}
case "$language" in
  ja*) short=ja ;;
  *) short=en ;;
esac
mkdir -p "$out"

build_windows_targets "$root" tolpedit

shots=$(mktemp -d)
private_wine_prefix "$shots"

LANG=$language LC_ALL=$language xvfb-run -a -s "-screen 0 1024x768x24" bash scripts/wine-session.sh bash -c '
  local_data=$("$TOLP_WINE" cmd /c echo %LOCALAPPDATA% | tr -d "\r")
  recovery=$("$TOLP_WINE" winepath -u "$local_data\\Tolp\\Recovery")
  mkdir -p "$recovery"
  cp "$2" "$recovery/4242-1.tolp"
  printf "%s" "C:\\scenes\\marble-run.tolp" >"$recovery/4242-1.path"
  "$TOLP_WINE" explorer /desktop=shot,1024x768 "$1" &
  sleep 8
  import -window root "$3/offer.png"
  xdotool key Return
  sleep 2
  import -window root "$3/restored.png"
' take-shots "$root/windows/editor/tolpedit.exe" scenes/marble-run.tolp "$shots"
cp "$shots/offer.png" "$out/editor-recovery-$short.png"
cp "$shots/restored.png" "$out/editor-recovery-$short-restored.png"
ls "$out"/editor-recovery-"$short"*.png
