#!/usr/bin/env bash
# Runs tolpsaver under the real xscreensaver daemon, once, on a virtual
# display: installs it (cmake --install, as root), starts the daemon with a
# private home whose ~/.xscreensaver runs only this hack, activates it, takes
# a screenshot (out/xscreensaver.png by default), deactivates it and checks
# that the hack has ended.
# Usage: scripts/xscreensaver-check.sh [SCREENSHOT.png]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
root=${TOLP_BUILD_ROOT:-build}
shot=${1:-out/xscreensaver.png}

if [ -z "${TOLP_XSS_INSIDE:-}" ]; then
  bash scripts/install-deps.sh native
  configure_native "$root/native" >/dev/null
  cmake --build "$root/native" --target tolpsaver
  cmake --install "$root/native" >/dev/null
  mkdir -p "$(dirname "$shot")"
  # -ac: the daemon may run as another user (below), without our cookie.
  TOLP_XSS_INSIDE=1 exec xvfb-run -a -s "-ac -screen 0 1024x768x24" bash "$0" "$shot"
fi

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
# The daemon runs no hacks as root: there it runs as nobody.
as_user() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME="$home" DISPLAY="$DISPLAY" XAUTHORITY= "$@"
  else
    env HOME="$home" "$@"
  fi
}
cat >"$home/.xscreensaver" <<'CONFIG'
mode:		one
selected:	0
timeout:	1:00:00
lock:		False
splash:		False
fade:		False
unfade:		False
dpmsEnabled:	False
programs:	tolpsaver --root --no-wander --zoom 2 --fps	\n
CONFIG
[ "$(id -u)" -ne 0 ] || chown -R nobody "$home"

# The hack's process, if it runs: the daemon starts it as its own child.
hack_pids() { pgrep -x tolpsaver || true; }

as_user xscreensaver -no-splash >"$home/daemon.log" 2>&1 &
daemon=$!
for _ in $(seq 50); do as_user xscreensaver-command -version >/dev/null 2>&1 && break; sleep 0.2; done
as_user xscreensaver-command -activate
for _ in $(seq 50); do [ -n "$(hack_pids)" ] && break; sleep 0.2; done
[ -n "$(hack_pids)" ] || { echo "the daemon did not start tolpsaver" >&2; cat "$home/daemon.log" >&2; exit 1; }
echo "xscreensaver runs: $(tr "\0" " " </proc/$(hack_pids | head -1)/cmdline)"
sleep 4
import -window root "$shot"
echo "screenshot: $shot"

as_user xscreensaver-command -deactivate
for _ in $(seq 50); do [ -z "$(hack_pids)" ] && break; sleep 0.2; done
status=0
if [ -n "$(hack_pids)" ]; then
  echo "tolpsaver still runs after deactivating" >&2
  status=1
else
  echo "deactivated: tolpsaver has ended"
fi
as_user xscreensaver-command -exit >/dev/null 2>&1 || kill "$daemon"
wait "$daemon" 2>/dev/null || true
exit $status
