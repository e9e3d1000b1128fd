#!/usr/bin/env bash
# Makes the Debian package from a native build's install tree:
#   build-deb.sh NATIVE_BUILD OUT_DIR
# tolp in /usr/bin, tolpsaver in xscreensaver's hack folder with its settings
# description in the daemon's config folder, the gallery in
# /usr/share/tolp/scenes, the manual pages, the copyright and changelog; the
# dependencies from the libraries the two programs link (dpkg-shlibdeps).
# Prints the package's path.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
out=$2

version=$(sed -n 's/^#define TOLP_VERSION "\(.*\)"$/\1/p' "$build/packaging/include/TolpVersion.h")
arch=$(dpkg --print-architecture)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
root=$stage/root
umask 022

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
programs=("$root/usr/bin/tolp" "$root/usr/libexec/xscreensaver/tolpsaver")
for program in "${programs[@]}"; do
  [ -x "$program" ] || { echo "build-deb: $program was not installed" >&2; exit 1; }
  strip --strip-unneeded --remove-section=.comment --remove-section=.note "$program"
done
gzip -9n "$root"/usr/share/man/man*/*
doc=$root/usr/share/doc/tolp
mkdir -p "$doc"
cp "$here/copyright" "$doc/copyright"
sed "s/@VERSION@/$version/g" "$here/changelog.in" | gzip -9n >"$doc/changelog.gz"
find "$root" -type d -exec chmod 755 {} +
find "$root" -type f -exec chmod 644 {} +
chmod 755 "${programs[@]}"

# dpkg-shlibdeps reads the package's name from a control file.
mkdir -p "$stage/debian"
printf 'Source: tolp\n\nPackage: tolp\nArchitecture: any\n' >"$stage/debian/control"
depends=$(cd "$stage" && dpkg-shlibdeps -O "${programs[@]/#$stage\//}" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || { echo "build-deb: dpkg-shlibdeps found no dependencies" >&2; exit 1; }

mkdir -p "$root/DEBIAN"
size=$(du -sk --apparent-size "$root/usr" | cut -f1)
sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$arch/" -e "s/@SIZE@/$size/" -e "s/@DEPENDS@/$depends/" \
  "$here/control.in" >"$root/DEBIAN/control"
(cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$root/DEBIAN/md5sums"
chmod 644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

mkdir -p "$out"
package=$out/tolp_${version}_${arch}.deb
dpkg-deb --root-owner-group -Zxz --build "$root" "$package" >/dev/null
echo "$package"
