#!/usr/bin/env bash
# Checks the manual pages against the programs:
#   check-man-pages.sh TOLP TOLPSAVER MAN_DIR
# each command's options in `tolp COMMAND --help` and tolpsaver's in its
# -help are the options its page describes, no more and no fewer; and groff
# renders both pages without a warning.
set -uo pipefail
tolp=$1
hack=$2
pages=$3
status=0

# Option names in lines that describe options: "-o,--output TEXT", "-wander, -no-wander".
names() { grep -oE '(^|[[:space:],"])-{1,2}[a-z][a-z-]*' | sed -E 's/^[[:space:],"]//' | sort -u; }

# The options a page lists under a heading (".SH OPTIONS", ".SS run"): the
# line after each .TP, up to the next heading.
page_options() {
  local page=$1 heading=$2
  awk -v heading="$heading" '
    /^\.S[HS] / { inside = ($0 == heading); next }
    inside && tag { print; tag = 0 }
    inside && /^\.TP/ { tag = 1 }' "$page" | sed -e 's/\\f[BIRP]//g' -e 's/\\-/-/g' | names
}

# The options `--help` shows under "Options:", less those every command shares.
help_options() {
  sed -n '/^Options:/,/^[A-Z]/p' | grep -E '^  +-' | sed -E 's/^ +//; s/ .*//; s/,/ /g' | tr ' ' '\n' |
    grep -vxE -- '-h|--help|--help-all' | names
}

compare() {
  local what=$1 from_help=$2 from_page=$3
  if [ "$from_help" != "$from_page" ]; then
    echo "$what: --help and the manual page list different options" >&2
    diff <(echo "$from_help") <(echo "$from_page") | sed 's/^/  /' >&2
    status=1
  fi
}

compare "tolp" "$("$tolp" --help | sed -n '/^Options:/,/^$/p' | grep -E '^  +-' |
  sed -E 's/^ +//; s/ .*//; s/,/ /g' | tr ' ' '\n' | names)" "$(page_options "$pages/tolp.1" '.SH OPTIONS')"
commands=$("$tolp" --help | sed -n '/^Subcommands:/,$p' | awk 'NR > 1 && /^  [a-z]/ { print $1 }')
[ -n "$commands" ] || { echo "tolp --help lists no commands" >&2; status=1; }
for command in $commands; do
  compare "tolp $command" "$("$tolp" "$command" --help | help_options)" "$(page_options "$pages/tolp.1" ".SS $command")"
done
compare "tolpsaver" "$("$hack" -help | grep -E '^  +-' | sed -E 's/^ +//; s/  .*//' | names)" \
  "$(page_options "$pages/tolpsaver.6" '.SH OPTIONS')"

for page in "$pages/tolp.1" "$pages/tolpsaver.6"; do
  warnings=$(groff -ww -man -Tutf8 "$page" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    echo "$page: $warnings" >&2
    status=1
  fi
done
[ $status -eq 0 ] && echo "the manual pages describe every option --help shows, and no other; groff renders them cleanly"
exit $status
