#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# orvant25 in xterm's VT340 mode (sixel on, 256 colour registers) under Xvfb, started
# from the shell with no DISPLAY on the bottom row of a full terminal: the title and then
# the chart appear as sixel images right below the last line the shell wrote (the
# terminal scrolled to make room); the names blink; Down changes the chart; Esc ends the
# program with exit code 0, the image gone, the text above it kept, and the shell's prompt below, taking
# the next command. Screenshots go to OUT_DIR.
# Usage: orvant25_sixel_e2e.sh ORVANT25 OUT_DIR
set -u
program=$1
out_dir=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_lib/xvfb.sh
source "$here/../e2e_lib/xvfb.sh"
# shellcheck source=../e2e_lib/person_file.sh
source "$here/../e2e_lib/person_file.sh"
xvfb_require Xvfb xterm xdotool import convert
tmp=$XVFB_TMP
XVFB_LOGS=("$tmp/screen.txt")
fail() { xvfb_fail "$@"; }
xvfb_start 1024x768x24

mkdir "$tmp/run"
e2e_person_file "$tmp/run/25ORVAN.CFG" "$E2E_PERSON"
rows=32
# The shell in the terminal: more lines than the terminal has rows, the program without a
# display, then an interactive shell with the prompt "$ ".
cat >"$tmp/session.sh" <<SESSION
cd "$tmp/run"
for i in \$(seq 40); do echo "line \$i"; done
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$program"
echo \$? >"$tmp/exit_code"
PS1='\$ ' exec bash --norc --noprofile -i
SESSION

# print-immediate writes the screen's text to a file named from this prefix.
xterm -ti vt340 -xrm 'XTerm*decTerminalID: vt340' -xrm 'XTerm*numColorRegisters: 256' \
  -xrm "XTerm*printFileImmediate: $tmp/dump" -xrm 'XTerm*printModeImmediate: 0' \
  -xrm 'XTerm*VT100.translations: #override Ctrl<Key>F12: print-immediate()' \
  -fa 'DejaVu Sans Mono' -fs 10 -geometry 100x${rows}+0+0 -title orv-sixel \
  -e bash --norc --noprofile "$tmp/session.sh" 2>"$tmp/xterm.log" &
xvfb_track $!
XVFB_LOGS+=("$tmp/xterm.log")

window=$(xvfb_wait_window '^orv-sixel$') || fail "xterm did not start"

# Pixels of one colour, give or take the rounding of sixel's percentages.
count_colour() {
  convert "$out_dir/$1.png" -format %c histogram:info:- |
    awk -v r="$2" -v g="$3" -v b="$4" -F'[(,)]' '
      function near(x, y) { return x - y <= 4 && y - x <= 4 }
      near($2, r) && near($3, g) && near($4, b) { n += $1 } END { print n + 0 }'
}
# The terminal's text, as print-immediate writes it: all its rows, the last one ending it.
dump_done() { compgen -G "$tmp/dump*" >/dev/null && [ "$(cat "$tmp"/dump* | wc -l)" -ge "$rows" ]; }
# A key the terminal missed (at its start, or on a loaded machine) is pressed again.
dump_asked() {
  rm -f "$tmp"/dump*
  xdotool key ctrl+F12
  e2e_wait_until 3 dump_done 2>/dev/null
}
screen_text() {
  e2e_wait_until "$E2E_DEADLINE" dump_asked
  cat "$tmp"/dump* 2>/dev/null | tee "$tmp/screen.txt"
}
# Waits until the terminal's text holds a line matching REGEX.
screen_shows() { screen_text | grep -q -- "$1"; }
# Each picture check is waited for on fresh screenshots.
wait_shot() {  # NAME CHECK
  e2e_wait_picture "$E2E_DEADLINE" "$out_dir/$1.png" shoot "$2"
}
shoot() { import -window "$window" "$1" 2>/dev/null; }
title_shown() { [ "$(count_colour sixel_title 0 0 0)" -gt 100000 ] && [ "$(count_colour sixel_title 0 170 170)" -gt 50 ]; }
chart_shown() {
  blue=$(count_colour sixel_chart 0 0 170)
  green=$(count_colour sixel_chart 85 255 85)
  yellow=$(count_colour sixel_chart 255 255 85)
  [ "$blue" -gt 20000 ] && [ $((green + yellow)) -gt 2000 ]
}
# The blinking key indicator changes pixels too; a new day changes many more.
chart_changed() {
  changed=$(compare -metric AE "$out_dir/sixel_chart.png" "$out_dir/sixel_chart_down.png" null: 2>&1)
  [ "${changed%%.*}" -gt 2000 ]
}
# The title blinks with the names, in turn yellow, light cyan and light green: each is seen
# in the title's part of the picture (from the picture's top, found below), a blink that
# stands still shows one of them only.
title_colour() {  # NAME R G B: the title's pixels of that colour
  convert "$out_dir/$1.png" -crop "220x40+50+$((top + 10))" +repage "$out_dir/$1_title.png"
  count_colour "$1_title" "$2" "$3" "$4"
}
blink_yellow() { [ "$(title_colour sixel_blink_yellow 255 255 85)" -gt 300 ]; }
blink_cyan() { [ "$(title_colour sixel_blink_cyan 85 255 255)" -gt 300 ]; }
blink_green() { [ "$(title_colour sixel_blink_green 85 255 85)" -gt 300 ]; }
image_gone() { blue=$(count_colour sixel_after 0 0 170); [ "$blue" -lt 100 ]; }

