#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# orvant25 --terminal on a terminal without cursor addressing (TERM=dumb, or empty): the
# chart as lines, each new chart once, its keys working; the line that says so, and no
# line that the chart cannot be shown.
#   plain_terminal_e2e.sh ORVANT25 dumb|empty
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
program=$1 term_value=$2
[[ $term_value == empty ]] && term_value=""
work="$E2E_TMP/work"
mkdir -p "$work"
e2e_person_file "$work/25ORVAN.CFG" "$E2E_PERSON"

tmux_start "$work" 100 60
tmux_run "TERM=$term_value $(printf %q "$program") --terminal --quiet --date 2026-12-31 2>err"
tmux_wait_for "Thursday, December 31, 2026" 30
tmux_wait_for "Press <ANY KEY> to exit" 30
tmux_keys Down
tmux_wait_for "Friday, January 1, 2027" 30
tmux_keys q
e2e_expect_eq "exit code" 0 "$(tmux_exit_code 30)"
e2e_expect_eq "the chart of each day once" 2 "$(tmux_screen | grep -c "Orvanta chart for")"
e2e_expect_eq "one line on stderr" 1 "$(wc -l <"$work/err")"
grep -q "the screen is shown as plain lines" "$work/err" ||
  e2e_fail "stderr does not say the lines are plain: $(cat "$work/err")"
echo "PASS: plain_terminal_${2}"
