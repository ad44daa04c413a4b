#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Runs scripts/test.sh RUNS times in a row (3 unless told) with every core kept busy by
# stress-ng beside it, so that a test that only passes on a quiet machine shows. Prints the
# time each run took and whether it passed; exits non-zero when any run failed. Each run's
# output goes to build-stress/run-N.log. stress-ng is stopped at the end whatever happens.
# Usage: stress_test.sh [RUNS]
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-3}
logs="$top/build-stress"
mkdir -p "$logs"

command -v stress-ng >/dev/null || { echo "stress_test.sh: stress-ng is not installed (scripts/deps.sh)" >&2; exit 2; }
cores=$(nproc)
# Its own process group, so that its workers go with it.
setsid stress-ng --cpu "$cores" --quiet >"$logs/stress-ng.log" 2>&1 &
stress_pid=$!
stop_stress() {
  kill -- "-$stress_pid" 2>/dev/null
  wait "$stress_pid" 2>/dev/null
}
trap stop_stress EXIT
trap 'exit 130' INT TERM
echo "stress_test.sh: stress-ng --cpu $cores beside $runs runs of scripts/test.sh"

failed=0
for ((run = 1; run <= runs; run++)); do
  start=$SECONDS
  if "$top/scripts/test.sh" >"$logs/run-$run.log" 2>&1 </dev/null; then
    verdict=passed
  else
    verdict=FAILED
    failed=$((failed + 1))
  fi
  line="run $run: $verdict in $((SECONDS - start)) s (load $(cut -d' ' -f1-3 /proc/loadavg); log $logs/run-$run.log)"
  echo "$line"
done
echo "stress_test.sh: $((runs - failed)) of $runs runs passed"
[ "$failed" -eq 0 ]
