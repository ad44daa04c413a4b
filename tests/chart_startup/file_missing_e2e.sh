#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The built orvant25 in tmux at 80x25 in an empty folder: the file-missing screen with
# its rows and colours, one key, exit code 1 (no chart was shown) and the terminal restored.
#   file_missing_e2e.sh ORVANT25
set -u
here=$(cd "$(dirname "$0")" && pwd)
[[ -f "$here/../e2e_lib/tmux.sh" ]] || {
  echo "the tmux test library is missing"
  exit 77
}
# shellcheck source=../e2e_lib/tmux.sh
source "$here/../e2e_lib/tmux.sh"

program=$1
command -v tmux >/dev/null || {
  echo "tmux is not installed"
  exit 77
}
work="$E2E_TMP/empty"
mkdir -p "$work"

tmux_start "$work"
tmux_run "$(printf %q "$program")"
tmux_wait_for "Press -ANY KEY- to return to DOS...."
bar=$(printf '█%.0s' {1..80})
e2e_expect_eq "row 1 blank" "" "$(tmux_row 1)"
e2e_expect_eq "top bar" "$bar" "$(tmux_row 2)"
e2e_expect_contains "top bar light red" $'\e[91m█' "$(tmux_row_colour 2)"
e2e_expect_eq "row 3 blank" "" "$(tmux_row 3)"
e2e_expect_eq "message" "    CFG File not found, please run ORVPREP.EXE before using this program..." \
  "$(tmux_row 4)"
e2e_expect_contains "message yellow on red" $'\e[93m\e[41m    CFG File' "$(tmux_row_colour 4)"
e2e_expect_eq "row 5 blank" "" "$(tmux_row 5)"
e2e_expect_eq "key prompt" "    Press -ANY KEY- to return to DOS...." "$(tmux_row 6)"
e2e_expect_contains "key prompt yellow on red" $'\e[93m\e[41m    Press' "$(tmux_row_colour 6)"
e2e_expect_eq "bottom bar" "$bar" "$(tmux_row 8)"
read -r flag column row < <(tmux_cursor)
e2e_expect_eq "cursor at the start of row 8" "1 8" "$column $row"
[[ -z "$(ls -A "$work")" ]] || e2e_fail "the folder is not empty: $(ls -A "$work")"

tmux_keys F1
e2e_expect_eq "exit code" 1 "$(tmux_exit_code)"
# Below the bottom bar, whose row the cursor stood on, a line names the places looked in;
# the shell's prompt comes at column 1 below it.
e2e_expect_eq "bottom bar stays" "$bar" "$(tmux_row 8)"
e2e_expect_contains "the places below the bar" \
  "orvant25: the person file was looked for as $work/" "$(tmux_row 9)"
read -r flag column row < <(tmux_cursor)
e2e_expect_eq "prompt below the places" "$(tmux_find_row "orvprep creates it")" "$((row - 1))"
tmux_check_restored
