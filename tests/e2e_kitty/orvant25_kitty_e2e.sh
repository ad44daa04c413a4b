#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# orvant25 in kitty (software OpenGL) under Xvfb, started from the shell with no DISPLAY:
# the chart appears as a kitty graphics picture, each of its steady colours in the share
# of the picture that --png gives for the day; Down changes it; Esc ends the program with
# exit code 0, the picture gone, and the shell takes the next command as typed (no answer
# of the terminal left in its input). Screenshots go to OUT_DIR.
# Usage: orvant25_kitty_e2e.sh ORVANT25 OUT_DIR
set -u
program=$1
out_dir=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_lib/xvfb.sh
source "$here/../e2e_lib/xvfb.sh"
# shellcheck source=../e2e_lib/person_file.sh
source "$here/../e2e_lib/person_file.sh"
xvfb_require Xvfb kitty xdotool import convert
tmp=$XVFB_TMP
fail() { xvfb_fail "$@"; }
xvfb_start 1024x768x24

mkdir "$tmp/run"
e2e_person_file "$tmp/run/25ORVAN.CFG" "$E2E_PERSON" "03141962xSecond Person"
(cd "$tmp/run" && "$program" --png "$tmp/today.png") || fail "no --png picture"
cat >"$tmp/session.sh" <<SESSION
cd "$tmp/run"
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$program"
echo \$? >"$tmp/exit_code"
PS1='\$ ' exec bash --norc --noprofile -i
SESSION

HOME=$tmp LIBGL_ALWAYS_SOFTWARE=1 kitty --config NONE -o font_size=10 \
  -o initial_window_width=100c -o initial_window_height=34c -o remember_window_size=no \
  --title orv-kitty bash --norc --noprofile "$tmp/session.sh" >"$tmp/kitty.log" 2>&1 &
xvfb_track $!
XVFB_LOGS+=("$tmp/kitty.log")

window=$(xvfb_wait_window '^orv-kitty$') || fail "kitty did not start"

# Pixels of one colour, exactly.
count_colour() { e2e_colour_count "$@"; }

shoot() { import -window "$window" "$1" 2>/dev/null; }
# Each check is waited for on fresh screenshots; the last one stays in OUT_DIR.
wait_shot() {  # NAME CHECK...
  local name=$1
  shift
  e2e_wait_picture "$E2E_DEADLINE" "$out_dir/$name.png" shoot "$@"
}
# The title on black, its text come (cyan): the program is past its start and reads keys.
title_shown() { [ "$(count_colour "$1" 0 0 0)" -gt 100000 ] && [ "$(count_colour "$1" 0 170 170)" -gt 50 ]; }
# The colours that do not blink, in the shares --png gives them: the picture is the page.
chart_colours() {  # FILE; with -v, says which colour is off
  local verbose= colour expected shown diff
  [ "$1" = -v ] && verbose=1 && shift
  for colour in "0 0 170" "85 85 85" "170 170 170" "0 170 170" "85 85 255"; do
    # shellcheck disable=SC2086  # the colour's three channels as three arguments
    expected=$(count_colour "$tmp/today.png" $colour)
    # shellcheck disable=SC2086
    shown=$(count_colour "$1" $colour)
    [ "$expected" -gt 100 ] || fail "colour $colour is not in the --png picture"
    diff=$((shown - expected))
    [ "${diff#-}" -le $((expected / 100 + 10)) ] && continue
    [ -n "$verbose" ] && echo "colour $colour: $shown pixels in the terminal, $expected in the chart"
    return 1
  done
}
changed_from_chart() {
  changed=$(compare -metric AE "$out_dir/kitty_chart.png" "$1" null: 2>&1)
  [ "${changed%%.*}" -gt 2000 ]
}
picture_gone() { blue=$(count_colour "$1" 0 0 170); [ "$blue" -lt 100 ]; }

# The title runs about 16 seconds; a key ends it at once and the chart follows.
wait_shot kitty_title title_shown || fail "no title picture"
xdotool key --window "$window" space
wait_shot kitty_chart chart_colours || fail "$(chart_colours -v "$out_dir/kitty_chart.png")"

xdotool key --window "$window" Down
wait_shot kitty_chart_down changed_from_chart || fail "Down did not change the chart ($changed pixels)"

xdotool key --window "$window" Escape
e2e_wait_file "$tmp/exit_code" || fail "orvant25 did not end after Esc"
[ "$(cat "$tmp/exit_code")" = 0 ] || fail "exit code $(cat "$tmp/exit_code"), expected 0"
wait_shot kitty_after picture_gone || fail "the picture is still shown after the end ($blue blue pixels)"
xdotool type --window "$window" "echo typed-\$((6*7)) >$tmp/typed"
xdotool key --window "$window" Return
e2e_wait_file "$tmp/typed"
[ "$(cat "$tmp/typed" 2>/dev/null)" = typed-42 ] || fail "the shell did not take the next command as typed"
echo "PASS"
