#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# End-to-end tests of orvauto in tmux at 80x25.
#   launcher_e2e.sh CASE ORVAUTO [BUILD_DIR]
# Cases: success, missing_folder, no_program, piped, installed (BUILD_DIR is installed
# first).
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_lib/tmux.sh
source "$here/../e2e_lib/tmux.sh"

case_name=$1
orvauto=$2
build=${3:-}
command -v tmux >/dev/null || {
  echo "tmux is not installed"
  exit 77
}
# No sound device is needed; the tones keep their time in silence. (Read by tmux_start.)
# shellcheck disable=SC2034
E2E_ENV="SDL_AUDIODRIVER=dummy"
start="$E2E_TMP/start"
mkdir -p "$start"
marker="$E2E_TMP/marker"

white_on_blue=$'\e[97m\e[44m'
white_on_red=$'\e[97m\e[41m'
yellow_on_red=$'\e[93m\e[41m'
white_on_cyan=$'\e[97m\e[46m'
blank=$(printf '%80s' '')
row80() { printf '%-80s' "$1"; }
# The folder as the launcher shows it: the paths here are ASCII.
# shellcheck disable=SC2018,SC2019
upper() { printf '%s' "$1" | LC_ALL=C tr 'a-z' 'A-Z'; }
title=$(row80 "      - Orvastart - Utility for running Orvanta v2.5 from Autoexec.bat. -")

# Runs orvauto with one parameter (quoted for the shell) from the start folder; the
# program begins on row 1 of the cleared pane.
run_launcher() {
  tmux_start "$start"
  tmux_run "$(printf %q "$orvauto") $(printf %q "$1")"
}

expect_colour_row() {
  local what=$1 row=$2 expected=$3
  e2e_expect_eq "$what (row $row)" "$expected" "$(tmux_row_colour "$row")"
}

expect_banner() {
  local first=$1
  expect_colour_row "banner" "$first" "$white_on_blue$blank"
  expect_colour_row "title" $((first + 1)) "$white_on_blue$title"
  e2e_expect_contains "notice" "Copyright" "$(tmux_row $((first + 2)))"
  expect_colour_row "banner" $((first + 3)) "$white_on_blue$blank"
}

