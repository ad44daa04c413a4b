#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# End-to-end tests of orvprep in tmux at 80x25.
#   editor_e2e.sh CASE ORVPREP
# Cases: abort, create_and_entry, break, break_in_closing, break_at_start, sigterm, sighup,
# runtime_error, resize, escape_name, two_editors, lock_file, dates, stop_and_go, stop_resize.
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_lib/tmux.sh
source "$here/../e2e_lib/tmux.sh"
# shellcheck source=../e2e_lib/person_file.sh
source "$here/../e2e_lib/person_file.sh"

case_name=$1
orvprep=$2
command -v tmux >/dev/null || {
  echo "tmux is not installed"
  exit 77
}
work="$E2E_TMP/work"
mkdir -p "$work"
q_orvprep=$(printf %q "$orvprep")
# With none in the current folder, the person file is the user's in the data folder (the
# pane's HOME is $E2E_TMP).
file="$E2E_TMP/.local/share/orvanta/25ORVAN.CFG"
mkdir -p "$(dirname "$file")"

expect_file() {
  local what=$1 expected=$2
  [[ -f "$file" ]] || e2e_fail "$what: no person file"
  cmp -s "$expected" "$file" || e2e_fail "$what: file bytes differ: $(od -c "$file" | head -8)"
}

# Starts orvprep; with "existing", the test put a person file in place before.
start_editor() {
  local had_file=${1:-}
  tmux_start "$work"
  tmux_run "$q_orvprep"
  tmux_wait_for "Press <ESC> to abort, or <Enter> to continue.."
  e2e_expect_contains "title row" "ORVANTA v2.5 CONFIGURATION BUILDER/MODIFIER" "$(tmux_row 3)"
  [[ -n "$had_file" || ! -e "$file" ]] || e2e_fail "the file exists before the start prompt was answered"
}

case_abort() {
  start_editor
  tmux_keys Escape
  e2e_expect_eq "exit code after Esc at the start prompt" 0 "$(tmux_exit_code)"
  [[ ! -e "$file" ]] || e2e_fail "the abort created the person file"
  # The editor's screen fills all 25 rows, so the prompt below it scrolls the pane by one.
  e2e_expect_contains "abort notice" "OPERATION ABORTED BY USER!!" "$(tmux_row 16)"
  e2e_expect_contains "panel stays" "ORVANTA v2.5" "$(tmux_row 2)"
  e2e_expect_eq "the prompt below the screen" '$' "$(tmux_row 25)"
  tmux_check_restored
}

case_create_and_entry() {
  start_editor
  tmux_keys Enter
  tmux_wait_for "USER #1 (primary)"
  tmux_wait_for "Unicorns R. Fictional"
  e2e_person_record "$E2E_PERSON" >"$E2E_TMP/one"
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
  tmux_wait_for "Please enter your Birth Date (2 digits):"
  tmux_type "10"
  tmux_keys Enter
  tmux_wait_for "Please enter your Birth Year (4 digits):"
  tmux_type "1815"
  tmux_keys Enter
  tmux_wait_for "NAME: Ada Lovelace"
  { cat "$E2E_TMP/one"; e2e_person_record "12101815xAda Lovelace"; } >"$E2E_TMP/two"
  expect_file "after F3" "$E2E_TMP/two"
  local row12
  row12=$(tmux_row 12)
  e2e_expect_contains "USER #1 block" "NAME: Unicorns R. Fictional" "${row12:0:40}"
  e2e_expect_contains "USER #2 block" "NAME: Ada Lovelace" "${row12:40}"
  e2e_expect_contains "USER #2 month" "BIRTH MONTH (2 DIGITS):   12" "$(tmux_row 13 | cut -c42-)"
  e2e_expect_contains "USER #2 year" "BIRTH YEAR  (4 DIGITS): 1815" "$(tmux_row 15 | cut -c42-)"

  tmux_keys Escape
  e2e_expect_eq "exit code after Esc on the table" 0 "$(tmux_exit_code)"
  expect_file "after Esc" "$E2E_TMP/two"
  # The screen was cleared; only the line that says where the new file is kept and the
  # shell's prompt below it are left.
  e2e_expect_contains "where the persons are kept" "orvprep: the persons are kept in $E2E_TMP/" \
    "$(tmux_row 1)"
  local row prompt_row
  prompt_row=$(tmux_find_line '$')
  [[ -n "$prompt_row" ]] || e2e_fail "no prompt below the line"
  for ((row = prompt_row + 1; row <= 25; row++)); do
    [[ -z "$(tmux_row "$row")" ]] || e2e_fail "row $row not cleared: [$(tmux_row "$row")]"
  done
  tmux_check_restored
}

