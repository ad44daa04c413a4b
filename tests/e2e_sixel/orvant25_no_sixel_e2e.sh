#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# orvant25 with a person file in tmux, which answers the device attributes request
# without sixel, and with no display: the wrong-adapter line and the line naming what
# works without graphics, exit code 1, no answer of the terminal on the screen, and the
# terminal restored for the shell.
# Usage: orvant25_no_sixel_e2e.sh ORVANT25
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_lib/tmux.sh
source "$here/../e2e_lib/tmux.sh"
# shellcheck source=../e2e_lib/person_file.sh
source "$here/../e2e_lib/person_file.sh"
command -v tmux >/dev/null || {
  echo "tmux is not installed"
  exit 77
}
program=$1
dir="$E2E_TMP/run"
mkdir -p "$dir"
e2e_person_file "$dir/25ORVAN.CFG" "$E2E_PERSON"

tmux_start "$dir"
tmux_run "$(printf %q "$program")"
e2e_expect_eq "exit code" 1 "$(tmux_exit_code)"
tmux_find_line "OV22EGA.EXE requires either a VGA or EGA graphics driver..." >/dev/null ||
  e2e_fail "no wrong-adapter line"
tmux_find_line "--report (the chart as text) and --png FILE (a picture) work without graphics." \
  >/dev/null || e2e_fail "no line naming what works without graphics"
tmux_screen | grep -qF '[?' && e2e_fail "the terminal's answer reached the screen"
tmux_check_restored

# Traced, the module's lines come whole below the screen, never inside its lines.
tmux_run "ORVANTA_TRACE_MODULES=1 $(printf %q "$program")"
e2e_expect_eq "exit code, traced" 1 "$(tmux_exit_code)"
e2e_expect_eq "wrong-adapter line, traced" "OV22EGA.EXE requires either a VGA or EGA graphics driver..." \
  "$(tmux_row 1)"
trace_row=$(tmux_find_row "orvanta: ") || e2e_fail "no trace line"
((trace_row > 2)) || e2e_fail "the trace line came inside the screen (row $trace_row)"
[[ "$(tmux_row "$trace_row")" == orvanta:* ]] || e2e_fail "the trace line does not start its row"
tmux_check_restored
echo "PASS"