# A folder holding a small ORVANT25.EXE that notes its current folder and ends with 7; the
# folder's name has a blank, a quote and a command substitution, none of which may reach
# a shell.
case_success() {
  local package="$E2E_TMP/Orvanta pkg 'x' \$(touch INJECTED)"
  mkdir -p "$package"
  printf '#!/bin/sh\npwd -P > %q\nexit 7\n' "$marker" >"$package/ORVANT25.EXE"
  chmod +x "$package/ORVANT25.EXE"
  run_launcher "$package"
  tmux_wait_for "regularly scheduled program"
  e2e_expect_eq "exit code" 0 "$(tmux_exit_code)"
  [[ -f "$marker" ]] || e2e_fail "the chart program did not run"
  e2e_expect_eq "the chart's current folder" "$(cd "$package" && pwd -P)" "$(cat "$marker")"
  [[ ! -e "$start/INJECTED" && ! -e "$package/INJECTED" ]] || e2e_fail "a shell saw the parameter"

  # The executing row takes as many rows as its path needs; the report follows it.
  local shown executing rows shown_rows="" r
  shown=$(upper "$package")
  executing="     Executing $shown\\ORVANT25.EXE....."
  rows=$(((${#executing} + 79) / 80))
  for ((r = 7; r < 7 + rows; r++)); do shown_rows+=$(printf '%-80s' "$(tmux_row $r)"); done
  expect_banner 2
  e2e_expect_eq "executing row" "$executing" "$(printf '%s' "$shown_rows" | sed 's/ *$//')"
  local o=$((rows - 1))
  expect_banner $((9 + o))
  expect_colour_row "report" $((14 + o)) "$white_on_cyan$blank"
  expect_colour_row "success" $((15 + o)) \
    "$white_on_cyan$(row80 "    Orvanta has completed a successful run.")"
  expect_colour_row "return" $((16 + o)) \
    "$white_on_cyan$(row80 "    We now return you to your regularly scheduled program...")"
  expect_colour_row "report" $((17 + o)) "$white_on_cyan$blank"
  e2e_expect_eq "the prompt after the report" "$" "$(tmux_row $((19 + o)))"
  tmux_check_restored
}

case_missing_folder() {
  run_launcher "$E2E_TMP/nowhere"
  tmux_wait_for "The command line parameter you entered was:"
  e2e_expect_eq "exit code" 0 "$(tmux_exit_code)"
  local shown column
  shown=$(upper "$E2E_TMP/nowhere")
  column=$(((80 - ${#shown}) / 2))
  expect_banner 2
  e2e_expect_eq "normal row" "" "$(tmux_row 6)"
  expect_colour_row "red row" 7 "$white_on_red$blank"
  expect_colour_row "missing" 8 "$yellow_on_red$(row80 "                           Unable to find directory!")"
  expect_colour_row "check" 10 \
    "$white_on_red$(row80 "     Please check to see if the command line parameter entered is correct...")"
  expect_colour_row "entered" 12 "$white_on_red$(row80 "     The command line parameter you entered was:")"
  local before after
  before=$(printf '%*s' $((column - 1)) '')
  after=$(printf '%*s' $((80 - column + 1 - ${#shown})) '')
  expect_colour_row "directory in yellow at column $column" 13 \
    "$white_on_red$before"$'\e[93m'"$shown"$'\e[97m'"$after"
  expect_colour_row "red row" 14 "$yellow_on_red$blank"
  e2e_expect_eq "the prompt after the screen" "$" "$(tmux_row 16)"
  tmux_check_restored
}

case_no_program() {
  local package="$E2E_TMP/pkg"
  mkdir -p "$package"
  printf 'not a program\n' >"$package/README.TXT"
  run_launcher "$package"
  tmux_wait_for "The command line parameter you entered was:"
  e2e_expect_eq "exit code" 0 "$(tmux_exit_code)"
  tmux_screen | grep -q Executing && e2e_fail "the executing row is not covered"
  local shown
  shown=$(upper "$package")
  expect_banner 2
  expect_colour_row "red row" 7 "$yellow_on_red$blank"
  expect_colour_row "start failed" 8 \
    "$yellow_on_red$(row80 "             An error has occured in the attempt to run ORVANT25...")"
  expect_colour_row "check" 10 \
    "$white_on_red$(row80 "    Please check to see if the command line parameter entered is correct...")"
  expect_colour_row "entered" 11 "$white_on_red$(row80 "    The command line parameter you entered was:")"
  e2e_expect_eq "directory" "$shown" "$(tmux_row 12 | sed 's/^ *//')"
  expect_colour_row "red row" 13 "$yellow_on_red$blank"
  e2e_expect_eq "the prompt after the screen" "$" "$(tmux_row 15)"
  tmux_check_restored
}

# Output that is not a terminal: each row of the screen is a line of its own, a folder
# longer than a row one line too, with the rows below it on lines of their own.
case_piped() {
  local folder shown out
  for folder in "$E2E_TMP/nowhere" "$E2E_TMP/$(printf 'long%.0s' {1..25})"; do
    shown=$(upper "$folder")
    out="$E2E_TMP/piped.out"
    (cd "$start" && timeout 10 "$orvauto" "$folder" </dev/null | cat >"$out")
    e2e_expect_eq "exit code, piped" 0 "${PIPESTATUS[0]}"
    grep -qxF -- "$title" "$out" || e2e_fail "the title is not a line of its own: $(cat -A "$out")"
    grep -qxF -- "$(row80 "     The command line parameter you entered was:")" "$out" ||
      e2e_fail "rows run together: $(cat -A "$out")"
    grep -qx -- " *$shown *" "$out" || e2e_fail "the folder is not a line of its own: $(cat -A "$out")"
    awk 'length($0) > 80 && !index($0, "LONG") { bad = 1 } END { exit bad }' "$out" ||
      e2e_fail "a line longer than a row: $(cat -A "$out")"
    [[ "$(tail -c 1 "$out" | od -An -c | tr -d ' ')" == '\n' ]] || e2e_fail "no line end at the end"
  done
}

# The installed package in the one-folder layout that the launcher is for: orvauto runs the
# installed chart in the package folder, which has no person file yet (nor has the user's
# data folder), so the chart says so and waits for a key.
case_installed() {
  local package="$E2E_TMP/Orvanta"
  ORVANTA_INSTALL_LAYOUT=folder cmake --install "$build" --prefix "$package" \
    >"$E2E_TMP/install.log" 2>&1 ||
    e2e_fail "cmake --install failed: $(cat "$E2E_TMP/install.log")"
  orvauto="$package/orvauto"
  run_launcher "$package"
  tmux_wait_for "CFG File not found"
  e2e_expect_contains "executing row" "Executing $(upper "$package")" \
    "$(tmux_row 7)"
  tmux_keys x
  tmux_wait_for "regularly scheduled program"
  e2e_expect_eq "exit code" 0 "$(tmux_exit_code)"
  [[ -n "${E2E_SHOW:-}" ]] && tmux_screen_colour >&2
  tmux_check_restored
}

"case_$case_name"
echo "PASS: e2e_launcher_$case_name"
