# shellcheck shell=bash
# What the scripts share, sourced by each of them from the repository's root:
#   source scripts/lib.sh
# (or "$(dirname "$0")/lib.sh" where the script may run from elsewhere).

# Wine's programs; the launcher is not on PATH. Exported, because the scripts
# hand them on to the shells they start inside a Wine session.
export TOLP_WINE=/usr/lib/wine/wine64
export TOLP_WINESERVER=/usr/lib/wine/wineserver

# Configures a build tree (Ninja, optimised with debugging information) from
# the repository's root:
#   configure_native DIR [CMAKE_ARGS...]
#   configure_windows DIR [CMAKE_ARGS...]    (cross-compiled with mingw-w64)
configure_native() {
  cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${@:2}"
}
configure_windows() {
  configure_native "$1" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake "${@:2}"
}

# Builds Windows targets for a script that shows them, warnings as errors,
# in ROOT/windows (configured first):
#   build_windows_targets ROOT TARGET...
build_windows_targets() {
  configure_windows "$1/windows" -DTOLP_WERROR=ON >/dev/null
  cmake --build "$1/windows" -j "$(nproc)" --target "${@:2}"
}

# Wine quiet, and without the .NET and HTML engines: their installers would
# ask for downloads.
use_quiet_wine() {
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
}

# A Wine prefix of this run's own in WINEPREFIX (scripts/wine-session.sh
# makes it on first use), removed when the script exits, together with PATHS:
#   private_wine_prefix [PATHS...]
# It takes the script's EXIT trap.
private_wine_prefix() {
  WINEPREFIX=$(mktemp -d)
  export WINEPREFIX
  use_quiet_wine
  removed_at_exit=("$WINEPREFIX" "$@")
  trap 'rm -rf "${removed_at_exit[@]}"' EXIT
}

# Runs COMMAND in a Wine session (scripts/wine-session.sh) on a virtual
# screen of its own, 1024 x 768 unless TOLP_SCREEN says another (WxH):
#   wine_session_on_virtual_screen COMMAND [ARGS...]
wine_session_on_virtual_screen() {
  xvfb-run -a -s "-screen 0 ${TOLP_SCREEN:-1024x768}x24" bash scripts/wine-session.sh "$@"
}
