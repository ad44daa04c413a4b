#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The calendar of the built orvant25 read by a parser other than libical: ical.js from npm,
# installed into the build tree on the first run. Each event's DESCRIPTION, unfolded and
# unescaped, is the reading that --json --days gives for that person and day, also in the
# last year; each ends the next day and holds one display alarm at 18:00 the day before, or
# at --alarm's time, or none with --alarm none. A bad --alarm is a usage error.
set -u
program=$1 npm_dir=$2
here=$(cd "$(dirname "$0")" && pwd)
command -v node >/dev/null && command -v npm >/dev/null || { echo "SKIP: node and npm are not installed"; exit 77; }
if [ ! -f "$npm_dir/node_modules/ical.js/package.json" ]; then
  mkdir -p "$npm_dir"
  if ! log=$(timeout 300 npm install --prefix "$npm_dir" --no-audit --no-fund --no-save \
    --loglevel=error ical.js@2 2>&1 </dev/null); then
    echo "SKIP: npm could not install ical.js: $log"
    exit 77
  fi
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=../e2e_lib/person_file.sh
source "$here/../e2e_lib/person_file.sh"
cd "$work" || exit 1
e2e_person_file 25ORVAN.CFG "$E2E_PERSON" "12101815xAda Lovelace" "12251994xChristmas Child" \
  "$(printf '02292000xM\x81ller')"
"$program" --ics critical.ics --date 2027-03-01 --days 120 || { echo "FAIL: --ics"; exit 1; }
"$program" --json --date 2027-03-01 --days 120 >days.jsonl || { echo "FAIL: --json"; exit 1; }
grep -q '^ ' critical.ics || { echo "FAIL: no folded line in the calendar"; exit 1; }
ical_js="$npm_dir/node_modules/ical.js/dist/ical.js"
node "$here/read_with_ical_js.mjs" "$ical_js" critical.ics days.jsonl -PT6H || exit 1
"$program" --ics morning.ics --date 2027-03-01 --days 120 --alarm 07:30 || { echo "FAIL: --alarm"; exit 1; }
node "$here/read_with_ical_js.mjs" "$ical_js" morning.ics days.jsonl -PT16H30M || exit 1
"$program" --ics quiet.ics --date 2027-03-01 --days 120 --alarm none || { echo "FAIL: --alarm none"; exit 1; }
node "$here/read_with_ical_js.mjs" "$ical_js" quiet.ics days.jsonl none || exit 1
# The last days there are: years past 3000, and an event on 9999-12-31 (Last Day's three
# rhythms begin anew on it), whose end has no DATE.
e2e_person_file 25ORVAN.CFG "12101815xAda Lovelace" "10249941xLast Day"
"$program" --ics last.ics --date 9999-11-03 --days 59 || { echo "FAIL: --ics of 9999"; exit 1; }
"$program" --json --date 9999-11-03 --days 59 >last.jsonl || { echo "FAIL: --json of 9999"; exit 1; }
node "$here/read_with_ical_js.mjs" "$ical_js" last.ics last.jsonl -PT6H || exit 1
grep -q $'^DTSTART;VALUE=DATE:99991231\r$' last.ics || { echo "FAIL: no event on 9999-12-31"; exit 1; }
"$program" --ics bad.ics --alarm 25:00 2>err
status=$?
[ "$status" = 2 ] || { echo "FAIL: a bad --alarm: exit code $status"; exit 1; }
grep -q "^orvant25: --alarm: not a time HH:MM or none: 25:00$" err || { echo "FAIL: $(cat err)"; exit 1; }
[ ! -e bad.ics ] || { echo "FAIL: a bad --alarm wrote a calendar"; exit 1; }
