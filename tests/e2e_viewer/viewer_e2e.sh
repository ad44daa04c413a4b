#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# End-to-end tests of orvread in tmux at 80x25.
#   viewer_e2e.sh CASE ORVREAD
# Cases: read_readme (in the program's own folder, where the build put the documents),
# missing_document (in an empty folder, a copy of the program without its documents), fifo_document (a FIFO as README.TXT), alt_keys
# (Alt with a key whose scan code is a digit), stop_and_go (SIGTSTP, then fg), dumb_term
# (TERM dumb or unset: plain lines, single keys without echo).
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_lib/tmux.sh
source "$here/../e2e_lib/tmux.sh"

case_name=$1
orvread=$2
command -v tmux >/dev/null || {
  echo "tmux is not installed"
  exit 77
}
q_orvread=$(printf %q "$orvread")
bin_dir=$(cd "$(dirname "$orvread")" && pwd)

# Line N (counted from 1) of a document, without its line end.
doc_line() {
  sed -n "$2p" "$1" | tr -d '\r' | sed 's/ *$//'
}

start_viewer() {
  tmux_start "$1"
  tmux_run "$q_orvread"
  tmux_wait_for "View README.TXT"
  e2e_expect_contains "notice" "Copyright (c) 2026 Orvanta contributors" "$(tmux_row 14)"
  e2e_expect_eq "shade row" "$(printf '░%.0s' {1..78})" "$(tmux_row 2 | cut -c2-)"
  e2e_expect_contains "key boxes" "║  1  ║ ║  View README.TXT   ║" "$(tmux_row 17)"
  e2e_expect_contains "Esc box" "║ ESC ║ ║  Return to DOS    ║" "$(tmux_row 20)"
  e2e_expect_contains "banner" "██  ██  ██      ██  ██  ██  ██" "$(tmux_row 8)"
  e2e_expect_contains "Esc box colours" $'\e[91m╔═════╗' "$(tmux_row_colour 19)"
  local flag
  read -r flag _ < <(tmux_cursor)
  e2e_expect_eq "cursor hidden in the menu" 0 "$flag"
}

# The status row of the page whose first line has index START.
expect_page() {
  local what=$1 doc=$2 start=$3 lines
  lines=$(tr -cd '\n' <"$doc" | wc -c)
  tmux_wait_for "$(printf '%5d Scroll (↑) up - (↓) down' $((start + 23)))"
  e2e_expect_eq "$what: row 1" "$(doc_line "$doc" $((start + 1)))" "$(tmux_row 1)"
  e2e_expect_eq "$what: row 24" "$(doc_line "$doc" $((start + 24)))" "$(tmux_row 24)"
  e2e_expect_contains "$what: text colours" $'\e[96m\e[44m' "$(tmux_row_colour 12)"
  e2e_expect_contains "$what: counter colours" $'\e[93m\e[46m' "$(tmux_row_colour 25)"
  ((start + 24 <= lines)) || e2e_fail "$what: the page runs past the document's $lines lines"
}

case_read_readme() {
  local doc="$bin_dir/README.TXT" lines
  [[ -f "$doc" ]] || e2e_fail "the build did not put README.TXT next to orvread"
  lines=$(tr -cd '\n' <"$doc" | wc -c)
  ((lines > 48)) || e2e_fail "README.TXT is too short for this test: $lines lines"
  start_viewer "$bin_dir"
  tmux_type "1"
  expect_page "first page" "$doc" 0
  tmux_keys PageDown
  expect_page "after PgDn" "$doc" 24
  tmux_keys End
  expect_page "after End" "$doc" $((lines - 24))
  tmux_keys Escape
  tmux_wait_for "View README.TXT"
  e2e_expect_contains "menu again" "║  2  ║ ║  View HISTORY.DOC  ║" "$(tmux_row 20)"
  tmux_keys Escape
  e2e_expect_eq "exit code after Esc in the menu" 0 "$(tmux_exit_code)"
  # The screen was cleared; only the shell's prompt is left, on row 1.
  local row
  for ((row = 2; row <= 25; row++)); do
    [[ -z "$(tmux_row "$row")" ]] || e2e_fail "row $row not cleared: [$(tmux_row "$row")]"
  done
  tmux_check_restored
}

# Runs a copy of the program without the documents that the build put beside it, so that a
# document not in the current folder is in neither place.
use_bare_copy() {
  mkdir -p "$E2E_TMP/bare"
  cp "$orvread" "$E2E_TMP/bare/"
  q_orvread=$(printf %q "$E2E_TMP/bare/$(basename "$orvread")")
}

