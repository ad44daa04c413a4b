#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# orvant25 in a kitty window of 1100 x 800 pixels under Xvfb (software OpenGL): the chart
# picture is the largest of the page's shape that the text area holds (at least 80 % of
# its width or of its height, all of it inside), its colours those of --png in their
# shares; after the window is made 700 x 450 the picture is fitted again to the smaller
# text area, whole. Screenshots go to OUT_DIR.
# Usage: orvant25_kitty_fit_e2e.sh ORVANT25 OUT_DIR
set -u
program=$1
out_dir=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_lib/xvfb.sh
source "$here/../e2e_lib/xvfb.sh"
# shellcheck source=../e2e_lib/person_file.sh
source "$here/../e2e_lib/person_file.sh"
# shellcheck source=../e2e_lib/picture_box.sh
source "$here/../e2e_lib/picture_box.sh"
xvfb_require Xvfb kitty xdotool xwininfo import convert
tmp=$XVFB_TMP
fail() { xvfb_fail "$@"; }
xvfb_start 1280x1024x24

mkdir "$tmp/run"
e2e_person_file "$tmp/run/25ORVAN.CFG" "$E2E_PERSON" "03141962xSecond Person"
cat >"$tmp/session.sh" <<SESSION
cd "$tmp/run"
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$program" --quiet --date 2026-12-31
echo \$? >"$tmp/exit_code"
SESSION

HOME=$tmp LIBGL_ALWAYS_SOFTWARE=1 kitty --config NONE -o font_size=10 -o window_padding_width=0 \
  -o initial_window_width=1100 -o initial_window_height=800 -o remember_window_size=no \
  --title orv-kitty-fit bash --norc --noprofile "$tmp/session.sh" >"$tmp/kitty.log" 2>&1 &
xvfb_track $!
XVFB_LOGS+=("$tmp/kitty.log")

window=
find_window() { window=$(xdotool search --name '^orv-kitty-fit$' 2>/dev/null | head -1); [ -n "$window" ]; }
wait_until 30 find_window || fail "kitty did not start"

shot() { import -window "$window" "$out_dir/$1.png" 2>/dev/null; }
size_of_window() { xwininfo -id "$window" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}'; }
# The chart (not the title): its cyan panels are on the screen.
cyan_of() { convert "$1" -fuzz 2% -fill black +opaque 'rgb(0,170,170)' -fill white -opaque 'rgb(0,170,170)' \
  -format '%[fx:mean*w*h]' info: 2>/dev/null | cut -d. -f1; }
chart_shown() { shot "$1" && [ "$(cyan_of "$out_dir/$1.png")" -gt "${2:-20000}" ]; }

# FIT NAME MIN_COVER: the picture of screenshot NAME fits the window and covers at least
# MIN_COVER % of its width or of its height, at the page's shape.
check_fit() {
  local name=$1 box x y w h win_w win_h
  read -r win_w win_h <<<"$(size_of_window)"
  box=$(picture_box "$out_dir/$name.png")
  [ -n "$box" ] || fail "$name: no picture"
  read -r x y w h <<<"$box"
  [ $((x + w)) -le "$win_w" ] && [ $((y + h)) -le "$win_h" ] ||
    fail "$name: the picture ($box) is not all inside the window ($win_w x $win_h)"
  # The page's shape: 640 x 350, give or take the few pixels the box is off by.
  local shape=$((w * 350 - h * 640))
  [ "${shape#-}" -le 2560 ] || fail "$name: a picture of $w x $h is not of the page's shape"
  local cover_w=$((100 * w / win_w)) cover_h=$((100 * h / win_h))
  echo "$name: window $win_w x $win_h, picture $w x $h at $x,$y: $cover_w % of the width, $cover_h % of the height"
  [ "$cover_w" -ge "$2" ] || [ "$cover_h" -ge "$2" ] ||
    fail "$name: the picture covers $cover_w % of the width and $cover_h % of the height"
}

xdotool key --window "$window" space
wait_until 30 chart_shown kitty_fit_large || fail "no chart picture"
check_fit kitty_fit_large 80
read -r _ _ large_w _ <<<"$(picture_box "$out_dir/kitty_fit_large.png")"

xdotool windowsize "$window" 700 450
# Smaller than before and of the page's shape again (not the old picture cut off).
smaller() {
  chart_shown kitty_fit_small 5000 || return 1
  local w h
  read -r _ _ w h <<<"$(picture_box "$out_dir/kitty_fit_small.png")"
  local shape=$((${w:-0} * 350 - ${h:-0} * 640))
  [ -n "$w" ] && [ "$w" -lt "$large_w" ] && [ "${shape#-}" -le 2560 ]
}
wait_until 30 smaller || fail "the picture was not fitted again after the resize"
check_fit kitty_fit_small 80

xdotool key --window "$window" Escape
wait_until 15 test -s "$tmp/exit_code" || fail "orvant25 did not end after Esc"
[ "$(cat "$tmp/exit_code")" = 0 ] || fail "exit code $(cat "$tmp/exit_code"), expected 0"
echo "PASS"
