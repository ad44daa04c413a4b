#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The standing chart's cost: orvant25 in its window under a private Xvfb (software GL),
# the title skipped and the fanfare over, then the CPU time it uses over SECONDS while
# the name blinks (user and system ticks from /proc/PID/stat), as a share of one core,
# against the budget of 2 %.
#   idle_cpu.sh [BUILD_DIR] [SECONDS]     (default: build, 10 s)
# Exits 1 when the share is over the budget, 2 when something is missing, 77 without Xvfb.
set -u
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-"$top/build"}" && pwd)
seconds=${2:-10}
program="$build/bin/orvant25"
[[ -x "$program" ]] || { echo "$program is not built" >&2; exit 2; }
# shellcheck source=../../tests/e2e_lib/xvfb.sh
source "$top/tests/e2e_lib/xvfb.sh"
# shellcheck source=../../tests/e2e_lib/person_file.sh
source "$top/tests/e2e_lib/person_file.sh"
xvfb_require Xvfb xdotool
xvfb_start 1600x1200x24
mkdir "$XVFB_TMP/run"
e2e_person_file "$XVFB_TMP/run/25ORVAN.CFG" "11071951xUnicorns R. Fictional" \
  "01191960xSecond Person" "12251994xChristmas Child" "02292000xLeap Day"
(cd "$XVFB_TMP/run" && LIBGL_ALWAYS_SOFTWARE=1 exec env ${ORV_ENV:-} "$program" --quiet </dev/null \
  >"$XVFB_TMP/out" 2>&1) &
pid=$!
xvfb_track "$pid"
window=
for _ in $(seq 100); do
  window=$(xdotool search --name '^Orvanta$' 2>/dev/null | head -1)
  [[ -n "$window" ]] && break
  sleep 0.1
done
[[ -n "$window" ]] || xvfb_fail "no window"
sleep 1
xdotool key --window "$window" space
sleep 3
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$seconds"
after=$(ticks)
xdotool key --window "$window" Escape
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" 'BEGIN {
  share = 100 * t / hz / s
  printf "standing chart: %d ticks in %d s: %.2f %% of a core (budget under 2 %%): %s\n",
         t, s, share, (share < 2 ? "within" : "OVER")
  exit (share < 2 ? 0 : 1)
}'