# The title runs about 16 seconds; a key ends it at once and the chart follows.
wait_shot sixel_title title_shown || fail "no title image"
xdotool key space
wait_shot sixel_chart chart_shown
last_text_is_line40() {
  last_text=$(screen_text | grep -n . | tail -1)
  [ "${last_text#*:}" = "line 40" ]
}
e2e_wait_until "$E2E_DEADLINE" last_text_is_line40
[ "${last_text#*:}" = "line 40" ] || fail "the image covers the shell's text: [$last_text]"
# The image's top edge (the chart's blue frame, in its left column) is a row boundary with
# the shell's last line right above it, and the whole image is on the screen.
height=$(identify -format %h "$out_dir/sixel_chart.png")
row_px=$((height / rows))
top=$(convert "$out_dir/sixel_chart.png" -crop "1x${height}+6+0" txt:- |
  awk -F'[ ,:]' '/#0000A[AB]/ {print $2; exit}')
[ -n "$top" ] && [ "$top" -ge "$row_px" ] && [ $((top + 350)) -le "$height" ] ||
  fail "the image's top is at y=${top:-none} of $height"
text_above=$(convert "$out_dir/sixel_chart.png" -crop 60x$((row_px - 2))+0+$((top - row_px + 1)) \
  -format %c histogram:info:- | awk -F'[(,)]' '$2 < 80 && $3 < 80 && $4 < 80 {n += $1} END {print n + 0}')
[ "$text_above" -gt 20 ] || fail "no text in the row right above the image"
[ "$blue" -gt 20000 ] || fail "no blue chart background in the terminal ($blue pixels)"
[ $((green + yellow)) -gt 2000 ] || fail "no bars ($green green, $yellow yellow pixels)"

for colour in yellow cyan green; do
  wait_shot "sixel_blink_$colour" "blink_$colour" || fail "the title never blinked $colour"
done

xdotool key Down
wait_shot sixel_chart_down chart_changed || fail "Down did not change the chart ($changed pixels)"

xdotool key Escape
e2e_wait_file "$tmp/exit_code" || fail "orvant25 did not end after Esc"
[ "$(cat "$tmp/exit_code")" = 0 ] || fail "exit code $(cat "$tmp/exit_code"), expected 0"
wait_shot sixel_after image_gone || fail "the image is still shown after the end ($blue blue pixels)"
# The prompt comes after the image has gone.
e2e_wait_until "$E2E_DEADLINE" screen_shows '^\$ *$'
screen=$(screen_text)
line40=$(grep -n '^line 40$' <<<"$screen" | cut -d: -f1)
prompt=$(grep -n '^\$ *$' <<<"$screen" | cut -d: -f1)
[ -n "$line40" ] || fail "the text above the image is gone"
[ -n "$prompt" ] && [ "$prompt" -gt "$line40" ] && [ "$prompt" -le $((line40 + 4)) ] ||
  fail "no prompt right below the text above the image"
grep -q '\[?' <<<"$screen" && fail "a terminal answer reached the screen"
xdotool type 'echo typed-$((6*7))'
xdotool key Return
e2e_wait_until "$E2E_DEADLINE" screen_shows '^typed-42' || fail "the shell did not take the next command"
echo "PASS"
