#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# orvant25 in an empty folder: the file-missing screen below the shell's output, in its
# colours, then any key ends it with exit code 1 (no chart was shown) and the terminal
# restored.
#   orvant25_missing_file.sh ORVANT25
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_lib/tmux.sh
source "$here/../e2e_lib/tmux.sh"
command -v tmux >/dev/null || {
  echo "tmux is not installed"
  exit 77
}
program=$1
empty="$E2E_TMP/empty"
mkdir -p "$empty"

bar=$(printf '█%.0s' $(seq 80))
missing="    CFG File not found, please run ORVPREP.EXE before using this program...     "
any_key=$(printf '%-80s' "    Press -ANY KEY- to return to DOS....")
light_red=$'\e[91m'
yellow_on_red=$'\e[93m\e[41m'

tmux_start "$empty"
tmux_run --no-clear "printf 'one\ntwo\n'; $(printf %q "$program")"
tmux_wait_for "ANY KEY"
two=$(tmux_find_line two) || e2e_fail "no shell output above the program"
first=$((two + 1))  # the program's row 1

for row in 1 3 5 7; do
  e2e_expect_eq "row $row blank" "" "$(tmux_row $((first + row - 1)))"
done
e2e_expect_eq "row 2: light red bar" "$light_red$bar" "$(tmux_row_colour $((first + 1)))"
e2e_expect_eq "row 4: yellow on red" "$yellow_on_red$missing" "$(tmux_row_colour $((first + 3)))"
e2e_expect_eq "row 6: yellow on red" "$yellow_on_red$any_key" "$(tmux_row_colour $((first + 5)))"
e2e_expect_eq "row 8: light red bar" "$light_red$bar" "$(tmux_row_colour $((first + 7)))"
e2e_expect_eq "cursor at the start of row 8" "1 1 $((first + 7))" "$(tmux_cursor)"
[[ -z "$(ls -A "$empty")" ]] || e2e_fail "the program wrote into the folder: $(ls -A "$empty")"

tmux_keys x
e2e_expect_eq "exit code" 1 "$(tmux_exit_code)"
# The screen stays; the shell's prompt comes at the program's cursor, over the bar.
e2e_expect_eq "message stays" "$missing" "$(tmux_row $((first + 3)))     "
tmux_check_restored
echo "PASS: orvant25_missing_file"
