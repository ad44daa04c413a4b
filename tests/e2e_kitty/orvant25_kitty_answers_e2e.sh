#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# orvant25 --terminal=kitty on a fake terminal that answers its queries late, never, twice,
# or stops answering (answers_pty.py): every Down acts once (the next day's whole picture,
# nothing more) and Esc ends the program soon, whatever the answers.
# Usage: orvant25_kitty_answers_e2e.sh ORVANT25
set -u
program=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_lib/person_file.sh
source "$here/../e2e_lib/person_file.sh"
command -v python3 >/dev/null || { echo "SKIP: python3 is not installed"; exit 77; }
tmp=$(mktemp -d)
# shellcheck disable=SC2064
trap "rm -rf '$tmp'" EXIT
mkdir "$tmp/run"
e2e_person_file "$tmp/run/25ORVAN.CFG" "$E2E_PERSON" "03141962xSecond Person"
for day in 2026-12-31 2027-01-01 2027-01-02 2027-01-03; do
  (cd "$tmp/run" && "$program" --png "$tmp/$day.png" --date "$day") || { echo "FAIL: no --png"; exit 1; }
done
failed=0
for mode in late never twice stops; do
  (cd "$tmp/run" && env -u DISPLAY -u WAYLAND_DISPLAY TERM=xterm-kitty \
    python3 "$here/answers_pty.py" "$mode" 3 "$tmp" "$program" --terminal=kitty --quiet \
    --date 2026-12-31) || failed=1
done
[ "$failed" = 0 ] || { echo "FAIL: a key was lost, doubled or late"; exit 1; }
echo "PASS"
