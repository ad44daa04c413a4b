#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# orvant25 with a person file in tmux (80 x 25), which answers the device attributes
# request without sixel and knows no kitty graphics, and with no display: the chart as
# text, its name, date, values and states those of --json for the day; Down charts the
# next day, F1 swaps the persons, Esc ends with exit code 0, no answer of the terminal on
# the screen, and the terminal restored for the shell. --terminal=text gives the same, in
# the chart's own colours where the terminal takes 24-bit colour.
# Usage: orvant25_text_chart_e2e.sh ORVANT25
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
e2e_person_file "$dir/25ORVAN.CFG" "$E2E_PERSON" "03141962xSecond Person"

# A field of the first person (or of the chart) in the JSON of a day.
json_field() {
  local json=$1 field=$2
  tr '\n' ' ' <<<"$json" | grep -o "\"$field\": *\(\"[^\"]*\"\|-\?[0-9]*\)" | head -1 |
    sed 's/^[^:]*: *//; s/"//g'
}
# The first person's state labels, one a line.
json_labels() {
  tr '\n' ' ' <<<"$1" | grep -o '"labels": *\[[^]]*\]' | head -1 | grep -o '"[^"]*"' |
    tail -n +2 | tr -d '"'
}

# The part of a day's JSON from a person's slot number to the next person.
json_person() {
  tr '\n' ' ' <<<"$1" | sed 's/"slot": */\n&/g' | grep "^\"slot\": *$2,"
}

# The text chart shows what --json says of the date and of the person of a slot, that
# person's name on row 4.
expect_chart_of() {
  local date=$1 slot=$2 name=$3 day json rhythm value label n=0
  day=$(cd "$dir" && "$program" --json --date "$date")
  json="$(tr '\n' ' ' <<<"$day" | sed 's/"persons".*//') $(json_person "$day" "$slot")"
  tmux_wait_for "$(json_field "$json" date_text)"
  e2e_expect_contains "the weekday" "$(json_field "$json" weekday), $(json_field "$json" date_text)" \
    "$(tmux_row 2)"
  e2e_expect_contains "the name" "Orvanta chart for $name" "$(tmux_row 4)"
  e2e_expect_eq "the JSON's name" "$name" "$(json_field "$json" name)"
  mapfile -t labels < <(json_labels "$json")
  for rhythm in physical emotional intellectual; do
    value=$(json_field "$json" "$rhythm")
    ((value > 0)) && value="+$value"
    label=${labels[$n]}
    row=$(tmux_row $((9 + n)))
    e2e_expect_contains "the $rhythm value" " $value " "$row"
    e2e_expect_contains "the $rhythm state" "$label" "$row"
    n=$((n + 1))
  done
}

for how in "" "--terminal=text"; do
  # The second run's terminal takes 24-bit colour: the chart's own colours, exactly.
  [ -n "$how" ] && E2E_ENV="COLORTERM=truecolor"
  tmux_start "$dir"
  tmux_run "$(printf %q "$program") $how"
  tmux_wait_for "Intellectual"
  today=$(date +%F)
  expect_chart_of "$today" 1 "Unicorns R. Fictional"
  tmux_screen | grep -qF '[?' && e2e_fail "the terminal's answer reached the screen"
  tmux_screen | grep -qF 'Gi=31' && e2e_fail "the kitty query reached the screen"
  e2e_expect_contains "the companion" "F1  Second Person" "$(tmux_row 13)"
  e2e_expect_contains "the keys" "Previous Day" "$(tmux_row 24)"
  if [ -n "$how" ]; then
    e2e_expect_contains "the page's own blue" "48;2;0;0;170" "$(tmux_row_colour 2)"
  else
    e2e_expect_contains "the terminal's blue" "44m" "$(tmux_row_colour 2)"
  fi

  tmux_keys Down
  expect_chart_of "$(date -d "$today + 1 day" +%F)" 1 "Unicorns R. Fictional"
  tmux_keys F1
  tmux_wait_for "Orvanta chart for Second Person"
  expect_chart_of "$(date -d "$today + 1 day" +%F)" 2 "Second Person"
  e2e_expect_contains "the swapped companion" "F1  Unicorns R. Fictional" "$(tmux_row 13)"

  tmux_keys Escape
  e2e_expect_eq "exit code" 0 "$(tmux_exit_code)"
  tmux_check_restored
  _tmux kill-server 2>/dev/null
done

# Traced, the window module's lines come whole below the chart, never inside its lines.
E2E_ENV=
tmux_start "$dir"
tmux_run "ORVANTA_TRACE_MODULES=1 $(printf %q "$program")"
tmux_wait_for "Intellectual"
tmux_keys Escape
e2e_expect_eq "exit code, traced" 0 "$(tmux_exit_code)"
trace_row=$(tmux_find_row "orvanta: ") || e2e_fail "no trace line"
[[ "$(tmux_row "$trace_row")" == orvanta:* ]] || e2e_fail "the trace line does not start its row"
e2e_expect_contains "the chart's last row above the trace" "Press <ANY KEY>" \
  "$(tmux_row $((trace_row - 1)))"
tmux_check_restored
echo "PASS"
