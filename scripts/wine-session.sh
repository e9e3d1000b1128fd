#!/usr/bin/env bash
# Runs a command with one Wine server up in a prepared Wine prefix:
#   WINEPREFIX=... DISPLAY=... bash scripts/wine-session.sh COMMAND [ARGS...]
# Makes the prefix when it is new, starts the server, runs the command, stops
# the server, and exits with the command's status. Expects a display (for
# example inside xvfb-run) and WINEPREFIX set.
set -uo pipefail
source "$(dirname "$0")/lib.sh"

# Refused before Wine starts, so that nothing is left running.
case "${TOLP_WINE_FACES:-pinned}" in
  pinned) ;;
  fallback)
    if ! fc-list | grep -q "Droid Sans Fallback"; then
      echo "wine-session.sh: the fallback face is not installed (fonts-droid-fallback)" >&2
      exit 1
    fi
    ;;
  *) echo "wine-session.sh: TOLP_WINE_FACES is pinned or fallback" >&2; exit 2 ;;
esac

"$TOLP_WINE" wineboot --init >/dev/null 2>&1
# Let the prefix finish setting itself up: a program that opens its first
# window while that still goes on waits 10 s for the system services.
"$TOLP_WINESERVER" --wait
"$TOLP_WINESERVER" --persistent
# The virtual display has no window manager: without this, Wine waits 2 s
# for one whenever a top-level window is hidden or destroyed.
"$TOLP_WINE" reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /d N /f >/dev/null
# Which face Wine gives for a name it lacks depends on the fonts installed: a
# Japanese-only fallback face (fonts-droid-fallback) may win. The faces are
# pinned, so that runs agree on every machine:
#   TOLP_WINE_FACES=pinned (the default): the Japanese names the programs ask
#     for, and Wine's face for captions and message boxes (which has no
#     Japanese glyphs), are the installed Japanese face with Latin letters,
#     as on a Japanese system.
#   TOLP_WINE_FACES=fallback: every Japanese name is the fallback face, which
#     lacks Latin letters, and Wine's caption face is its own (Latin only);
#     what a window shows then rests on the face the program picks itself.
replacements="HKCU\\Software\\Wine\\Fonts\\Replacements"
japanese_names=("ＭＳ Ｐゴシック" "MS UI Gothic" "Meiryo UI" "Yu Gothic UI")
case "${TOLP_WINE_FACES:-pinned}" in
  pinned)
    for name in Tahoma "${japanese_names[@]}"; do
      "$TOLP_WINE" reg add "$replacements" /v "$name" /d IPAPGothic /f >/dev/null
    done
    ;;
  fallback)
    for name in "${japanese_names[@]}"; do
      "$TOLP_WINE" reg add "$replacements" /v "$name" /d "Droid Sans Fallback" /f >/dev/null
    done
    cp /usr/share/wine/fonts/tahoma*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
    ;;
esac

# The symbols of title-bar buttons come from Marlett, which this build of
# Wine finds only in the prefix's font folder.
cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"

"$@"
status=$?
"$TOLP_WINESERVER" --kill
exit $status
