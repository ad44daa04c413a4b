#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# orvant25 in xterm's VT340 mode under Xvfb in a window of about 500 x 400 pixels, smaller
# than the page: the chart comes as a sixel image scaled down to fit, whole (at the page's
# shape, all inside the window, the Home key's box at its place at the bottom right);
# after the window is made about 900 x 700 the picture is fitted again, larger; and made
# about 1600 x 950, wider than the 1000 pixels of the largest image xterm shows, it is
# whole again, 1000 pixels wide (a larger one would not show at all).
# Screenshots go to OUT_DIR.
# Usage: orvant25_sixel_fit_e2e.sh ORVANT25 OUT_DIR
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
xvfb_require Xvfb xterm xdotool xwininfo import convert
tmp=$XVFB_TMP
fail() { xvfb_fail "$@"; }
xvfb_start 1700x1000x24

mkdir "$tmp/run"
e2e_person_file "$tmp/run/25ORVAN.CFG" "$E2E_PERSON" "03141962xSecond Person"
cat >"$tmp/session.sh" <<SESSION
cd "$tmp/run"
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$program" --quiet --date 2026-12-31
echo \$? >"$tmp/exit_code"
SESSION

# 82 x 30 cells of DejaVu Sans Mono 7 (6 x 13 pixels): about 500 x 400 pixels (the chart
# needs 80 x 25 cells).
xterm -ti vt340 -xrm 'XTerm*decTerminalID: vt340' -xrm 'XTerm*numColorRegisters: 256' \
  -fa 'DejaVu Sans Mono' -fs 7 -geometry 82x30+0+0 -title orv-sixel-fit \
  -e bash --norc --noprofile "$tmp/session.sh" 2>"$tmp/xterm.log" &
xvfb_track $!
XVFB_LOGS+=("$tmp/xterm.log")

window=
find_window() { window=$(xdotool search --name '^orv-sixel-fit$' 2>/dev/null | head -1); [ -n "$window" ]; }
wait_until 30 find_window || fail "xterm did not start"

shot() { import -window "$window" "$out_dir/$1.png" 2>/dev/null; }
size_of_window() { xwininfo -id "$window" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}'; }
count_in() {  # FILE GEOMETRY R G B: pixels of that colour in that part
  convert "$1" -crop "$2" +repage -fuzz 2% -fill black +opaque "rgb($3,$4,$5)" -fill white \
    -opaque "rgb($3,$4,$5)" -format '%[fx:mean*w*h]' info: 2>/dev/null | cut -d. -f1
}
# The picture of screenshot NAME: whole (the page's shape), inside the window, the chart
# (not the title: its cyan panels) with the Home key's box in its place.
whole_chart() {
  local name=$1 box x y w h win_w win_h
  shot "$name" || return 1
  read -r win_w win_h <<<"$(size_of_window)"
  box=$(picture_box "$out_dir/$name.png")
  [ -n "$box" ] || return 1
  read -r x y w h <<<"$box"
  picture_whole "$box" "$win_w" "$win_h" || return 1
  [ "$(count_in "$out_dir/$name.png" "${w}x${h}+$x+$y" 0 170 170)" -gt $((w * h / 20)) ] || return 1
  # The Home box (page pixels 462..502 x 313..326): its green letters in their black box.
  local home="$((w * 42 / 640 + 2))x$((h * 15 / 350 + 2))+$((x + w * 461 / 640))+$((y + h * 312 / 350))"
  [ "$(count_in "$out_dir/$name.png" "$home" 85 255 85)" -gt 5 ] || return 1
  echo "$name: window $win_w x $win_h, picture $w x $h at $x,$y, the Home box at $home"
}

xdotool key space
wait_until 30 whole_chart sixel_fit_small >"$tmp/small.txt" || fail "no whole chart scaled down to the window"
cat "$tmp/small.txt"
read -r small_w <<<"$(sed -E 's/.*picture ([0-9]+) x.*/\1/' "$tmp/small.txt")"
[ "$small_w" -lt 640 ] || fail "the picture is $small_w pixels wide, not scaled down"

xdotool windowsize "$window" 900 700
larger() { whole_chart sixel_fit_large >"$tmp/large.txt" &&
  [ "$(sed -E 's/.*picture ([0-9]+) x.*/\1/' "$tmp/large.txt")" -gt 800 ]; }
wait_until 30 larger || fail "the picture was not fitted again after the resize"
cat "$tmp/large.txt"

xdotool windowsize "$window" 1600 950
widest() { whole_chart sixel_fit_widest >"$tmp/widest.txt" &&
  [ "$(sed -E 's/.*picture ([0-9]+) x.*/\1/' "$tmp/widest.txt")" -gt 950 ]; }
wait_until 30 widest || fail "no whole chart in a window wider than xterm's largest image"
cat "$tmp/widest.txt"
read -r widest_w <<<"$(sed -E 's/.*picture ([0-9]+) x.*/\1/' "$tmp/widest.txt")"
[ "$widest_w" -le 1000 ] || fail "the picture is $widest_w pixels wide, more than xterm shows"

xdotool key Escape
wait_until 15 test -s "$tmp/exit_code" || fail "orvant25 did not end after Esc"
[ "$(cat "$tmp/exit_code")" = 0 ] || fail "exit code $(cat "$tmp/exit_code"), expected 0"
echo "PASS"
