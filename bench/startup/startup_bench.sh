#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Times `orvant25 --json` side by side with the process floor (startup_floor: the smallest
# C++ program of the same build) in one run, and prints the ratio of their mean times
# against the budget of 2. With hyperfine the two are run by it (no shell between, warmed
# up); without it, the two are started in turn in a loop timed with date +%s%N, less the
# time date itself takes to start.
#   startup_bench.sh [BUILD_DIR] [RUNS]     (default: build, 300 runs each)
# Exits 1 when the ratio is over the budget, 2 when something is missing.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-"$top/build"}" && pwd)
runs=${2:-300}
budget=2
chart="$build/bin/orvant25"
floor="$build/bin/startup_floor"
for program in "$chart" "$floor"; do
  [[ -x "$program" ]] || { echo "$program is not built" >&2; exit 2; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/orv-startup.XXXXXX")
# shellcheck disable=SC2064
trap "rm -rf '$work'" EXIT
# One person, born 11 July 1951: --json reads the person file of the current folder.
text="11071951xUnicorns R. Fictional"
{ printf "\\$(printf '%03o' ${#text})%s" "$text"; head -c $((35 - ${#text})) /dev/zero; } \
  >"$work/25ORVAN.CFG"
cd "$work"
"$chart" --json >/dev/null || { echo "orvant25 --json failed" >&2; exit 2; }

if command -v hyperfine >/dev/null; then
  hyperfine --shell=none --warmup 20 --runs "$runs" --export-csv "$work/times.csv" \
    --command-name floor "$floor" --command-name "orvant25 --json" "$chart --json"
  # command,mean,stddev,median,user,system,min,max (seconds)
  floor_us=$(awk -F, '$1 == "floor" {printf "%.0f", $2 * 1e6}' "$work/times.csv")
  chart_us=$(awk -F, '$1 == "orvant25 --json" {printf "%.0f", $2 * 1e6}' "$work/times.csv")
else
  echo "hyperfine is not installed: $runs runs of each, in turn, timed with date"
  # Each interval also holds one start of date itself: that is measured on its own (an
  # empty interval) and taken off.
  empty_ns=0 floor_ns=0 chart_ns=0
  for _ in $(seq 20); do "$floor" >/dev/null; "$chart" --json >/dev/null; done
  for _ in $(seq "$runs"); do
    t0=$(date +%s%N)
    t1=$(date +%s%N)
    "$floor" >/dev/null
    t2=$(date +%s%N)
    "$chart" --json >/dev/null
    t3=$(date +%s%N)
    empty_ns=$((empty_ns + t1 - t0))
    floor_ns=$((floor_ns + t2 - t1))
    chart_ns=$((chart_ns + t3 - t2))
  done
  floor_us=$(((floor_ns - empty_ns) / runs / 1000))
  chart_us=$(((chart_ns - empty_ns) / runs / 1000))
fi
awk -v f="$floor_us" -v c="$chart_us" -v b="$budget" 'BEGIN {
  r = c / f
  printf "floor %d us, orvant25 --json %d us: ratio %.2f (budget under %d): %s\n",
         f, c, r, b, (r < b ? "within" : "OVER")
  exit (r < b ? 0 : 1)
}'
