#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The built orvant25 with --json and --report in real folders: output, exit codes and
# error lines, with no terminal set up.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# shellcheck source=../e2e_lib/person_file.sh
source "$(dirname "$0")/../e2e_lib/person_file.sh"

mkdir "$work/empty" "$work/two"
(cd "$work/empty" && "$program" --json >out 2>err; echo $? >rc)
[ "$(cat "$work/empty/rc")" = 1 ] || fail "missing file: exit code $(cat "$work/empty/rc")"
grep -q "CFG File not found, please run ORVPREP.EXE" "$work/empty/err" || fail "missing file line"
[ -s "$work/empty/out" ] && fail "missing file: output on stdout"

e2e_person_file "$work/two/25orvan.cfg" "$E2E_PERSON" "12251994xChristmas Child"
(cd "$work/two" && "$program" --json --date 1995-01-05 >out 2>err; echo $? >rc)
[ "$(cat "$work/two/rc")" = 0 ] || fail "json: exit code $(cat "$work/two/rc"): $(cat "$work/two/err")"
out_json="$work/two/out"
for expected in '"date_text": "January 5, 1995"' '"weekday": "Thursday"' \
  '"age_days_line": "Age in days = 15,765"' '"letters": "CPP"'; do
  grep -qF "$expected" "$out_json" || fail "json: no $expected"
done
[ "$(grep -c '"slot":' "$out_json")" = 2 ] || fail "json: two persons"
(cd "$work/two" && "$program" --report --date 1995-01-05 >out 2>err; echo $? >rc)
[ "$(cat "$work/two/rc")" = 0 ] || fail "report: exit code"
grep -q "^Person 2: Christmas Child$" "$work/two/out" || fail "report: second person"

(cd "$work/two" && "$program" --report --date 1995-02-30 >out 2>err; echo $? >rc)
[ "$(cat "$work/two/rc")" = 2 ] || fail "bad date: exit code"
grep -q "^orvant25: --date: not a date" "$work/two/err" || fail "bad date: usage line"

head -c 40 "$work/two/25orvan.cfg" >"$work/two/short" && mv "$work/two/short" "$work/two/25orvan.cfg"
(cd "$work/two" && "$program" --json >out 2>err; echo $? >rc)
[ "$(cat "$work/two/rc")" = 100 ] || fail "short record: exit code $(cat "$work/two/rc")"
grep -q "^Runtime error 100" "$work/two/err" || fail "short record: report line"

exit $((failures > 0))
