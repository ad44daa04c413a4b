#!/bin/bash
# End-to-end tests of orvprep in tmux at 80x25.
#   editor_e2e.sh CASE ORVPREP
# Cases: abort, create_and_entry, break, break_in_closing.
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_lib/tmux.sh
source "$here/../e2e_lib/tmux.sh"

case_name=$1
orvprep=$2
command -v tmux >/dev/null || {
  echo "tmux is not installed"
  exit 77
}
work="$E2E_TMP/work"
mkdir -p "$work"
q_orvprep=$(printf %q "$orvprep")
file="$work/25ORVAN.CFG"

# The 36 bytes of a person record: the length byte, the text, zeros behind it.
record() {
  local text=$1
  # shellcheck disable=SC2059
  printf "\\x$(printf %02x "${#text}")"
  printf %s "$text"
  head -c $((35 - ${#text})) /dev/zero
}

expect_file() {
  local what=$1 expected=$2
  [[ -f "$file" ]] || e2e_fail "$what: no person file"
  cmp -s "$expected" "$file" || e2e_fail "$what: file bytes differ: $(od -c "$file" | head -8)"
}

# After a way out that leaves the editor's coloured screen in place (the abort, Ctrl-C), the
# shell's next output lands on the program's cells, so their colours stay around it; check
# the rest of what tmux_check_restored checks.
check_restored_on_kept_screen() {
  local flag column row modes out_row="" i
  read -r flag column row < <(tmux_cursor)
  e2e_expect_eq "cursor visible after the program" 1 "$flag"
  modes=$(_tmux display -p -t e2e '#{keypad_flag}#{keypad_cursor_flag}#{wrap_flag}')
  e2e_expect_eq "keypad modes off, wrap on" 001 "$modes"
  tmux_type "r"
  tmux_keys Enter
  for ((i = 0; i < 100; i++)); do
    tmux_find_row "TTY_CHANGED" >/dev/null && e2e_fail "the tty modes were not restored"
    out_row=$(tmux_find_row "TTY_RESTORED") && break
    out_row=""
    sleep 0.05
  done
  [[ -n "$out_row" ]] || e2e_fail "the shell did not answer after the program"
  e2e_expect_eq "row of the next command's output" $((row + 1)) "$out_row"
}

start_editor() {
  tmux_start "$work"
  tmux_run "$q_orvprep"
  tmux_wait_for "Press <ESC> to abort, or <Enter> to continue.."
  e2e_expect_contains "title row" "ORVANTA v2.5 CONFIGURATION BUILDER/MODIFIER" "$(tmux_row 3)"
  [[ ! -e "$file" ]] || e2e_fail "the file exists before the start prompt was answered"
}

case_abort() {
  start_editor
  tmux_keys Escape
  e2e_expect_eq "exit code after Esc at the start prompt" 0 "$(tmux_exit_code 10)"
  [[ ! -e "$file" ]] || e2e_fail "the abort created the person file"
  e2e_expect_contains "abort notice" "OPERATION ABORTED BY USER!!" "$(tmux_row 17)"
  e2e_expect_contains "panel stays" "ORVANTA v2.5" "$(tmux_row 3)"
  e2e_expect_eq "the shell goes on from row 19" '$' "$(tmux_row 19)"
  check_restored_on_kept_screen
}

case_create_and_entry() {
  start_editor
  tmux_keys Enter
  tmux_wait_for "USER #1 (primary)"
  tmux_wait_for "Unicorns R. Fictional"
  record "11071951xUnicorns R. Fictional" >"$E2E_TMP/one"
  expect_file "created" "$E2E_TMP/one"
  e2e_expect_eq "instruction row" \
    "   Choose from keys <F1> thru <F4> to select field. Press <ESC> when finished." \
    "$(tmux_row 8)"
  e2e_expect_contains "instruction row colours" $'\e[93m\e[46m Choose' "$(tmux_row_colour 8)"

  # F3 on a one-record file fills record 2.
  tmux_keys F3
  tmux_wait_for "Please enter user first & last name:"
  tmux_type "Ada Lovelace"
  tmux_keys Enter
  tmux_wait_for "Please enter your Birth Month (2 digits):"
  tmux_type "13"
  tmux_keys Enter
  tmux_wait_for "Two digits are needed, (01 - 12)....   Please redo..."
  e2e_expect_contains "the range message blinks yellow" $'\e[5m\e[93m' "$(tmux_row_colour 18)"
  tmux_type "12"
  tmux_keys Enter
  tmux_wait_for "Please enter your Birth Date (2 digits):" 10
  tmux_type "10"
  tmux_keys Enter
  tmux_wait_for "Please enter your Birth Year (4 digits):"
  tmux_type "1815"
  tmux_keys Enter
  tmux_wait_for "NAME: Ada Lovelace"
  { cat "$E2E_TMP/one"; record "12101815xAda Lovelace"; } >"$E2E_TMP/two"
  expect_file "after F3" "$E2E_TMP/two"
  local row12
  row12=$(tmux_row 12)
  e2e_expect_contains "USER #1 block" "NAME: Unicorns R. Fictional" "${row12:0:40}"
  e2e_expect_contains "USER #2 block" "NAME: Ada Lovelace" "${row12:40}"
  e2e_expect_contains "USER #2 month" "BIRTH MONTH (2 DIGITS):   12" "$(tmux_row 13 | cut -c42-)"
  e2e_expect_contains "USER #2 year" "BIRTH YEAR  (4 DIGITS): 1815" "$(tmux_row 15 | cut -c42-)"

  tmux_keys Escape
  e2e_expect_eq "exit code after Esc on the table" 0 "$(tmux_exit_code 10)"
  expect_file "after Esc" "$E2E_TMP/two"
  # The screen was cleared; only the shell's prompt is left, on row 1.
  local row
  for ((row = 2; row <= 25; row++)); do
    [[ -z "$(tmux_row "$row")" ]] || e2e_fail "row $row not cleared: [$(tmux_row "$row")]"
  done
  tmux_check_restored
}

case_break() {
  start_editor
  tmux_keys Enter
  tmux_wait_for "USER #1 (primary)"
  tmux_keys F1
  tmux_wait_for "Please enter user first & last name:"
  tmux_type "Half"
  tmux_keys C-c
  e2e_expect_eq "exit code after Ctrl-C" 255 "$(tmux_exit_code 10)"
  record "11071951xUnicorns R. Fictional" >"$E2E_TMP/one"
  expect_file "after Ctrl-C" "$E2E_TMP/one"
  check_restored_on_kept_screen
}

# Ctrl-C while the closing sweep sounds (about 1.6 s) still ends the program with 255.
case_break_in_closing() {
  start_editor
  tmux_keys Enter
  tmux_wait_for "USER #1 (primary)"
  tmux_keys Escape
  sleep 0.4
  tmux_keys C-c
  e2e_expect_eq "exit code after Ctrl-C in the closing sweep" 255 "$(tmux_exit_code 10)"
  check_restored_on_kept_screen
}

"case_$case_name"
echo "PASS: e2e_editor_$case_name"
