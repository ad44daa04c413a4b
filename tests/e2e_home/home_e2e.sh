#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# End-to-end tests of where the programs find the person file, with HOME and XDG_DATA_HOME
# in a temporary folder, and of every program's --help and --version.
#   home_e2e.sh CASE ORVANT25 ORVPREP ORVREAD ORVAUTO
# Cases:
#   person_file    orvprep in an empty folder creates the file in the data folder (made for
#                  the user alone) and says so; --report from another folder reads it; a
#                  25ORVAN.CFG in the current folder wins, --file over both; orvprep --file
#                  edits the file it names.
#   missing_file   the missing-file message of --report and the chart's missing-file screen
#                  stay as they are, and a line after them names the places looked in (for
#                  the screen, once its key has ended it).
#   help_version   --help and --version of the four programs: exit 0, on standard output, in
#                  a terminal too; no screen drawn and no file created; an unknown option is
#                  exit 2.
set -u
case_name=$1
orvant25=$2
orvprep=$3
orvread=$4
orvauto=$5
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_lib/tmux.sh
source "$here/../e2e_lib/tmux.sh"
# shellcheck source=../e2e_lib/person_file.sh
source "$here/../e2e_lib/person_file.sh"
command -v tmux >/dev/null || {
  echo "tmux is not installed"
  exit 77
}

home="$E2E_TMP/home"
data="$E2E_TMP/data"
mkdir -p "$home" "$E2E_TMP/empty" "$E2E_TMP/other"
# The programs see this home and data folder, here and in the tmux pane.
export HOME=$home XDG_DATA_HOME=$data
# shellcheck disable=SC2034  # read by tmux_start
E2E_ENV="XDG_DATA_HOME=$(printf %q "$data")"
q() { printf %q "$1"; }

# The persons of --report, one name a line.
report_persons() {  # DIR ARGS...
  local dir=$1
  shift
  (cd "$dir" && env -u DISPLAY -u WAYLAND_DISPLAY "$orvant25" --report "$@" 2>&1) |
    sed -n 's/^Person [0-9]: //p' | head -4
}

case_person_file() {
  tmux_start "$E2E_TMP/empty"
  tmux_run "$(q "$orvprep")"
  tmux_wait_for "Press <ESC> to abort, or <Enter> to continue.."
  tmux_keys Enter
  tmux_wait_for "Unicorns R. Fictional"
  tmux_keys Escape
  local file="$data/orvanta/25ORVAN.CFG"
  tmux_wait_for "orvprep: the persons are kept in $file"
  e2e_expect_eq "orvprep's exit code" 0 "$(tmux_exit_code)"
  [[ -f "$file" ]] || e2e_fail "no person file in the data folder"
  [[ -z "$(ls -A "$E2E_TMP/empty")" ]] || e2e_fail "orvprep wrote into the current folder"
  e2e_expect_eq "the data folder is the user's alone" 700 "$(stat -c %a "$data/orvanta")"
  e2e_expect_eq "so is the data home it made" 700 "$(stat -c %a "$data")"

  e2e_expect_contains "--report elsewhere reads it" "Unicorns R. Fictional" \
    "$(report_persons "$E2E_TMP/other")"
  # A second run of orvprep edits that file and says nothing more.
  tmux_run "$(q "$orvprep")"
  tmux_wait_for "Press <ESC> to abort, or <Enter> to continue.."
  tmux_keys Escape
  e2e_expect_eq "orvprep's exit code" 0 "$(tmux_exit_code)"
  [[ "$(tmux_screen)" != *"persons are kept"* ]] || e2e_fail "a file that was there is announced"

  # The current folder's file wins; --file wins over both.
  e2e_person_file "$E2E_TMP/other/25orvan.cfg" "12101815xAda Lovelace"
  e2e_person_file "$E2E_TMP/named.cfg" "12251994xChristmas Child"
  e2e_expect_eq "the current folder's file" "Ada Lovelace" \
    "$(report_persons "$E2E_TMP/other")"
  e2e_expect_eq "--file" "Christmas Child" \
    "$(report_persons "$E2E_TMP/other" --file "$E2E_TMP/named.cfg")"
  e2e_expect_eq "--file=, relative" "Christmas Child" \
    "$(report_persons "$E2E_TMP" --file=named.cfg)"
  local json
  json=$(cd "$E2E_TMP/other" && "$orvant25" --json --file ../named.cfg) ||
    e2e_fail "--json --file failed"
  e2e_expect_contains "--json --file" '"name": "Christmas Child"' "$json"

  # orvprep --file creates the file it names, where it names it, and no data folder file.
  rm -rf "$data"
  tmux_run "$(q "$orvprep") --file new.cfg"
  tmux_wait_for "Press <ESC> to abort, or <Enter> to continue.."
  tmux_keys Enter
  tmux_wait_for "Unicorns R. Fictional"
  tmux_keys Escape
  tmux_wait_for "orvprep: the persons are kept in $E2E_TMP/empty/new.cfg"
  e2e_expect_eq "orvprep --file's exit code" 0 "$(tmux_exit_code)"
  [[ ! -e "$data" ]] || e2e_fail "orvprep --file made the data folder"
  e2e_expect_eq "orvprep --file's file" "Unicorns R. Fictional" \
    "$(report_persons "$E2E_TMP/empty" --file new.cfg)"
  echo "the data folder's file, the current folder's and --file's, each where it belongs"
}

