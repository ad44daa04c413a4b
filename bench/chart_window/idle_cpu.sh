#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The standing chart's cost: orvant25 in its window under a private Xvfb (software GL),
# the title skipped and the fanfare over, then the CPU time it uses while the names blink
# (the run time of all its threads, in nanoseconds, from /proc/PID/task/*/schedstat), as
# a share of one core: the median of
# ROUNDS intervals of SECONDS each, with the X server's share beside it. The floor is the
# same window standing with nothing changing (the blink stopped by SIGSTOP is no floor:
# a stopped program costs nothing), so none is printed; the budget is 0.3 % of a core.
#   idle_cpu.sh [BUILD_DIR] [SECONDS] [ROUNDS]     (default: build, 4 s, 5 rounds)
# The window is waited for as long as the machine needs (until the program ends, or 10
# minutes). Exits 1 when the median is over the budget, 2 when something is missing or
# the program ended, 77 without Xvfb.
set -u
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-"$top/build"}" && pwd)
seconds=${2:-4}
rounds=${3:-5}
budget=0.3
program="$build/bin/orvant25"
[[ -x "$program" ]] || { echo "$program is not built" >&2; exit 2; }
# shellcheck source=../../tests/e2e_lib/xvfb.sh
source "$top/tests/e2e_lib/xvfb.sh"
# shellcheck source=../../tests/e2e_lib/person_file.sh
source "$top/tests/e2e_lib/person_file.sh"
xvfb_require Xvfb xdotool
xvfb_start 1600x1200x24
XVFB_LOGS=("$XVFB_TMP/out")
mkdir "$XVFB_TMP/run"
e2e_person_file "$XVFB_TMP/run/25ORVAN.CFG" "11071951xUnicorns R. Fictional" \
  "01191960xSecond Person" "12251994xChristmas Child" "02292000xLeap Day"
(cd "$XVFB_TMP/run" && LIBGL_ALWAYS_SOFTWARE=1 exec env ${ORV_ENV:-} "$program" --quiet </dev/null \
  >"$XVFB_TMP/out" 2>&1) &
pid=$!
xvfb_track "$pid"
window=
deadline=$((SECONDS + 600))
while [[ -z "$window" ]]; do
  kill -0 "$pid" 2>/dev/null || { xvfb_fail "orvant25 ended before its window showed"; }
  ((SECONDS < deadline)) || xvfb_fail "no window after 10 minutes"
  window=$(xdotool search --name '^Orvanta$' 2>/dev/null | head -1)
  [[ -n "$window" ]] || sleep 0.2
done
# The title ends at a key; the fanfare takes no time with --quiet. The blink has begun once
# the program's CPU time stands still between two looks a blink step apart or less.
xdotool key --window "$window" space
# Nanoseconds on a processor, all threads of the process.
ticks() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{t += $1} END {printf "%d", t}'; }
last=$(ticks "$pid")
for _ in $(seq 100); do
  sleep 0.5
  now=$(ticks "$pid")
  ((now - last <= 20000000)) && break
  last=$now
done
server=$(pgrep -n -x Xvfb -P $$ 2>/dev/null || true)
shares=()
server_shares=()
for _ in $(seq "$rounds"); do
  kill -0 "$pid" 2>/dev/null || xvfb_fail "orvant25 ended while it was measured"
  before=$(ticks "$pid")
  [[ -n "$server" ]] && server_before=$(ticks "$server")
  start=$(date +%s.%N)
  sleep "$seconds"
  after=$(ticks "$pid")
  [[ -n "$server" ]] && server_after=$(ticks "$server")
  end=$(date +%s.%N)
  shares+=("$(awk -v t=$((after - before)) -v a="$start" -v b="$end" \
    'BEGIN { printf "%.3f", 100 * t / 1e9 / (b - a) }')")
  [[ -n "$server" ]] && server_shares+=("$(awk -v t=$((server_after - server_before)) \
    -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", 100 * t / 1e9 / (b - a) }')")
done
xdotool key --window "$window" Escape 2>/dev/null
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {
  if (NR == 0) { print "?"; exit }
  printf "%.2f", (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
figure=$(median "${shares[@]}")
echo "standing chart, the names blinking: ${figure} % of a core (median of $rounds x ${seconds} s:" \
  "${shares[*]})"
[[ -n "$server" ]] && echo "  the X server meanwhile: $(median "${server_shares[@]}") % of a core"
echo "  floor: none (the same window with nothing changing costs nothing to compare with)"
awk -v f="$figure" -v b="$budget" 'BEGIN {
  printf "  budget: under %.1f %% of a core: %s\n", b, (f < b ? "within" : "OVER")
  exit (f < b ? 0 : 1)
}'