# A day the month does not have is refused with the day's message; 29 February of a leap
# year is a day.
case_dates() {
  start_editor
  tmux_keys Enter
  tmux_wait_for "USER #1 (primary)"
  tmux_keys F2
  tmux_wait_for "Please enter user first & last name:"
  tmux_type "Leap Day"
  tmux_keys Enter
  tmux_wait_for "Please enter your Birth Month (2 digits):"
  tmux_type "02"
  tmux_keys Enter
  tmux_wait_for "Please enter your Birth Date (2 digits):"
  tmux_type "31"
  tmux_keys Enter
  tmux_wait_for "February has only 29 days....    Please redo..."
  tmux_type "30"
  tmux_keys Enter
  tmux_wait_for "February has only 29 days....    Please redo..."
  tmux_type "29"
  tmux_keys Enter
  tmux_wait_for "Please enter your Birth Year (4 digits):"
  tmux_type "19"
  tmux_keys Enter
  tmux_wait_for "Less than 4 digits were typed in, please redo..."
  # 1999 is no leap year: the day is asked again, and the year's earlier message goes.
  tmux_type "1999"
  tmux_keys Enter
  tmux_wait_for "February 29 is only in leap years....    Please redo..."
  e2e_expect_eq "the day's row" "        February 29 is only in leap years....    Please redo..." \
    "$(tmux_row 20)"
  e2e_expect_contains "the leap day message blinks yellow" $'\e[5m\e[93m' "$(tmux_row_colour 20)"
  e2e_expect_eq "no earlier message on the year's row" "" "$(tmux_row 22)"
  tmux_type "29"
  tmux_keys Enter
  tmux_wait_for "Please enter your Birth Year (4 digits):"
  tmux_wait_gone "February 29 is only in leap years"
  tmux_type "2000"
  tmux_keys Enter
  tmux_wait_for "NAME: Leap Day"
  { e2e_person_record "$E2E_PERSON"; e2e_person_record "02292000xLeap Day"; } >"$E2E_TMP/two"
  expect_file "after F2" "$E2E_TMP/two"

  # 31 April: the month's length said.
  tmux_keys F3
  tmux_wait_for "Please enter user first & last name:"
  tmux_type "April Fool"
  tmux_keys Enter
  tmux_wait_for "Please enter your Birth Month (2 digits):"
  tmux_type "04"
  tmux_keys Enter
  tmux_wait_for "Please enter your Birth Date (2 digits):"
  tmux_type "31"
  tmux_keys Enter
  tmux_wait_for "April has only 30 days....    Please redo..."
  tmux_type "30"
  tmux_keys Enter
  tmux_wait_for "Please enter your Birth Year (4 digits):"
  tmux_type "1999"
  tmux_keys Enter
  tmux_wait_for "NAME: April Fool"
  e2e_person_record "04301999xApril Fool" >>"$E2E_TMP/two"
  expect_file "after F3" "$E2E_TMP/two"
  tmux_keys Escape
  e2e_expect_eq "exit code after Esc on the table" 0 "$(tmux_exit_code)"
}

