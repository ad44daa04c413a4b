#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Times `orvant25 --json` side by side with the process floor (startup_floor: the smallest
# C++ program of the same build): the two started in turn RUNS times after a warm-up, all
# pinned to one core (taskset -c CORE), each start timed alone by alternate_starts; prints
# the medians and their ratio against the budget of 2.
#   startup_bench.sh [BUILD_DIR] [RUNS] [CORE]     (default: build, 300 runs, core 1)
# Exits 1 when the ratio is over the budget, 2 when something is missing.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-"$top/build"}" && pwd)
runs=${2:-300}
core=${3:-1}
budget=2
chart="$build/bin/orvant25"
floor="$build/bin/startup_floor"
timer="$build/bin/alternate_starts"
for program in "$chart" "$floor" "$timer"; do
  [[ -x "$program" ]] || { echo "$program is not built" >&2; exit 2; }
done
command -v taskset >/dev/null || { echo "taskset is missing (util-linux)" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/orv-startup.XXXXXX")
# shellcheck disable=SC2064
trap "rm -rf '$work'" EXIT
# One person, born 11 July 1951: --json reads the person file of the current folder.
text="11071951xUnicorns R. Fictional"
{ printf "\\$(printf '%03o' ${#text})%s" "$text"; head -c $((35 - ${#text})) /dev/zero; } \
  >"$work/25ORVAN.CFG"
cd "$work"
"$chart" --json >/dev/null || { echo "orvant25 --json failed" >&2; exit 2; }
read -r chart_us floor_us < <(taskset -c "$core" "$timer" "$runs" "$chart" --json -- "$floor")
awk -v f="$floor_us" -v c="$chart_us" -v b="$budget" 'BEGIN {
  r = c / f
  printf "orvant25 --json start: %d us, floor %d us: ratio %.2f (budget under %d): %s\n",
         c, f, r, b, (r < b ? "within" : "OVER")
  exit (r < b ? 0 : 1)
}'
