#!/usr/bin/env bash
# Runs a command with one Wine server up in a prepared Wine prefix:
#   WINEPREFIX=... DISPLAY=... bash scripts/wine-session.sh COMMAND [ARGS...]
# Makes the prefix when it is new, starts the server, runs the command, stops
# the server, and exits with the command's status. Expects a display (for
# example inside xvfb-run) and WINEPREFIX set.
set -uo pipefail
source "$(dirname "$0")/lib.sh"

"$TOLP_WINE" wineboot --init >/dev/null 2>&1
# Let the prefix finish setting itself up: a program that opens its first
# window while that still goes on waits 10 s for the system services.
"$TOLP_WINESERVER" --wait
"$TOLP_WINESERVER" --persistent
# The virtual display has no window manager: without this, Wine waits 2 s
# for one whenever a top-level window is hidden or destroyed.
"$TOLP_WINE" reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /d N /f >/dev/null
# Wine's face for captions and message boxes is missing here and falls back
# to one without Japanese glyphs; use the Japanese face instead, as a Japanese
# system would, so that Japanese captions show.
"$TOLP_WINE" reg add "HKCU\\Software\\Wine\\Fonts\\Replacements" /v Tahoma /d IPAPGothic /f >/dev/null

# The symbols of title-bar buttons come from Marlett, which this build of
# Wine finds only in the prefix's font folder.
cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"

"$@"
status=$?
"$TOLP_WINESERVER" --kill
exit $status
