#!/usr/bin/env bash
# Makes the Windows installer (MSI, with wixl) and the portable zip from the
# Windows build's install tree:
#   build-windows-packages.sh WINDOWS_BUILD OUT_DIR
# Prints the two files' paths.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
icons=$(cd "$here/../icons" && pwd)
repo=$(cd "$here/../.." && pwd)
build=$1
out=$(mkdir -p "$2" && cd "$2" && pwd)

version=$(sed -n 's/^#define TOLP_VERSION "\(.*\)"$/\1/p' "$build/packaging/include/TolpVersion.h")
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

cmake --install "$build" --prefix "$stage" >/dev/null
# The debugging information stays in the build; exports and resources stay in the programs.
x86_64-w64-mingw32-strip "$stage"/bin/tolp.scr "$stage"/bin/tolpedit.exe "$stage"/bin/tolp.exe
# Texts with Windows line ends.
sed -e "s/@VERSION@/$version/" -e 's/$/\r/' "$here/README.txt" >"$stage/README.txt"
sed -e 's/$/\r/' "$repo/LICENSE" >"$stage/LICENSE.txt"

msi=$out/tolp-$version-x64.msi
rm -f "$msi"
# wixl takes source files by names relative to where it runs.
cp -r "$icons" "$stage/icons"
(cd "$stage" && wixl -a x64 -D Version="$version" -D Stage=. -D Icons=icons -o "$msi" "$here/tolp.wxs")

# The zip: one folder, the programs side by side with the scenes beside them.
folder=$stage/zip/Tolp-$version
mkdir -p "$folder"
cp -r "$stage"/bin/tolp.scr "$stage"/bin/tolpedit.exe "$stage"/bin/tolp.exe "$stage"/bin/scenes \
  "$stage/README.txt" "$stage/LICENSE.txt" "$folder/"
zip=$out/tolp-$version-windows-x64.zip
rm -f "$zip"
(cd "$stage/zip" && TZ=UTC find "Tolp-$version" -exec touch -d "2026-01-01 00:00:00" {} + &&
  find "Tolp-$version" | LC_ALL=C sort | zip -q -X -D "$zip" -@)
echo "$msi"
echo "$zip"