# Stopped at the start prompt and in a field: the screen comes again after fg, and keys
# act without Enter (the table's F keys) or as a line (the field).
case_stop_and_go() {
  start_editor
  tmux_stop_and_go orvprep
  tmux_wait_gone "between-42"
  tmux_wait_for "Press <ESC> to abort, or <Enter> to continue.."
  tmux_keys Enter
  tmux_wait_for "USER #1 (primary)"
  tmux_keys F2
  tmux_wait_for "Please enter user first & last name:"
  tmux_type "Ada"
  tmux_wait_for "name:  Ada"
  tmux_stop_and_go orvprep
  tmux_wait_gone "between-42"
  tmux_wait_for "Please enter user first & last name:"
  e2e_expect_contains "the typed part of the line stays" "Ada" "$(tmux_row 17)"
  tmux_type " L"
  tmux_keys Enter
  tmux_wait_for "Please enter your Birth Month (2 digits):"
  tmux_type "12"
  tmux_keys Enter
  tmux_wait_for "Please enter your Birth Date (2 digits):"
  tmux_type "10"
  tmux_keys Enter
  tmux_wait_for "Please enter your Birth Year (4 digits):"
  tmux_type "1815"
  tmux_keys Enter
  tmux_wait_for "NAME: Ada L"
  tmux_keys Escape
  e2e_expect_eq "exit code after fg and Esc" 0 "$(tmux_exit_code)"
  { e2e_person_record "$E2E_PERSON"; e2e_person_record "12101815xAda L"; } >"$E2E_TMP/two"
  expect_file "after the stops" "$E2E_TMP/two"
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
  e2e_expect_eq "exit code after Ctrl-C" 255 "$(tmux_exit_code)"
  e2e_person_record "$E2E_PERSON" >"$E2E_TMP/one"
  expect_file "after Ctrl-C" "$E2E_TMP/one"
  tmux_check_restored
}

# Ctrl-C while the closing sweep sounds (about 1.6 s) still ends the program with 255.
case_break_in_closing() {
  start_editor
  tmux_keys Enter
  tmux_wait_for "USER #1 (primary)"
  # The Esc read by the table (not left to the shell by the break), then its sweep.
  tmux_wait_key_read orvprep
  tmux_keys Escape
  tmux_wait_clock orvprep
  tmux_keys C-c
  e2e_expect_eq "exit code after Ctrl-C in the closing sweep" 255 "$(tmux_exit_code)"
  tmux_check_restored
}

# Ctrl-C at the start prompt: the shell's next output starts at column 1, below the screen
# (the prompt band's cursor stood at column 79).
case_break_at_start() {
  start_editor
  tmux_keys C-c
  e2e_expect_eq "exit code after Ctrl-C at the start prompt" 255 "$(tmux_exit_code)"
  e2e_expect_contains "panel stays" "ORVANTA v2.5" "$(tmux_row 2)"
  tmux_check_restored
  tmux_run --no-clear "echo next-output"
  tmux_wait_for "next-output"
  e2e_expect_eq "the next output at column 1" 1 "$(tmux_find_line next-output >/dev/null && echo 1)"
}

# Killed at the start prompt: the terminal is restored, the prompt at column 1 below.
signal_case() {
  start_editor
  tmux_signal_case "$1" "$2" "$(basename "$orvprep")"
}
case_sigterm() { signal_case TERM 143; }
case_sighup() { signal_case HUP 129; }

# A directory where the person file should be: creating it fails with the run-time error
# report and its code.
case_runtime_error() {
  mkdir "$file"
  start_editor existing
  tmux_keys Enter
  e2e_expect_eq "exit code of the run-time error" 5 "$(tmux_exit_code)"
  tmux_find_row "Runtime error 5" >/dev/null || e2e_fail "no run-time error report"
  tmux_check_restored
}

