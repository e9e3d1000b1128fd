#!/usr/bin/env bash
# Builds every package into dist/ (made, not kept), installing what it needs:
#   tolp-VERSION-x64.msi            the Windows installer
#   tolp-VERSION-windows-x64.zip    the Windows programs for people who do not install
#   tolp_VERSION_ARCH.deb           the Debian package (lintian: no errors)
#   SHA256SUMS                      their checksums
# Build trees: build/native and build/windows (override the root with TOLP_BUILD_ROOT).
set -euo pipefail
cd "$(dirname "$0")/.."
root=${TOLP_BUILD_ROOT:-build}
jobs=$(nproc)

bash scripts/install-deps.sh native
bash scripts/install-deps.sh windows
bash scripts/install-deps.sh package

cmake -S . -B "$root/native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLP_WERROR=ON >/dev/null
cmake --build "$root/native" -j "$jobs" --target tolp tolpsaver
cmake -S . -B "$root/windows" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLP_WERROR=ON >/dev/null
cmake --build "$root/windows" -j "$jobs" --target tolp_scr tolpedit tolp

rm -rf dist
mkdir -p dist
deb=$(bash packaging/debian/build-deb.sh "$root/native" dist)
bash packaging/windows/build-windows-packages.sh "$root/windows" dist >/dev/null
# (lintian frowns on running as root, which is how CI runs.)
if ! lint=$(lintian --fail-on error "$deb" 2>&1); then
  echo "$lint" >&2
  echo "package: lintian reports errors in $deb" >&2
  exit 1
fi
grep -v 'running with root privileges' <<<"$lint" || true
(cd dist && sha256sum -- *.msi *.zip *.deb >SHA256SUMS)
ls -l dist
