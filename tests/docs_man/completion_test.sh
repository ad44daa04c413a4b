#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The bash completion of orvant25: what it offers after each kind of word, and every
# option that --help lists (and the manual page describes) among its words.
set -u
export LC_ALL=C
completion=$1 program=$2 page=$3
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=/dev/null
source "$completion"

# Completes the command line words (the last one is being typed) as bash would.
complete_words() {
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMPREPLY=()
  _orvant25
  ((${#COMPREPLY[@]} == 0)) || printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
}
expect() {
  local want=$1
  shift
  local got
  got=$(complete_words "$@")
  [ "$got" = "$want" ] || fail "[$*]: got '$got', want '$want'"
}

mkdir "$work/sub" && touch "$work/a.ics" "$work/my cal.ics" "$work/b.png" "$work/c.txt" \
  "$work/d.pdf" "$work/e.svg"
cd "$work" || exit 1
expect "--date --days " orvant25 --d
expect "--alarm --compat --date --days --file --help --ics --json --notify --person --plot --plot-format --png --quiet --report --status --terminal --version " orvant25 ""
expect "--date --days --file --help --quiet --version " orvant25 --report ""
expect "--alarm --days --file --help --quiet --version " orvant25 --ics a.ics --date=2027-01-01 ""
expect "--alarm --compat --date --days --file --help --ics --json --notify --person --plot --plot-format --png --report --status --terminal --version " orvant25 --quiet ""
expect "--date --days --file --help --quiet --version " orvant25 --notify ""
expect "--date --file --help --person --quiet --version " orvant25 --status=waybar ""
expect "--compat --date --days --file --help --quiet --version " orvant25 --json ""
expect "--date --file --help --json --quiet --version " orvant25 --compat ""
expect "text tmux waybar " orvant25 --status = ""
expect "waybar " orvant25 --status=w
expect "1 2 3 4 " orvant25 --status --person ""
expect "07:00 18:00 20:00 none " orvant25 --ics a.ics --alarm ""
expect "--date --days --help --quiet --version " orvant25 --file x.cfg --report ""
expect "a.ics my cal.ics sub " orvant25 --ics ""
expect "my cal.ics " orvant25 --ics "my"
expect "b.png sub " orvant25 --png ""
expect "b.png d.pdf e.svg sub " orvant25 --plot ""
expect "a.ics b.png c.txt d.pdf e.svg my cal.ics sub " orvant25 --file ""
expect "d.pdf " orvant25 --days 366 --plot=d
expect "pdf png svg " orvant25 --plot - --plot-format ""
expect "--date --days --file --help --plot-format --quiet --version " orvant25 --plot a.pdf ""
expect "$(date +%Y-%m-%d) " orvant25 --json --date ""
expect "$(date +%Y-%m-%d) " orvant25 --json --date = ""
expect "365 3660 " orvant25 --json --days 36
expect "30 35 365 3660 " orvant25 --plot p.pdf --days 3
expect "" orvant25 --json --days=9
expect "auto iterm kitty sixel text " orvant25 --terminal = ""
expect "kitty " orvant25 --terminal = k
expect "--date --days --file --help --quiet --version " orvant25 --terminal ""

options=$("$program" --help | sed -n 's/^  \(-h, \)\?\(--[a-z-]*\).*/\2/p')
[ "$(echo "$options" | wc -l)" -ge 9 ] || fail "--help lists $options"
words=$(complete_words orvant25 "")
for option in $options; do
  [[ " $words" == *" $option "* ]] || fail "completion lacks $option"
  # A hyphen inside a name may be written \- as well.
  name=${option#--}
  name=${name//-/'\\\?-'}
  grep -q "^\.B[IR]\? .*\\\\-\\\\-${name}\b" "$page" || fail "orvant25.1 lacks $option"
done
exit $((failures > 0))
