#!/usr/bin/env bash
# Checks that the Windows build installs its programs side by side, with the
# gallery's scenes in the "scenes" folder beside them:
#   check-install-layout.sh BUILD_DIR SCENES_DIR
# The editor's Preview in Saver starts the tolp.scr beside it.
set -uo pipefail
build=$1
scenes=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null || exit 1
status=0
expected=(bin/tolp.scr bin/tolpedit.exe bin/tolp.exe)
for scene in "$scenes"/*.tolp; do expected+=("bin/scenes/$(basename "$scene")"); done
for file in "${expected[@]}"; do
  if [ ! -f "$prefix/$file" ]; then
    echo "not installed: $file" >&2
    status=1
  fi
done
[ $status -eq 0 ] && echo "installed side by side: ${expected[*]}"
exit $status
