#!/usr/bin/env bash
# The tests of faces and captions, run inside a Wine session whose Japanese
# face names give a face without Latin letters (TOLP_WINE_FACES=fallback,
# scripts/wine-session.sh):
#   windows-face-checks.sh WINDOWS_BUILD
set -uo pipefail
source "$(dirname "$0")/lib.sh"
build=$1
filter='FontFace.*:ControlsOnAForm.TheFont*:SettingDialog.*Glyph*:SettingDialog.*Clipped*:EditorFont.*:EditorDialogs.*'
status=0
for program in vcl_tests shell_tests editor_window_tests; do
  "$TOLP_WINE" "$build/tests/win/$program.exe" --gtest_filter="$filter" || status=1
done
exit $status