# The pane shrinks below 80x25 and grows back while the person table is shown: one line
# says how large it must be, and the whole table comes back at once; keys typed while
# small are kept.
case_resize() {
  e2e_person_file "$file" "01011901xOne" "02022002xTwo"
  start_editor existing
  tmux_keys Enter
  tmux_wait_for "USER #1 (primary)"
  local table
  table=$(tmux_screen | sed 's/ *$//')
  _tmux resize-window -t e2e -x 70 -y 20
  tmux_wait_for "at least 80 x 25 (now 70 x 20)"
  e2e_expect_eq "one line only" 1 "$(tmux_screen | grep -c .)"
  # Timed from the resize to the program's redraw arriving at the terminal (tmux's own
  # pane update afterwards is not the program's to answer for).
  local out="$E2E_TMP/redraw.out" start end ms i
  _tmux pipe-pane -t e2e -O "cat >$(printf %q "$out")"
  e2e_wait_until "$E2E_DEADLINE" test -e "$out" || e2e_fail "the pane is not piped"
  start=$(date +%s%N)
  _tmux resize-window -t e2e -x 80 -y 25
  for ((i = 0; i < 2000; i++)); do
    grep -aqF "Two" "$out" 2>/dev/null && break
  done
  end=$(date +%s%N)
  _tmux pipe-pane -t e2e
  ms=$(((end - start) / 1000000))
  # Some 50 to 70 ms with other builds running; the bound is for a busy machine (139 ms with
  # every core busy) and still catches a redraw left to a later key or a slow timer.
  echo "the table came back $ms ms after the resize"
  ((ms < 1000)) || e2e_fail "the table came back after $ms ms"
  tmux_wait_for "NAME: Two"
  table_again() { [[ "$(tmux_screen | sed 's/ *$//')" == "$table" ]]; }
  e2e_wait_until "$E2E_DEADLINE" table_again
  e2e_expect_eq "the whole table again" "$table" "$(tmux_screen | sed 's/ *$//')"

  # Keys typed while small are not lost: F2 opens the entry dialogue for person 2.
  _tmux resize-window -t e2e -x 70 -y 20
  tmux_wait_for "at least 80 x 25 (now 70 x 20)"
  tmux_keys F2
  tmux_type "Bo"
  # Read while small: the editor back in its key read, nothing left unread.
  tmux_wait_key_read orvprep
  _tmux resize-window -t e2e -x 80 -y 25
  tmux_wait_for "Please enter user first & last name:"
  e2e_expect_contains "the name typed while small" "Bo" "$(tmux_screen | grep -F 'Please enter user first')"
  e2e_expect_contains "the banner" "ORVANTA v2.5" "$(tmux_row 3)"
  tmux_type "b"
  tmux_keys Enter
  tmux_wait_for "Please enter your Birth Month (2 digits):"
  tmux_keys C-c
  e2e_expect_eq "exit code" 255 "$(tmux_exit_code)"
  tmux_check_restored
}

# The pane shrinks while the editor is stopped (the resize signal goes to the shell, in front
# then): after fg the editor says how large it must be, and grown back shows its table.
case_stop_resize() {
  e2e_person_file "$file" "01011901xOne" "02022002xTwo"
  start_editor existing
  tmux_keys Enter
  tmux_wait_for "USER #1 (primary)"
  local pid
  pid=$(tmux_pid_of orvprep) || true
  [[ -n "$pid" ]] || e2e_fail "orvprep not found"
  kill -TSTP "$pid"
  e2e_expect_eq "exit code at the stop" 148 "$(tmux_exit_code)"
  tmux_wait_for "Stopped"
  _tmux resize-window -t e2e -x 70 -y 20
  rm -f "$E2E_TMP/exit_code"
  tmux_type "fg; echo \$? >\"$E2E_TMP/exit_code\""
  tmux_keys Enter
  tmux_wait_for "at least 80 x 25 (now 70 x 20)"
  _tmux resize-window -t e2e -x 80 -y 25
  tmux_wait_for "NAME: Two"
  tmux_keys C-c
  e2e_expect_eq "exit code" 255 "$(tmux_exit_code)"
  tmux_check_restored
}

# Names with escape and control bytes are shown as their PC glyphs, never sent raw.
case_escape_name() {
  e2e_person_record $'01011901x\e[31mRed\a\e]0;t\a \b' >"$file"
  start_editor existing
  tmux_keys Enter
  tmux_wait_for "USER #1 (primary)"
  e2e_expect_contains "the name as glyphs" "NAME: ←[31mRed•←]0;t• ◘" "$(tmux_row 12)"
  # Nothing the name held reached the terminal as a control: the colours of row 12 are
  # those of the table, the title unchanged.
  [[ "$(tmux_row_colour 12)" != *$'\e[31m'* ]] || e2e_fail "the name's colour sequence was sent"
  [[ "$(_tmux display -p -t e2e '#{pane_title}')" != t ]] || e2e_fail "the name set the title"
  tmux_keys Escape
  e2e_expect_eq "exit code" 0 "$(tmux_exit_code)"
  tmux_check_restored
}

