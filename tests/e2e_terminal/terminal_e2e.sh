#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# End-to-end tests of the terminal backend with the probe program in tmux.
#   terminal_e2e.sh CASE PROBE
# Cases: screen, break, break_in_delay, sigterm, sighup, too_small, plain, scroll, uncaught,
# child, stop, stop_in_delay, sigstop.
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_lib/tmux.sh
source "$here/../e2e_lib/tmux.sh"

case_name=$1
probe=$2
command -v tmux >/dev/null || {
  echo "tmux is not installed"
  exit 77
}
work="$E2E_TMP/work"
mkdir -p "$work"
q_probe=$(printf %q "$probe")

# Placement below the prompt, colours, glyphs, line input with echo, extended keys, Esc.
case_screen() {
  tmux_start "$work"
  tmux_run --no-clear "echo hello; $q_probe"
  tmux_wait_for "Name:"
  local hello first
  hello=$(tmux_find_line hello) || e2e_fail "no hello line"
  first=$((hello + 1))
  e2e_expect_eq "row 1 below the prompt" "PROBE yellow on red" "$(tmux_row "$first")"
  e2e_expect_contains "yellow on red" $'\e[93m\e[41mPROBE' "$(tmux_row_colour "$first")"
  e2e_expect_eq "row 3" "         blinking light red" "$(tmux_row $((first + 2)))"
  e2e_expect_contains "blinking light red" $'\e[5m\e[91mblinking' "$(tmux_row_colour $((first + 2)))"
  e2e_expect_eq "glyphs" "Glyphs: ☺☻♥♦ ░▒▓█▀▄ ╔═╗ ⌂ ←[31m|" "$(tmux_row $((first + 4)))"
  local flag column row
  read -r flag column row < <(tmux_cursor)
  e2e_expect_eq "cursor after the prompt text" "1 7 $((first + 6))" "$flag $column $row"

  tmux_type "Bobx"
  tmux_keys BSpace Enter
  tmux_wait_for "Got [Bob]"
  # Each key and the code the probe must report for it.
  local keys=(F1 F5 F10 Up Down Left Right Home End PPage NPage IC DC BSpace Tab C-a)
  local codes=("EXT 59" "EXT 63" "EXT 68" "EXT 72" "EXT 80" "EXT 75" "EXT 77" "EXT 71"
    "EXT 79" "EXT 73" "EXT 81" "EXT 82" "EXT 83" "CHR 8" "CHR 9" "CHR 1")
  local i
  for i in "${!keys[@]}"; do
    tmux_keys "${keys[$i]}"
    tmux_wait_for "${codes[$i]}"
    tmux_find_line "Key? ${codes[$i]}" >/dev/null || e2e_fail "key ${keys[$i]} did not give ${codes[$i]}"
  done
  tmux_type "é"
  tmux_wait_for "CHR 130"
  local start end
  start=$(date +%s%N)
  tmux_keys Escape
  tmux_wait_for "CHR 27"
  end=$(date +%s%N)
  (((end - start) / 1000000 < 500)) || e2e_fail "a lone Esc took $(((end - start) / 1000000)) ms"
  e2e_expect_eq "exit code" 0 "$(tmux_exit_code)"
  local bye
  bye=$(tmux_find_line "Key? CHR 27") || e2e_fail "no Esc line"
  # What the program left stays, and the shell's prompt comes on the row below it.
  e2e_expect_eq "last text stays" 'Bye' "$(tmux_row $((bye + 1)))"
  e2e_expect_eq "the prompt below it" '$' "$(tmux_row $((bye + 2)))"
  tmux_check_restored
}

case_break() {
  tmux_start "$work"
  tmux_run "$q_probe"
  tmux_wait_for "Name:"
  tmux_keys C-c
  e2e_expect_eq "exit code after Ctrl-C" 255 "$(tmux_exit_code)"
  tmux_check_restored
}

case_break_in_delay() {
  tmux_start "$work"
  tmux_run "$q_probe sleep"
  tmux_wait_for "Sleeping."
  tmux_keys C-c
  e2e_expect_eq "exit code after Ctrl-C in a delay" 255 "$(tmux_exit_code)"
  tmux_check_restored
}

# Killed by a signal: the terminal is restored, the process dies of the signal.
signal_case() {
  tmux_start "$work"
  tmux_run "$q_probe"
  tmux_wait_for "Name:"
  tmux_signal_case "$1" "$2" "$(basename "$probe")"
}

case_sigterm() { signal_case TERM 143; }
case_sighup() { signal_case HUP 129; }

case_uncaught() {
  tmux_start "$work"
  tmux_run "$q_probe throw 2>/dev/null"
  e2e_expect_eq "exit status after an uncaught exception" 134 "$(tmux_exit_code)"
  tmux_wait_for "Throwing"
  tmux_check_restored
}

case_too_small() {
  tmux_start "$work" 60 20
  tmux_run "$q_probe"
  e2e_expect_eq "exit code on a small terminal" 1 "$(tmux_exit_code)"
  e2e_expect_eq "message" "Orvanta needs a terminal of at least 80 columns and 25 rows" "$(tmux_row 1)"
  e2e_expect_eq "message, wrapped" "(this one has 60 x 20)." "$(tmux_row 2)"
  [[ "$(tmux_screen)" != *PROBE* ]] || e2e_fail "the screen was drawn"
  tmux_check_restored
}

