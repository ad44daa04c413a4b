#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# orvant25 --date in its window under Xvfb: the chart shows that day (the window's
# picture matches `--png --date` of it, not of the next day), Down shows the next day, and
# Home returns to the given day, not to the clock's. --quiet keeps the keys quick.
# Usage: chart_date_e2e.sh ORVANT25
set -u
program=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_lib/xvfb.sh
source "$here/../e2e_lib/xvfb.sh"
# shellcheck source=../e2e_lib/person_file.sh
source "$here/../e2e_lib/person_file.sh"
xvfb_require Xvfb xdotool xwininfo import convert compare
tmp=$XVFB_TMP
XVFB_LOGS=("$tmp/out")
fail() { xvfb_fail "$@"; }
xvfb_start 1600x1200x24
day=2027-03-01
next=2027-03-02

mkdir "$tmp/run"
e2e_person_file "$tmp/run/25ORVAN.CFG" "$E2E_PERSON" "12101815xAda Lovelace"
(cd "$tmp/run" && "$program" --png "$tmp/day.png" --date "$day" &&
  "$program" --png "$tmp/next.png" --date "$next") || fail "--png failed"
(cd "$tmp/run" && SDL_AUDIODRIVER=dummy exec "$program" --date "$day" --quiet </dev/null \
  >"$tmp/out" 2>&1) &
program_pid=$!
xvfb_track "$program_pid"
window=$(xvfb_wait_window '^Orvanta$') || fail "no window"

# The window's 4:3 picture, scaled to the page's 640 x 350.
shot() {
  local x y w h pw ph
  read -r x y w h < <(xwininfo -id "$window" |
    awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
         /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')
  pw=$w ph=$((w * 3 / 4))
  if [ "$ph" -gt "$h" ]; then ph=$h pw=$((h * 4 / 3)); fi
  import -window root -crop "${pw}x${ph}+$((x + (w - pw) / 2))+$((y + (h - ph) / 2))" +repage \
    -resize '640x350!' "$1"
}
differ() { compare -metric AE -fuzz 20% "$1" "$2" null: 2>&1 | awk '{print int($1)}'; }
# The window shows the chart of the day whose picture is $2, not the other's ($3).
shown() {  # NAME EXPECTED_PNG OTHER_PNG
  shot "$tmp/$1.png"
  same=$(differ "$2" "$tmp/$1.png")
  other=$(differ "$3" "$tmp/$1.png")
  [ "$same" -lt 4000 ] && [ $((same * 3)) -lt "$other" ]
}
shows() {  # NAME EXPECTED_PNG OTHER_PNG
  local same other
  e2e_wait_until "$E2E_DEADLINE" shown "$@" && {
    echo "$1: $same pixels off its day, $other off the other"
    return 0
  }
  fail "$1: the window does not show its day ($same pixels off it, $other off the other)"
}

# The title drawn (its text in cyan on black): the program reads keys.
title_drawn() {
  [ "$(convert "$1" -fill white -fuzz 10% -opaque '#00AAAA' -fill black +opaque white \
    -format '%[fx:int(mean*w*h)]' info:)" -gt 100 ]
}
e2e_wait_picture "$E2E_DEADLINE" "$tmp/title.png" shot title_drawn || fail "no title"
xdotool key --window "$window" space
shows "given_day" "$tmp/day.png" "$tmp/next.png"
xdotool key --window "$window" Down
shows "next_day" "$tmp/next.png" "$tmp/day.png"
xdotool key --window "$window" Home
shows "home" "$tmp/day.png" "$tmp/next.png"
xdotool key --window "$window" Escape
e2e_wait_exit "$program_pid" || fail "orvant25 still runs $E2E_DEADLINE s after Esc"
code=$E2E_EXIT
[ "$code" = 0 ] || fail "exit code $code, expected 0"
echo "PASS"
