#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The built orvant25's command line: --help, --version, usage errors, --days and --ics in
# a real folder, with no terminal set up.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# shellcheck source=../e2e_lib/person_file.sh
source "$(dirname "$0")/../e2e_lib/person_file.sh"
run() { "$program" "$@" >"$work/out" 2>"$work/err" </dev/null; echo $? >"$work/rc"; }
rc() { cat "$work/rc"; }

cd "$work" || exit 1
run --help
[ "$(rc)" = 0 ] || fail "--help: exit code $(rc)"
head -1 out | grep -q '^Usage: orvant25 \[OPTION\]\.\.\.$' || fail "--help: usage line"
[ -s err ] && fail "--help: error output"
run --version
[ "$(rc)" = 0 ] || fail "--version: exit code"
[ "$(head -1 out)" = "orvant25 (Orvanta) 2.5" ] || fail "--version: $(head -1 out)"

run --report --days 0
[ "$(rc)" = 2 ] || fail "--days 0: exit code $(rc)"
[ "$(wc -l <err)" = 2 ] || fail "--days 0: two lines"
grep -q "^Try 'orvant25 --help' for more information\.$" err || fail "--days 0: hint"
[ -s out ] && fail "--days 0: output on stdout"

e2e_person_file 25ORVAN.CFG "$E2E_PERSON" "12251994xChristmas Child"
run --json --days 3 --date 2000-02-28
[ "$(rc)" = 0 ] || fail "json lines: exit code $(rc): $(cat err)"
[ "$(wc -l <out)" = 3 ] || fail "json lines: three lines"
grep -q '"date_text":"February 29, 2000"' out || fail "json lines: the leap day"

echo "earlier" >cal.ics
run --ics cal.ics --date 2000-01-01 --days 3660
[ "$(rc)" = 0 ] || fail "ics: exit code $(rc): $(cat err)"
head -c 17 cal.ics | grep -q $'^BEGIN:VCALENDAR\r$' || fail "ics: calendar start"
tail -c 15 cal.ics | grep -q $'^END:VCALENDAR\r$' || fail "ics: calendar end"
[ "$(grep -c '^BEGIN:VEVENT' cal.ics)" -gt 1000 ] || fail "ics: ten years of events"
left=$(find . -mindepth 1 -maxdepth 1 -printf '%f ' | tr ' ' '\n' | LC_ALL=C sort | tr '\n' ' ')
[ "$left" = "25ORVAN.CFG cal.ics err out rc " ] || fail "ics: left $left"

run --ics nowhere/cal.ics
[ "$(rc)" = 3 ] || fail "ics into a missing folder: exit code $(rc)"
[ "$(cat err)" = "orvant25: nowhere/cal.ics: No such file or directory" ] ||
  fail "ics into a missing folder: $(cat err)"

mkdir folder
run --ics folder
[ "$(rc)" = 5 ] || fail "ics onto a folder: exit code $(rc)"
[ -z "$(ls -A folder)" ] || fail "ics onto a folder: folder changed"
[ "$(cat err)" = "orvant25: folder: Is a directory" ] || fail "ics onto a folder: $(cat err)"

run --png chart.png --date=1995-01-05
[ "$(rc)" = 0 ] || fail "png: exit code $(rc): $(cat err)"
[ "$(identify -format '%w x %h' chart.png 2>&1)" = "640 x 350" ] || fail "png: picture size"
run --png nowhere/chart.png
[ "$(rc)" = 3 ] || fail "png into a missing folder: exit code $(rc)"
[ "$(cat err)" = "orvant25: nowhere/chart.png: No such file or directory" ] ||
  fail "png into a missing folder: $(cat err)"
run --png folder
[ "$(rc)" = 5 ] || fail "png onto a folder: exit code $(rc)"
[ -z "$(ls -A folder)" ] || fail "png onto a folder: folder changed"

exit $((failures > 0))
