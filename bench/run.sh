#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Runs every bench that prints a figure with its floor and budget, one after another, each
# pinned to one core (ORV_BENCH_CORE, default the core idlest over the second before), and
# prints their lines under
# one another, then a summary: which are within their budgets, which over, which skipped.
# The README's figures come from this script's output.
#   bench/run.sh [BUILD_DIR]        (default: build; build everything first)
# A bench whose program or script is missing (not built, or not in this tree yet) is
# skipped with a note. Exits 1 when any bench is over its budget or failed.
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-"$top/build"}" && pwd)
# The core with the most idle time over half a second: another program busy on the same core
# takes whole time slices from the program measured and none from a floor that ends first.
IdlestCore() {
  local before after
  before=$(grep '^cpu[0-9]' /proc/stat)
  sleep 0.5
  after=$(grep '^cpu[0-9]' /proc/stat)
  paste <(echo "$before") <(echo "$after") | awk -v n=11 '{
    idle = $(n + 5) - $5
    if (best == "" || idle > most) { most = idle; best = substr($1, 4) }
  } END { print best }'
}
core=${ORV_BENCH_CORE:-$(IdlestCore)}
bin="$build/bin"

# The benches, one a line: a name, the folder it runs in ("work": a folder with a person
# file of four persons), then the command; @BIN@, @BUILD@, @TOP@ and @CORE@ are replaced.
# The command's first word must exist, else the bench is skipped. Each runs under taskset.
benches=(
  "redraw|.|@BIN@/redraw_bench"
  "days 3660|.|@BIN@/days_floor_bench"
  "png|.|@BIN@/png_bench"
  "startup|.|@TOP@/bench/startup/startup_bench.sh @BUILD@ 300 @CORE@"
  "orvprep first screen|work|@BIN@/pty_first_screen --budget 2 51 @BIN@/orvprep --quiet"
  "orvread first screen|work|@BIN@/pty_first_screen --budget 2 51 @BIN@/orvread"
  "status and notify|.|@TOP@/bench/glance/glance_bench.sh @BUILD@"
  "key to chart|.|@BIN@/key_to_chart_bench"
  "key to chart under Xvfb|.|@TOP@/bench/chart_window/key_to_chart_xvfb.sh @BUILD@"
  "idle window|.|@TOP@/bench/chart_window/idle_cpu.sh @BUILD@"
  "terminal bytes|work|@TOP@/bench/terminal/standing_bytes.py @BIN@/orvant25"
  "terminal page at 2x|.|@BIN@/picture_bench --page-at-2x"
  "web first paint|.|@TOP@/bench/web/first_paint.sh @BUILD@"
)

work=$(mktemp -d "${TMPDIR:-/tmp}/orv-bench.XXXXXX")
# shellcheck disable=SC2064
trap "rm -rf '$work'" EXIT
# shellcheck source=../tests/e2e_lib/person_file.sh
source "$top/tests/e2e_lib/person_file.sh"
e2e_person_file "$work/25ORVAN.CFG" "11071951xUnicorns R. Fictional" "01191960xSecond Person" \
  "12251994xChristmas Child" "02292000xLeap Day"
# orvread's menu lists the documents of its folder.
cp "$top/README.md" "$work/README.TXT" 2>/dev/null || true

command -v taskset >/dev/null || { echo "taskset is missing (util-linux)" >&2; exit 2; }
echo "Orvanta benches, pinned to core $core of $(nproc), $(date -u '+%Y-%m-%d %H:%M UTC')"
within=() over=() skipped=()
for entry in "${benches[@]}"; do
  IFS='|' read -r name folder command <<<"$entry"
  command=${command//@BIN@/$bin}
  command=${command//@BUILD@/$build}
  command=${command//@TOP@/$top}
  command=${command//@CORE@/$core}
  read -r -a words <<<"$command"
  if [[ ! -e "${words[0]}" ]]; then
    echo "-- $name: skipped, ${words[0]#"$top/"} is not here"
    skipped+=("$name")
    continue
  fi
  # A script checked in without its executable bit runs through its interpreter.
  if [[ ! -x "${words[0]}" ]]; then
    case ${words[0]} in
      *.sh) words=(bash "${words[@]}") ;;
      *.py) words=(python3 "${words[@]}") ;;
    esac
  fi
  [[ "$folder" == work ]] && folder=$work
  echo "-- $name"
  (cd "$folder" && taskset -c "$core" "${words[@]}")
  case $? in
    0) within+=("$name") ;;
    77)
      echo "   (skipped: what it needs is missing here)"
      skipped+=("$name")
      ;;
    *) over+=("$name") ;;
  esac
done
echo
echo "within budget: ${#within[@]} (${within[*]:-})"
echo "over budget or failed: ${#over[@]} (${over[*]:-})"
echo "skipped: ${#skipped[@]} (${skipped[*]:-})"
[[ ${#over[@]} -eq 0 ]]