# Input or output not a terminal: plain lines, no escape sequences, no hang.
case_plain() {
  local expected out
  expected=$(printf '%s\n' "PROBE yellow on red" "blinking light red" \
    "Glyphs: ☺☻♥♦ ░▒▓█▀▄ ╔═╗ ⌂ ←[31m|" "Name: Bob" "Got [Bob]" "Key? EXT 72" "Key? CHR 27" "Bye")
  printf 'Bob\n\x1b[A' | timeout 5 "$probe" | cat >"$E2E_TMP/plain.out"
  e2e_expect_eq "exit code of the pipe" "0 0" "${PIPESTATUS[1]} ${PIPESTATUS[2]}"
  out=$(cat "$E2E_TMP/plain.out")
  e2e_expect_eq "plain output" "$expected" "$out"
  [[ "$out" != *$'\e'* ]] || e2e_fail "escape bytes in plain output"
  # Output to the terminal but input from a pipe: plain too.
  tmux_start "$work"
  tmux_run "echo Bob | $q_probe"
  e2e_expect_eq "exit code with piped input" 0 "$(tmux_exit_code)"
  e2e_expect_eq "plain row" "Got [Bob]" "$(tmux_row 5)"
  # A line that cannot be finished: end of input ends the program as a break does.
  timeout 5 "$probe" </dev/null >/dev/null
  e2e_expect_eq "exit code at end of input" 255 "$?"
}

# The screen scrolls past row 25: the lost rows stay above, as command output does.
case_scroll() {
  tmux_start "$work"
  tmux_run "$q_probe scroll"
  e2e_expect_eq "exit code" 0 "$(tmux_exit_code)"
  # The prompt below the last row "end" scrolls the pane once more.
  e2e_expect_eq "row 1" "line 8" "$(tmux_row 1)"
  e2e_expect_eq "row 23" "line 30" "$(tmux_row 23)"
  e2e_expect_eq "row 24" "end" "$(tmux_row 24)"
  local history
  history=$(_tmux capture-pane -p -t e2e -S -7 -E -1)
  e2e_expect_eq "scrolled-off rows" "$(printf 'line %s\n' 1 2 3 4 5 6 7 | sed '$!b')" "$history"
  tmux_check_restored
}

# A child program in the same terminal: it starts at the program's cursor, and the program
# goes on from the row where the child left the cursor, in raw mode again.
case_child() {
  tmux_start "$work"
  tmux_run --no-clear "echo hello; $q_probe spawn"
  tmux_wait_for "Key?"
  local hello
  hello=$(tmux_find_line hello) || e2e_fail "no hello line"
  e2e_expect_eq "parent's first row" "Parent top" "$(tmux_row $((hello + 1)))"
  e2e_expect_contains "child's row, in its colours" $'\e[92mChild 1' "$(tmux_row_colour $((hello + 2)))"
  e2e_expect_eq "row between" "" "$(tmux_row $((hello + 3)))"
  # The child ended as any program does: its last row stays, the parent goes on below it.
  e2e_expect_eq "child's last row stays" "Child 3" "$(tmux_row $((hello + 4)))"
  e2e_expect_eq "parent after the child" "Parent after, child 7" "$(tmux_row $((hello + 5)))"
  tmux_keys q  # no Enter: raw input again
  tmux_wait_for "CHR 113"
  e2e_expect_eq "exit code" 0 "$(tmux_exit_code)"
  tmux_check_restored
}

# Ctrl-Z in a line input: the shell has the terminal in its own modes; after fg the screen
# is drawn again below the shell's lines, in raw mode, and the line goes on.
case_stop() {
  tmux_start "$work"
  tmux_run "$q_probe"
  tmux_wait_for "Name:"
  tmux_type "Bo"
  tmux_wait_for "Name: Bo"
  tmux_stop_and_go term_probe key
  expect_drawn_below "PROBE yellow on red"
  local probe_row
  probe_row=$(tmux_screen | grep -n -F "PROBE yellow on red" | tail -1 | cut -d: -f1)
  e2e_expect_eq "the line so far, drawn again" "Name: Bo" "$(tmux_row $((probe_row + 6)))"
  tmux_type "b"
  tmux_keys Enter
  tmux_wait_for "Got [Bob]"
  tmux_keys Up
  tmux_wait_for "EXT 72"
  tmux_keys Escape
  e2e_expect_eq "exit code after fg" 0 "$(tmux_exit_code)"
  tmux_check_restored
}

# Stopped while it writes on its own: the next write after fg draws the screen again first.
case_stop_in_delay() {
  tmux_start "$work"
  tmux_run "$q_probe sleep"
  tmux_wait_for "Sleeping."
  tmux_stop_and_go term_probe
  expect_drawn_below "Sleeping"
  tmux_keys C-c
  e2e_expect_eq "exit code after Ctrl-C" 255 "$(tmux_exit_code)"
  tmux_check_restored
}

# SIGSTOP cannot be caught: the shell takes the terminal as the program left it; after fg
# the screen is drawn again and the program reads single keys.
case_sigstop() {
  tmux_start "$work"
  tmux_run "$q_probe"
  tmux_wait_for "Name:"
  tmux_keys Enter
  tmux_wait_for "Key?"
  tmux_stop_and_go term_probe uncaught
  expect_drawn_below "PROBE yellow on red"
  tmux_keys q
  tmux_wait_for "CHR 113"
  tmux_keys Escape
  e2e_expect_eq "exit code after fg" 0 "$(tmux_exit_code)"
  tmux_check_restored
}

# Waits until TEXT stands on a row below the shell's lines of the stop.
drawn_below() {
  local between row
  between=$(tmux_find_line "between-42") || e2e_fail "the shell's lines are gone"
  row=$(tmux_screen | grep -n -F -- "$1" | tail -1 | cut -d: -f1)
  [[ -n "$row" ]] && ((row > between))
}
expect_drawn_below() {
  e2e_wait_until "$E2E_DEADLINE" drawn_below "$1" && return 0
  e2e_fail "[$1] was not drawn again below the shell's lines"
}

"case_$case_name" || exit 1
echo "PASS: $case_name"