case_missing_file() {
  local out code places
  places="$E2E_TMP/empty/25ORVAN.CFG and $data/orvanta/25ORVAN.CFG"
  out=$(cd "$E2E_TMP/empty" && "$orvant25" --report 2>&1 >/dev/null)
  code=$?
  e2e_expect_eq "--report's exit code" 1 "$code"
  e2e_expect_eq "--report's message, then the places" \
    "CFG File not found, please run ORVPREP.EXE before using this program...
orvant25: the person file was looked for as $places; orvprep creates it" "$out"
  out=$(cd "$E2E_TMP/empty" && "$orvant25" --json --file "$E2E_TMP/none.cfg" 2>&1 >/dev/null)
  e2e_expect_contains "--file alone is looked for" \
    "orvant25: the person file was looked for as $E2E_TMP/none.cfg; orvprep creates it" "$out"

  # The screen: as it always was while it waits for its key; the line comes after it.
  tmux_start "$E2E_TMP/empty"
  tmux_run "env -u DISPLAY -u WAYLAND_DISPLAY $(q "$orvant25")"
  tmux_wait_for "CFG File not found, please run ORVPREP.EXE before using this program..."
  # All it writes before the key is written once it waits for the key.
  tmux_wait_key_read orvant25
  [[ "$(tmux_screen)" != *"looked for"* ]] || e2e_fail "the places are shown on the screen"
  local row
  row=$(tmux_find_row "CFG File not found")
  tmux_keys Space
  tmux_exit_code >/dev/null
  tmux_wait_for "orvant25: the person file was looked for as"
  local line_row
  line_row=$(tmux_find_row "orvant25: the person file was looked for as")
  ((line_row > row)) || e2e_fail "the places line is not below the screen"
  e2e_expect_contains "the screen stays" "CFG File not found, please run ORVPREP.EXE" \
    "$(tmux_row "$row")"
  echo "the missing-file message and screen, then the places: $places"
}

case_help_version() {
  local program name out err code
  for program in "$orvant25" "$orvprep" "$orvread" "$orvauto"; do
    name=$(basename "$program")
    for option in --help --version; do
      out=$(cd "$E2E_TMP/empty" && "$program" "$option" 2>"$E2E_TMP/err" </dev/null)
      code=$?
      err=$(cat "$E2E_TMP/err")
      e2e_expect_eq "$name $option: exit code" 0 "$code"
      e2e_expect_eq "$name $option: nothing on standard error" "" "$err"
      [[ "$out" != *$'\e'* ]] || e2e_fail "$name $option drew on the terminal: $out"
    done
    out=$(cd "$E2E_TMP/empty" && "$program" --help)
    [[ "$out" == "Usage: $name [OPTION]..."* ]] || e2e_fail "$name --help: $out"
    out=$(cd "$E2E_TMP/empty" && "$program" --version)
    e2e_expect_eq "$name --version" "$name (Orvanta) 2.5" "$(head -1 <<<"$out")"
    err=$(cd "$E2E_TMP/empty" && "$program" --no-such-option 2>&1 </dev/null >/dev/null)
    code=$?
    e2e_expect_eq "$name --no-such-option: exit code" 2 "$code"
    e2e_expect_contains "$name --no-such-option" "$name: unknown option '--no-such-option'" "$err"
  done
  # In a terminal, where each program would draw its screen: the answer and the prompt.
  tmux_start "$E2E_TMP/empty"
  for program in "$orvant25" "$orvprep" "$orvread" "$orvauto"; do
    name=$(basename "$program")
    tmux_run "$(q "$program") --help"
    e2e_expect_eq "$name --help in a terminal: exit code" 0 "$(tmux_exit_code)"
    e2e_expect_eq "$name --help in a terminal: row 1" "Usage: $name [OPTION]..." \
      "$(tmux_row 1 | cut -c1-$((${#name} + 19)))"
    tmux_run "$(q "$program") --version"
    e2e_expect_eq "$name --version in a terminal: exit code" 0 "$(tmux_exit_code)"
    e2e_expect_eq "$name --version in a terminal" "$name (Orvanta) 2.5" "$(tmux_row 1)"
    [[ "$(tmux_screen_colour)" != *$'\e[4'[0-7]m* ]] || e2e_fail "$name drew a coloured screen"
  done
  local created
  created=$(find "$E2E_TMP/empty" "$home" -mindepth 1 | head -5)
  [[ -z "$created" && ! -e "$data" ]] || e2e_fail "--help or --version created [$created]"
  echo "--help and --version of the four programs: exit 0, no screen, no file"
}

"case_$case_name"
