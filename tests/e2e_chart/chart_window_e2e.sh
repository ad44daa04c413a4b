#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# orvant25 in its window under Xvfb with a two-person file: the title shows and ends on a
# key, the chart of today is in a screenshot and matches `orvant25 --png` of the same day
# scaled to the window, Down shows the next day's and F1 the one with the first two persons
# swapped (each as --png draws it), and Esc ends the program with exit code 0 and two
# empty lines. Screenshots go to OUT_DIR.
# Usage: chart_window_e2e.sh ORVANT25 OUT_DIR
set -u
program=$1
out_dir=$2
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

mkdir "$tmp/run"
e2e_person_file "$tmp/run/25ORVAN.CFG" "$E2E_PERSON" "12101815xAda Lovelace"
# Should the window not come, the output says why the display was not used.
(cd "$tmp/run" && SDL_AUDIODRIVER=dummy ORVANTA_TRACE_MODULES=1 exec "$program" </dev/null \
  >"$tmp/out" 2>&1) &
program_pid=$!
xvfb_track "$program_pid"

window=$(xvfb_wait_window '^Orvanta$') || fail "no window"

# The window's picture: its 4:3 area inside the window, as a file.
shot() {
  local x y w h pw ph
  read -r x y w h < <(xwininfo -id "$window" |
    awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
         /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')
  pw=$w ph=$((w * 3 / 4))
  if [ "$ph" -gt "$h" ]; then ph=$h pw=$((h * 4 / 3)); fi
  import -window root -crop "${pw}x${ph}+$((x + (w - pw) / 2))+$((y + (h - ph) / 2))" +repage "$1"
}
# The fraction of the picture's pixels of a colour.
share() { convert "$1" -fill white -fuzz 10% -opaque "$2" -fill black +opaque white -format '%[fx:mean]' info:; }
differ() { compare -metric AE -fuzz 20% "$1" "$2" null: 2>&1 | awk '{print int($1)}'; }

title_shown() {
  black=$(share "$1" '#000000')
  cyanish=$(convert "$1" -fill white -fuzz 12% -opaque '#00AAAA' -opaque '#5555FF' \
    -fill black +opaque white -format '%[fx:mean*w*h]' info: | cut -d. -f1)
  awk -v b="$black" 'BEGIN {exit !(b > 0.9)}' && [ "$cyanish" -gt 200 ]
}
e2e_wait_picture "$E2E_DEADLINE" "$out_dir/chart_title.png" shot title_shown
awk -v b="$black" 'BEGIN {exit !(b > 0.9)}' || fail "the title is not on black (black share $black)"
[ "$cyanish" -gt 200 ] || fail "no title text in cyan or light blue ($cyanish pixels)"

xdotool key --window "$window" space
chart_shown() {  # the chart's blue background fills the window's edge
  blue=$(convert "$1" -crop 100%x4%+0+0 +repage -fill white -fuzz 10% -opaque '#0000AA' \
    -fill black +opaque white -format '%[fx:mean]' info:)
  awk -v b="$blue" 'BEGIN {exit !(b > 0.8)}'
}
e2e_wait_picture "$E2E_DEADLINE" "$tmp/a0.png" shot chart_shown || fail "no chart after the title's key"

# The picture file of the same day has the window's pixels scaled down, but for the
# blinking texts and the scaling's edges; the next day's picture differs well beyond that.
# F1 after Down shows the next day with the first two persons swapped.
mkdir "$tmp/swapped"
e2e_person_file "$tmp/swapped/25ORVAN.CFG" "12101815xAda Lovelace" "$E2E_PERSON"
tomorrow=$(date -d tomorrow +%F)
(cd "$tmp/run" && "$program" --png "$tmp/today.png" &&
  "$program" --png "$tmp/tomorrow.png" --date "$tomorrow") || fail "--png failed"
(cd "$tmp/swapped" && "$program" --png "$tmp/swapped.png" --date "$tomorrow") || fail "--png failed"
# The window shows the chart of EXPECTED_PNG, not OTHER_PNG: sets same and other.
shows() {  # EXPECTED_PNG OTHER_PNG FILE
  shot "$3"
  convert "$3" -resize '640x350!' "$tmp/window_640.png"
  same=$(differ "$1" "$tmp/window_640.png")
  other=$(differ "$2" "$tmp/window_640.png")
  [ "$same" -lt 4000 ] && [ $((same * 3)) -lt "$other" ]
}
# The chart drawn and the opening fanfare over.
e2e_wait_until "$E2E_DEADLINE" shows "$tmp/today.png" "$tmp/tomorrow.png" "$out_dir/chart_today.png"
echo "pixels off the window's chart: $same for the same day, $other for the next day"
[ "$same" -lt 4000 ] && [ $((same * 3)) -lt "$other" ] ||
  fail "the window's chart is not --png's: $same pixels differ, $other for the next day"
# The bars of the day: each panel holds a bar in green, red or yellow.
bars=$(convert "$out_dir/chart_today.png" -crop 35%x45%+8%+14% +repage -fill white -fuzz 10% \
  -opaque '#55FF55' -opaque '#FF5555' -opaque '#FFFF55' -fill black +opaque white -format '%[fx:mean]' info:)
awk -v b="$bars" 'BEGIN {exit !(b > 0.03)}' || fail "no bars in the bar panels ($bars)"

# The title blinks with the names, in turn yellow, light cyan and light green: each is seen
# in the title's part of the picture (a blink that stands still shows one of them only);
# the window redraws only what blinks.
title_pixels() {  # FILE COLOUR: the title's pixels of that colour
  local w h
  w=$(identify -format %w "$1") h=$(identify -format %h "$1")
  convert "$1" -crop "$((w * 30 / 100))x$((h * 7 / 100))+$((w * 9 / 100))+$((h * 6 / 100))" +repage \
    -fill white -fuzz 8% -opaque "$2" -fill black +opaque white -format '%[fx:mean*w*h]' info: |
    cut -d. -f1
}
blink_yellow() { [ "$(title_pixels "$1" '#FFFF55')" -gt 300 ]; }
blink_cyan() { [ "$(title_pixels "$1" '#55FFFF')" -gt 300 ]; }
blink_green() { [ "$(title_pixels "$1" '#55FF55')" -gt 300 ]; }
for colour in yellow cyan green; do
  e2e_wait_picture "$E2E_DEADLINE" "$out_dir/chart_blink_$colour.png" shot "blink_$colour" ||
    fail "the title never blinked $colour"
done

xdotool key --window "$window" Down
e2e_wait_until "$E2E_DEADLINE" shows "$tmp/tomorrow.png" "$tmp/today.png" "$out_dir/chart_down.png" ||
  fail "Down did not show the next day: $same pixels off it, $other off today"
[ "$(differ "$out_dir/chart_today.png" "$out_dir/chart_down.png")" -gt 500 ] || fail "Down did not change the chart"

xdotool key --window "$window" F1
e2e_wait_until "$E2E_DEADLINE" shows "$tmp/swapped.png" "$tmp/tomorrow.png" "$out_dir/chart_f1.png" ||
  fail "F1 did not swap the persons: $same pixels off the swapped chart, $other off the unswapped one"
[ "$(differ "$out_dir/chart_down.png" "$out_dir/chart_f1.png")" -gt 500 ] || fail "F1 did not change the chart"

xdotool key --window "$window" Escape
e2e_wait_exit "$program_pid" || fail "orvant25 still runs $E2E_DEADLINE s after Esc"
code=$E2E_EXIT
program_pid=
[ "$code" = 0 ] || fail "exit code $code, expected 0"
[ "$(od -An -c "$tmp/out" | tr -d ' ')" = '\n\n' ] || fail "the output is not two empty lines"
echo "PASS"
