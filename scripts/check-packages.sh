#!/usr/bin/env bash
# Installs and removes the packages that scripts/package.sh left in dist/:
# the Debian package with dpkg (as root), the MSI with msiexec under Wine in
# a virtual display and a Wine prefix made for this run.
set -uo pipefail
cd "$(dirname "$0")/.."
status=0

bash packaging/debian/check-deb.sh dist/tolp_*.deb || status=1

WINEPREFIX=$(mktemp -d)
export WINEPREFIX WINEDEBUG=-all
# No .NET or HTML engine: their installers would ask for downloads.
export WINEDLLOVERRIDES="mscoree,mshtml="
trap 'rm -rf "$WINEPREFIX"' EXIT
xvfb-run -a bash scripts/wine-session.sh bash packaging/windows/check-msi.sh dist/tolp-*-x64.msi scenes/rain.tolp ||
  status=1
exit $status
