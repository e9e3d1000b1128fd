#!/usr/bin/env bash
# Installs every package the build and the tests need on a fresh Debian machine.
# Usage: scripts/install-deps.sh [native|windows|package|stress|all]   (default: all)
set -euo pipefail

what=${1:-all}

native=(build-essential cmake ninja-build clang libclang-rt-14-dev
        googletest libgtest-dev libbenchmark-dev
        libcli11-dev libpng-dev libgif-dev pkg-config
        libx11-dev libxext-dev xvfb xauth xdotool imagemagick xscreensaver)
# fonts-droid-fallback: a Japanese face without Latin letters, which Wine may
# give for a Japanese face name; one Windows test run sees to that.
windows=(g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev mingw-w64-tools binutils-mingw-w64-x86-64
         wine64 fonts-wine xvfb xauth imagemagick fonts-ipafont-gothic
         fonts-droid-fallback)
# The packages (scripts/package.sh) and their checks: the MSI, the zip, the
# Debian package and its manual pages.
package=(wixl msitools zip unzip dpkg-dev fakeroot lintian man-db groff-base)
# The stress run of the move thread (scripts/stress-move-thread.sh): stacks and pointer input.
stress=(gdb xdotool)

case "$what" in
  native) pkgs=("${native[@]}") ;;
  windows) pkgs=("${windows[@]}") ;;
  package) pkgs=("${package[@]}") ;;
  stress) pkgs=("${stress[@]}") ;;
  all) pkgs=("${native[@]}" "${windows[@]}" "${package[@]}" "${stress[@]}") ;;
  *) echo "usage: $0 [native|windows|package|stress|all]" >&2; exit 2 ;;
esac

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=
[ "$(id -u)" -eq 0 ] || SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
