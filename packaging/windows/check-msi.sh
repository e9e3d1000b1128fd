#!/usr/bin/env bash
# Checks the Windows installer under Wine, inside a Wine session
# (scripts/wine-session.sh) in a prefix of its own:
#   check-msi.sh PACKAGE.msi SCENE.tolp
# A silent install puts every file and shortcut in place, registers .tolp to
# open in the editor and an entry in Apps & Features; a scene opened through
# the file type opens in the editor; the installed saver runs and ends on
# input; a silent uninstall leaves none of its files or keys, and a scene the
# user keeps in Documents, the saver's settings and the active saver stay.
set -uo pipefail
msi=$1
scene=$2
wine=/usr/lib/wine/wine64
# Wine would mirror the shortcuts and the file type into the Linux desktop's menus.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}winemenubuilder.exe=d"
status=0
fail() {
  echo "check-msi: $*" >&2
  status=1
}
# A registry value's data, or nothing when the key or value is missing.
reg_value() {
  local key=$1 name=${2:-}
  local args=(/ve)
  [ -n "$name" ] && args=(/v "$name")
  "$wine" reg query "$key" "${args[@]}" 2>/dev/null | tr -d '\r' | awk -F'    ' 'NF >= 4 { print $4 }'
}
key_exists() { "$wine" reg query "$1" >/dev/null 2>&1; }
# The Windows window whose caption is exactly $1, as Wine names its X window.
wait_for_window() {
  for _ in $(seq 100); do
    xdotool search --name "^$1\$" 2>/dev/null | head -1 | grep -q . && return 0
    sleep 0.2
  done
  return 1
}

drive_c=$WINEPREFIX/drive_c
product=$(msiinfo export "$msi" Property | tr -d '\r' | awk -F'\t' '$1 == "ProductCode" { print $2 }')
version=$(msiinfo export "$msi" Property | tr -d '\r' | awk -F'\t' '$1 == "ProductVersion" { print $2 }')
uninstall_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product"
files=("windows/system32/tolp.scr" "Program Files/Tolp/tolpedit.exe" "Program Files/Tolp/tolp.exe"
       "Program Files/Tolp/README.txt" "Program Files/Tolp/LICENSE.txt")
for name in hourglass bubbles marble-run mixing rain sticky-cave; do files+=("Program Files/Tolp/scenes/$name.tolp"); done
# Windows puts a per-machine package's shortcuts into the menu of all users;
# this Wine puts them into the installing user's.
profile=$("$wine" winepath -u "$("$wine" cmd /c 'echo %USERPROFILE%' | tr -d '\r')")
menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tolp"
user_menu="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Tolp"
keys=("HKCR\\.tolp" "HKCR\\Tolp.Scene" "HKLM\\Software\\Tolp" "$uninstall_key")

# What belongs to the user before anything is installed: a scene in
# Documents, the saver's settings, the active saver.
documents=$profile/Documents
# Wine links Documents to the Linux home: give this prefix a folder of its own.
[ -L "$documents" ] && rm "$documents"
mkdir -p "$documents"
user_scene="$documents/my scene.tolp"
cp "$scene" "$user_scene"
"$wine" reg add 'HKCU\Software\TolpScreenSaver\TolpSaver' /v Speed /d 35 /f >/dev/null
"$wine" reg add 'HKCU\Control Panel\Desktop' /v SCRNSAVE.EXE /d 'C:\windows\system32\other.scr' /f >/dev/null

"$wine" msiexec /i "$("$wine" winepath -w "$msi")" /qn ||
  fail "msiexec /i /qn failed"
[ -d "$menu" ] || menu=$user_menu
shortcuts=("$menu/Tolp Editor.lnk" "$menu/Tolp Screen Saver Settings.lnk")
for file in "${files[@]}"; do [ -f "$drive_c/$file" ] || fail "not installed: C:/$file"; done
for file in "${shortcuts[@]}"; do [ -f "$file" ] || fail "no shortcut: $file"; done
[ "$(reg_value 'HKCR\.tolp')" = "Tolp.Scene" ] || fail "HKCR\\.tolp does not name Tolp.Scene"
command=$(reg_value 'HKCR\Tolp.Scene\shell\open\command')
[ "$command" = '"C:\Program Files\Tolp\tolpedit.exe" "%1"' ] || fail "scenes open with: $command"
[ "$(reg_value 'HKCR\Tolp.Scene\DefaultIcon')" = 'C:\Program Files\Tolp\tolpedit.exe,1' ] ||
  fail "scene files' icon: $(reg_value 'HKCR\Tolp.Scene\DefaultIcon')"
[ "$(reg_value "$uninstall_key" DisplayName)" = "Tolp" ] || fail "no Apps & Features entry named Tolp"
[ "$(reg_value "$uninstall_key" DisplayVersion)" = "$version" ] || fail "the Apps & Features entry lacks version $version"
[ "$(reg_value 'HKCU\Control Panel\Desktop' SCRNSAVE.EXE)" = 'C:\windows\system32\other.scr' ] ||
  fail "the install changed the active saver"

# A scene opened through its file type opens in the editor.
"$wine" start /wait cmd /c start "" "$("$wine" winepath -w "$user_scene")" >/dev/null 2>&1 &
if wait_for_window "my scene.tolp - Tolp Editor"; then
  echo "a scene opened through its file type shows in the editor: \"my scene.tolp - Tolp Editor\""
else
  fail "opening \"my scene.tolp\" did not show it in the editor"
fi
"$wine" taskkill /f /im tolpedit.exe >/dev/null 2>&1
wait

# The installed saver runs full screen and ends when the mouse moves.
"$wine" 'C:\windows\system32\tolp.scr' /s &
saver=$!
sleep 4
if kill -0 $saver 2>/dev/null; then
  xdotool mousemove 10 10 sleep 0.3 mousemove 300 200
  for _ in $(seq 50); do kill -0 $saver 2>/dev/null || break; sleep 0.2; done
  if kill -0 $saver 2>/dev/null; then
    fail "the installed tolp.scr /s did not end on input"
    kill $saver
  fi
else
  fail "the installed tolp.scr /s did not run"
fi
wait $saver 2>/dev/null

"$wine" msiexec /x "$("$wine" winepath -w "$msi")" /qn || fail "msiexec /x /qn failed"
for file in "${files[@]}" "Program Files/Tolp"; do [ ! -e "$drive_c/$file" ] || fail "left after uninstall: C:/$file"; done
for file in "${shortcuts[@]}" "$menu"; do [ ! -e "$file" ] || fail "left after uninstall: $file"; done
for key in "${keys[@]}"; do ! key_exists "$key" || fail "left after uninstall: $key"; done
cmp -s "$scene" "$user_scene" || fail "the user's scene in Documents did not survive"
[ "$(reg_value 'HKCU\Software\TolpScreenSaver\TolpSaver' Speed)" = 35 ] || fail "the saver's settings did not survive"
[ "$(reg_value 'HKCU\Control Panel\Desktop' SCRNSAVE.EXE)" = 'C:\windows\system32\other.scr' ] ||
  fail "the uninstall changed the active saver"

[ $status -eq 0 ] && echo "the MSI installs and uninstalls silently under Wine: ${#files[@]} files, 2 shortcuts," \
  ".tolp opens in the editor, the saver runs; nothing of it is left, the user's scene and settings are"
exit $status