case_missing_document() {
  local work="$E2E_TMP/work"
  mkdir -p "$work"
  use_bare_copy
  start_viewer "$work"
  tmux_type "2"
  e2e_expect_eq "exit code for a missing document" 2 "$(tmux_exit_code)"
  # The report starts a row of its own below the menu's last box; the menu fills the
  # screen, so the prompt below it scrolls the pane by one row.
  local report_row
  report_row=$(tmux_find_row "Runtime error 2") || e2e_fail "no report"
  e2e_expect_eq "report" "Runtime error 2: file not found (History.Doc)" \
    "$(tmux_row "$report_row" | cut -c1-45)"
  e2e_expect_contains "the menu stays" "║  1  ║" "$(tmux_row 16)"
  e2e_expect_eq "report below the last box" 21 "$report_row"
  tmux_check_restored
}

# A FIFO is no document: it is missing, at once, instead of an open that waits for a writer.
case_fifo_document() {
  local work="$E2E_TMP/work"
  mkdir -p "$work"
  use_bare_copy
  mkfifo "$work/README.TXT"
  start_viewer "$work"
  tmux_type "1"
  e2e_expect_eq "exit code for a FIFO as document" 2 "$(tmux_exit_code)"
  e2e_expect_contains "report" "Runtime error 2: file not found (ReadMe.Txt)" "$(tmux_screen)"
  tmux_check_restored
}

# Alt with a key sends Esc and the key; the key's extended code is tested as a character, so
# Alt-, (scan code 51, "3") opens VENDOR.DOC, Alt-N (49, "1") README.TXT. A lone Esc ends.
case_alt_keys() {
  local key doc
  start_viewer "$bin_dir"
  for key in M-, M-N M-M; do
    case $key in
      M-,) doc=VENDOR.DOC ;;
      M-N) doc=README.TXT ;;
      M-M) doc=HISTORY.DOC ;;
    esac
    tmux_keys "$key"
    tmux_wait_for "$(doc_line "$bin_dir/$doc" 1)"
    e2e_expect_eq "$key opens $doc" "$(doc_line "$bin_dir/$doc" 1)" "$(tmux_row 1)"
    tmux_keys Escape
    tmux_wait_for "View README.TXT"
  done
  tmux_keys Escape
  e2e_expect_eq "exit code after Esc in the menu" 0 "$(tmux_exit_code)"
  tmux_check_restored
}

# Stopped in the menu and in a document: the shell has the terminal meanwhile; after fg the
# screen is drawn again below and keys act at once.
case_stop_and_go() {
  start_viewer "$bin_dir"
  tmux_stop_and_go orvread
  tmux_wait_gone "between-42"
  e2e_expect_contains "menu drawn again" "║ ESC ║ ║  Return to DOS    ║" "$(tmux_row 20)"
  tmux_type "1"
  expect_page "first page after fg" "$bin_dir/README.TXT" 0
  tmux_stop_and_go orvread
  tmux_wait_gone "between-42"
  expect_page "the page drawn again" "$bin_dir/README.TXT" 0
  tmux_keys PageDown
  expect_page "PgDn after fg" "$bin_dir/README.TXT" 24
  tmux_keys Escape
  tmux_wait_for "View README.TXT"
  tmux_keys Escape
  e2e_expect_eq "exit code after fg and Esc" 0 "$(tmux_exit_code)"
  tmux_check_restored
}

# No cursor addressing: plain lines, and still single keys, not echoed.
menus_written() { _tmux capture-pane -p -t e2e -S -1000 | grep -c "View README.TXT"; }
menus_written_over() { (($(menus_written) > $1)); }
case_dumb_term() {
  local term_setting
  for term_setting in "TERM=dumb" "TERM=" "-u TERM"; do
    tmux_start "$bin_dir"
    tmux_run "env $term_setting $q_orvread"
    tmux_wait_for "View README.TXT"
    _tmux capture-pane -p -t e2e -S -100 | grep -q "orvread: the terminal lacks cursor addressing" ||
      e2e_fail "$term_setting: no word of the missing cursor addressing"
    tmux_type "zq"
    tmux_type "3"
    tmux_wait_for "$(doc_line "$bin_dir/VENDOR.DOC" 1)"
    [[ "$(tmux_screen)" != *zq* ]] || e2e_fail "$term_setting: typed keys were echoed"
    local menus
    menus=$(menus_written)
    tmux_keys Escape
    # The first Esc taken alone (the menu written again), not as the start of a sequence.
    e2e_wait_until "$E2E_DEADLINE" menus_written_over "$menus" || e2e_fail "$term_setting: no menu after Esc"
    tmux_keys Escape
    e2e_expect_eq "$term_setting: exit code after Esc, Esc" 0 "$(tmux_exit_code)"
    _tmux kill-server
  done
}

"case_$case_name"
echo "PASS: e2e_viewer_$case_name"
