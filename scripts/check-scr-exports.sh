#!/usr/bin/env bash
# Checks that the screen saver exports the names other programs look up in it:
#   check-scr-exports.sh OBJDUMP TOLP_SCR
# the preview parent and the two window globals, and the grain canvas's
# methods.
set -uo pipefail
objdump=$1
scr=$2

exports=$("$objdump" -p "$scr" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p') || exit 1
status=0
for name in ParentHandle frmDesktop frmSetting \
  _ZN11TTolpCanvas9move1stepEv _ZN11TTolpCanvas4loadERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE \
  _ZN11TTolpCanvasC1EP10TComponent; do
  if ! grep -qE "\] $name\$" <<<"$exports"; then
    echo "$scr does not export $name" >&2
    status=1
  fi
done
[ $status -eq 0 ] && echo "$scr exports the window globals and the canvas methods"
exit $status
