#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# scripts/run.sh on a fresh copy of the source tree (its tracked and new files, as a clone
# of this work would hold them; no build folder):
# - the first run, in a terminal (tmux), shows the build's progress while the build is still
#   going (before the chart program is linked), and then the chart (--report);
# - its build/bin holds the programs, their modules, the documents and the build's own
#   tools (orv_*), and no test or benchmark;
# - a second run neither configures nor builds anything, and the chart's first line comes
#   within 0.5 s of starting run.sh (the median of five runs).
#   run_script_e2e.sh SOURCE_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_lib/tmux.sh
source "$here/../e2e_lib/tmux.sh"
source_dir=$1
command -v tmux >/dev/null || {
  echo "tmux is not installed"
  exit 77
}

clone="$E2E_TMP/clone"
mkdir -p "$clone"
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$source_dir" && git ls-files -z -co --exclude-standard |
    tar --null --ignore-failed-read -T - -cf -) | tar -xf - -C "$clone" ||
    e2e_fail "the source tree could not be copied"
else
  (cd "$source_dir" && tar --exclude='./build*' --exclude=./demo -cf - .) | tar -xf - -C "$clone" ||
    e2e_fail "the source tree could not be copied"
fi
[[ ! -e "$clone/build" ]] || e2e_fail "the copy has a build folder"

tmux_start "$clone" 100 30
tmux_run "./scripts/run.sh --report"
# Make and Ninja alike name each compile so; Ninja's status line shows it on a terminal.
tmux_wait_for "Building CXX object" 300
[[ ! -e "$clone/build/bin/orvant25" ]] ||
  e2e_fail "the progress was first seen after the chart program was built"
echo "progress seen while building: $(tmux_screen | grep -m1 'Building CXX object')"
e2e_expect_eq "first run's exit code" 0 "$(tmux_exit_code 900)"
tmux_wait_for "Biorhythm chart for" 5

unexpected=()
for file in "$clone/build/bin"/*; do
  name=$(basename "$file")
  case $name in
  orvant25 | orvprep | orvread | orvauto | orvanta-*.so | README.TXT | HISTORY.DOC | VENDOR.DOC) ;;
  orv_*) ;; # the build's own tools, which make the fonts' sources
  *) unexpected+=("$name") ;;
  esac
done
((${#unexpected[@]} == 0)) || e2e_fail "build/bin holds more than the programs: ${unexpected[*]}"
for name in orvant25 orvprep orvread orvauto orvanta-media.so orvanta-ical.so orvanta-plot.so \
  orvanta-pictures.so README.TXT; do
  [[ -e "$clone/build/bin/$name" ]] || e2e_fail "build/bin lacks $name"
done

# Milliseconds from starting run.sh to the chart's first line on standard output.
first_line_ms() {
  local start
  start=$(date +%s%N)
  (cd "$clone" && ./scripts/run.sh --report 2>"$E2E_TMP/again.err") | {
    IFS= read -r line
    date +%s%N >"$E2E_TMP/first_line_at"
    printf '%s\n' "$line" >"$E2E_TMP/first_line"
    cat >/dev/null
  }
  echo $((($(cat "$E2E_TMP/first_line_at") - start) / 1000000))
}
times=()
for _ in 1 2 3 4 5; do
  times+=("$(first_line_ms)")
  grep -q "^Biorhythm chart for" "$E2E_TMP/first_line" ||
    e2e_fail "a second run's first line is [$(cat "$E2E_TMP/first_line")]"
  if grep -E -q "Re-running CMake|Configuring|Building|Linking" "$E2E_TMP/again.err"; then
    e2e_fail "a second run configured or built again: $(cat "$E2E_TMP/again.err")"
  fi
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 3p)
echo "second runs, start to the chart's first line: ${times[*]} ms (median $median ms, budget 500 ms)"
((median < 500)) || e2e_fail "a second run takes $median ms to show the chart"
