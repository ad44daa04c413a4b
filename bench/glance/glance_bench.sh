#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# What a status bar and the daily timer cost: `orvant25 --status` (each format) and
# `orvant25 --notify` with nothing to send (its day's notices are all in the state file
# already, and a day with no critical day at all), each against `orvant25 --json` for the
# same person file (the floor: the same start, the file read, one day reckoned). All pinned
# to one core, started in turn round after round; medians. Budget: within 1.3 x the floor.
#   glance_bench.sh [BUILD_DIR] [ROUNDS]     (default: build, 400 rounds)
# Exits 1 when a ratio is over the budget, 2 when something is missing.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-"$top/build"}" && pwd)
rounds=${2:-400}
budget=1.3
chart="$build/bin/orvant25"
runner="$build/bin/alternate_runs"
for program in "$chart" "$runner"; do
  [[ -x "$program" ]] || { echo "$program is not built" >&2; exit 2; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/orv-glance.XXXXXX")
# shellcheck disable=SC2064
trap "rm -rf '$work'" EXIT
# shellcheck source=../../tests/e2e_lib/person_file.sh
source "$top/tests/e2e_lib/person_file.sh"
cd "$work"
e2e_person_file 25ORVAN.CFG "$E2E_PERSON" "12251994xChristmas Child" "12101815xAda Lovelace"
export XDG_STATE_HOME="$work/state"
mkdir -p "$XDG_STATE_HOME/orvanta"
# 2027-03-01 and 02: person 1's Physical is at 0 on the first day. The state file holds that
# notice as sent, made from the calendar's UIDs (the same key), and a month of older ones.
{
  echo "orvanta-notified 1"
  "$chart" --ics - --date 2027-02-01 --days 29 --alarm none | tr -d '\r' |
    awk -F: '/^UID:/ {uid = $2} /^DTSTART;VALUE=DATE:/ {d = $2
      printf "%s-%s-%s 0 %s\n", substr(d, 1, 4), substr(d, 5, 2), substr(d, 7, 2), uid}'
} >"$XDG_STATE_HOME/orvanta/notified"
"$chart" --ics - --date 2027-03-01 --days 2 --alarm none | tr -d '\r' |
  awk -F: '/^UID:/ {uid = $2} /^DTSTART;VALUE=DATE:/ {d = $2
    ahead = (d == "20270302")
    printf "%s-%s-%s %d %s\n", substr(d, 1, 4), substr(d, 5, 2), substr(d, 7, 2), ahead, uid}' \
  >>"$XDG_STATE_HOME/orvanta/notified"
# Nothing may be sent: no bus is named, so a notice that slipped through would fail the run.
unset DBUS_SESSION_BUS_ADDRESS
export XDG_RUNTIME_DIR="$work"
"$chart" --notify --date 2027-03-01 || { echo "--notify would send: see above" >&2; exit 2; }

core=$(($(nproc) - 1))
names=("--json" "--status" "--status=waybar" "--status=tmux" "--notify, all sent"
  "--notify, nothing critical")
mapfile -t results < <(taskset -c "$core" "$runner" "$rounds" \
  "$chart" --json --date 2027-03-01 -- \
  "$chart" --status --date 2027-03-01 -- \
  "$chart" --status=waybar --date 2027-03-01 -- \
  "$chart" --status=tmux --date 2027-03-01 -- \
  "$chart" --notify --date 2027-03-01 -- \
  "$chart" --notify --date 2027-03-05 --days 1)
read -r floor_us floor_p90 <<<"${results[0]}"
echo "core $core, $rounds rounds; floor: orvant25 --json, median $floor_us us (90 % $floor_p90 us)"
over=0
for n in 1 2 3 4 5; do
  read -r median p90 <<<"${results[$n]}"
  verdict=$(awk -v m="$median" -v f="$floor_us" -v b="$budget" 'BEGIN {
    r = m / f; printf "%.2f x (budget %.1f x): %s", r, b, (r <= b ? "within" : "OVER") }')
  printf "%-28s median %5d us (90 %% %5d us): %s\n" "${names[$n]}" "$median" "$p90" "$verdict"
  [[ "$verdict" == *OVER ]] && over=1
done
exit "$over"
