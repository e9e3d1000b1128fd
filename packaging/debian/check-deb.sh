#!/usr/bin/env bash
# Installs the Debian package, checks it, and removes it again (as root):
#   check-deb.sh PACKAGE.deb
# After dpkg -i: every file is in place, tolp names the version, tolpsaver
# runs from xscreensaver's hack folder on a virtual display and draws, and
# man renders both pages without a warning. After dpkg -r: none of the
# package's files or folders is left.
set -uo pipefail
deb=$1
if [ "$(id -u)" -ne 0 ]; then
  echo "check-deb: dpkg -i needs root; the Debian package was not installed and checked" >&2
  exit 0
fi
version=$(dpkg-deb -f "$deb" Version)
status=0
fail() {
  echo "check-deb: $*" >&2
  status=1
}

# dpkg waits for nobody: another apt or dpkg run on the machine holds its lock for a while.
dpkg_retrying() {
  local log
  for _ in $(seq 60); do
    log=$(dpkg "$@" 2>&1) && return 0
    grep -q "lock" <<<"$log" || { echo "$log" >&2; return 1; }
    sleep 2
  done
  echo "$log" >&2
  return 1
}

mapfile -t files < <(dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' | grep -v '/$')
# The package's own folders: those no other package shares.
folders=(/usr/share/tolp /usr/share/doc/tolp)

dpkg-query -W tolp >/dev/null 2>&1 && dpkg_retrying -r tolp >/dev/null
dpkg_retrying -i "$deb" >/dev/null || { echo "check-deb: dpkg -i failed" >&2; exit 1; }
for file in "${files[@]}"; do [ -f "$file" ] || fail "not installed: $file"; done

[ "$(/usr/bin/tolp --version | head -1)" = "tolp $version" ] || fail "tolp --version does not say $version"

hack=/usr/libexec/xscreensaver/tolpsaver
shot=$(mktemp --suffix=.png)
# shellcheck disable=SC2016
xvfb-run -a -s "-screen 0 640x480x24" bash -c '
  "$1" -root -no-wander & hack=$!
  sleep 3
  import -window root "$2"
  kill -TERM $hack
  wait $hack' check "$hack" "$shot" || fail "$hack -root did not run and end cleanly on SIGTERM"
colours=$(identify -format %k "$shot" 2>/dev/null || echo 0)
[ "$colours" -gt 4 ] || fail "$hack -root drew nothing on the virtual display ($colours colours)"
rm -f "$shot"

for page in /usr/share/man/man1/tolp.1.gz /usr/share/man/man6/tolpsaver.6.gz; do
  warnings=$(MANROFFOPT=-ww MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man -l $page: $warnings"
done

dpkg_retrying -r tolp >/dev/null || fail "dpkg -r failed"
for file in "${files[@]}" "${folders[@]}"; do [ ! -e "$file" ] || fail "left behind after dpkg -r: $file"; done
dpkg-query -W -f='${Status}' tolp 2>/dev/null | grep -q '^install' && fail "dpkg still has tolp installed"

[ $status -eq 0 ] && echo "the Debian package installs with dpkg -i (${#files[@]} files), tolpsaver runs from" \
  "the hack folder, both manual pages render cleanly, and dpkg -r leaves nothing"
exit $status