# Types one person into the entry dialogue of the editor in the main pane.
enter_person() {  # F-KEY NAME MONTH DAY YEAR
  tmux_keys "$1"
  tmux_wait_for "Please enter user first & last name:"
  tmux_type "$2"
  tmux_keys Enter
  tmux_wait_for "Please enter your Birth Month (2 digits):"
  tmux_type "$3"
  tmux_keys Enter
  tmux_wait_for "Please enter your Birth Date (2 digits):"
  tmux_type "$4"
  tmux_keys Enter
  tmux_wait_for "Please enter your Birth Year (4 digits):"
  tmux_type "$5"
  tmux_keys Enter
  tmux_wait_for "NAME: $2"
}

# Runs a second editor (with ARGS) in a second window of the same tmux, answers its start
# prompt, and checks that it ends with 1 before drawing the table, naming the file at PATH
# as in use.
second() { _tmux "$1" -t e2e:second "${@:2}"; }
second_editor_is_refused() {  # PATH [ARGS...]
  local path=$1 second_code="$E2E_TMP/second_code" args=""
  shift
  [[ $# -gt 0 ]] && args=$(printf ' %q' "$@")
  rm -f "$second_code"
  _tmux new-window -d -n second -c "$work" \
    "env -i HOME=\"$E2E_TMP\" PATH=\"$PATH\" LANG=C.UTF-8 TERM=$E2E_TERM $q_orvprep$args; echo \$? >$second_code; exec sleep infinity"
  second_shows() { second capture-pane -p | grep -qF "Press <ESC> to abort, or <Enter> to continue.."; }
  e2e_wait_until "$E2E_DEADLINE" second_shows
  second send-keys Enter
  e2e_wait_file "$second_code" || e2e_fail "the second editor did not end: $(second capture-pane -p)"
  e2e_expect_eq "the second editor's exit code" 1 "$(cat "$second_code")"
  # The line names the file where it is; it may run on into the next row, so the pane's
  # rows are joined.
  second capture-pane -p | tr -d '\n' | grep -qF \
    "orvprep: $path is in use by another program; try again when it has ended." ||
    e2e_fail "the second editor did not name $path as in use: $(second capture-pane -p -J)"
  second capture-pane -p | grep -qF "USER #1 (primary)" && e2e_fail "the second editor drew the table"
  _tmux kill-window -t e2e:second
}

# Two editors on a file named by --file: the second names that file, not 25ORVAN.CFG.
case_lock_file() {
  e2e_person_file "$work/family.cfg" "$E2E_PERSON"
  tmux_start "$work"
  tmux_run "$q_orvprep --file family.cfg"
  tmux_wait_for "Press <ESC> to abort, or <Enter> to continue.."
  tmux_keys Enter
  tmux_wait_for "Unicorns R. Fictional"
  second_editor_is_refused "$work/family.cfg" --file family.cfg
  tmux_keys Escape
  e2e_expect_eq "the first editor's exit code" 0 "$(tmux_exit_code)"
  [[ ! -e "$file" ]] || e2e_fail "a person file was made in the data folder"
}

# A second editor, in a second window of the same tmux, on the file that the first one
# holds: it says the file is in use and ends with 1 before reading a key of the table; the
# first one's saves before and after are all in the file. Once the first has ended, the
# second one gets the file.
case_two_editors() {
  e2e_person_file "$file" "$E2E_PERSON"
  start_editor existing
  tmux_keys Enter
  tmux_wait_for "Unicorns R. Fictional"
  enter_person F2 "Bea Second" 02 02 2002

  second_editor_is_refused "$file"

  # The first one goes on, and every save of it is there.
  enter_person F3 "Cy Third" 03 03 2003
  tmux_keys Escape
  e2e_expect_eq "the first editor's exit code" 0 "$(tmux_exit_code)"
  e2e_person_file "$E2E_TMP/three" "$E2E_PERSON" "02022002xBea Second" "03032003xCy Third"
  expect_file "after both editors" "$E2E_TMP/three"

  # Its lock went with it.
  tmux_run "$q_orvprep"
  tmux_wait_for "Press <ESC> to abort, or <Enter> to continue.."
  tmux_keys Enter
  tmux_wait_for "NAME: Cy Third"
  tmux_keys Escape
  e2e_expect_eq "a later editor's exit code" 0 "$(tmux_exit_code)"
  expect_file "after a later editor" "$E2E_TMP/three"
}

"case_$case_name"
echo "PASS: e2e_editor_$case_name"
