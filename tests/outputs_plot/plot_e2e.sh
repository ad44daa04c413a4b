#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The built orvant25 --plot with its module, in a real folder: the three formats to files
# and to standard output as their readers take them, the usage errors, and failures that
# leave an earlier file as it was.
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

e2e_person_file 25ORVAN.CFG "$E2E_PERSON" "12101815xAda Lovelace" "12251994xChristmas Child" \
  "02292000xLeap Day"
run --plot month.pdf --date 2027-03-01
[ "$(rc)" = 0 ] || fail "pdf: exit code $(rc): $(cat err)"
[ -s out ] || [ -s err ] && fail "pdf: output on the terminal: $(cat out err)"
if command -v pdfinfo >/dev/null; then
  pdfinfo month.pdf >info || fail "pdfinfo: $(cat info)"
  grep -q "^Pages: *4$" info || fail "pdf: not four pages: $(cat info)"
  grep -q "^Page size: *841.89 x 595.28 pts (A4)$" info || fail "pdf: not A4 landscape: $(cat info)"
  pdftotext month.pdf text || fail "pdftotext"
  for name in "Unicorns R. Fictional" "Ada Lovelace" "Christmas Child" "Leap Day" \
    "Monday, March 1, 2027 to Sunday, April 4, 2027" "Born Sunday, December 10, 1815"; do
    grep -qF "$name" text || fail "pdf: no text '$name'"
  done
else
  echo "pdfinfo is not installed: the PDF's pages are not checked here"
fi
head -c 5 month.pdf | grep -q '^%PDF-' || fail "pdf: no PDF header"

run --plot year.svg --date 2027-01-01 --days 366
[ "$(rc)" = 0 ] || fail "svg: exit code $(rc): $(cat err)"
if command -v xmllint >/dev/null; then
  xmllint --noout year.svg 2>lint || fail "svg: not valid XML: $(head -3 lint)"
fi
run --plot - --plot-format svg --days 10
[ "$(rc)" = 0 ] || fail "svg to stdout: exit code $(rc)"
head -c 5 out | grep -q '^<?xml' || fail "svg to stdout: no XML"
run --plot - --date 2027-03-01
cmp -s <(head -c 5 out) <(printf '%%PDF-') || fail "pdf to stdout: no PDF header"
run --plot=Chart.PNG --days 1
[ "$(rc)" = 0 ] || fail "png: exit code $(rc)"
cmp -s <(head -c 8 Chart.PNG) <(printf '\211PNG\r\n\032\n') || fail "png: no PNG signature"

# Usage errors: nothing written.
run --plot month.jpg
[ "$(rc)" = 2 ] || fail "jpg: exit code $(rc)"
grep -q "^orvant25: --plot writes a file ending in .pdf, .svg or .png, not month.jpg$" err ||
  fail "jpg: $(cat err)"
[ -e month.jpg ] && fail "jpg: a file was written"

# A folder that is not there; a folder that cannot be written: the earlier file stays.
run --plot nowhere/month.pdf
[ "$(rc)" = 3 ] || fail "no folder: exit code $(rc): $(cat err)"
[ "$(cat err)" = "orvant25: nowhere/month.pdf: No such file or directory" ] ||
  fail "no folder: $(cat err)"
mkdir locked && echo earlier >locked/month.pdf && chmod 555 locked
if [ ! -w locked ]; then
  run --plot locked/month.pdf
  [ "$(rc)" = 5 ] || fail "locked folder: exit code $(rc): $(cat err)"
  [ "$(cat locked/month.pdf)" = earlier ] || fail "locked folder: the earlier file changed"
fi
chmod 755 locked
# A full standard output.
if [ -w /dev/full ]; then
  "$program" --plot - >/dev/full 2>err
  code=$?
  [ $code = 101 ] || fail "full stdout: exit code $code: $(cat err)"
fi
exit $((failures > 0))
