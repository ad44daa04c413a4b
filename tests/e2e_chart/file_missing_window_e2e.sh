#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# orvant25 as a desktop's menu starts it (standard input and output not a terminal) under
# Xvfb, with no person file anywhere: a window opens with the file-missing screen a terminal
# shows (light red bars, the two yellow-on-red message rows) and, under it, where to enter
# persons; a key ends the program with exit code 1. The screenshot goes to OUT_DIR.
# Usage: file_missing_window_e2e.sh ORVANT25 OUT_DIR
set -u
program=$1
out_dir=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_lib/xvfb.sh
source "$here/../e2e_lib/xvfb.sh"
xvfb_require Xvfb xdotool xwininfo import convert
tmp=$XVFB_TMP
XVFB_LOGS=("$tmp/out" "$tmp/err")
fail() { xvfb_fail "$@"; }
xvfb_start 1600x1200x24

# An empty folder and an empty home: no person file anywhere.
mkdir "$tmp/run" "$tmp/home"
(cd "$tmp/run" && HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/.local/share" SDL_AUDIODRIVER=dummy \
  ORVANTA_TRACE_MODULES=1 exec "$program" </dev/null >"$tmp/out" 2>"$tmp/err") &
program_pid=$!
xvfb_track "$program_pid"

# The window, or the program's end without one.
window=
window_or_end() {
  window=$(xdotool search --name '^Orvanta$' 2>/dev/null | head -1)
  [ -n "$window" ] || ! kill -0 "$program_pid" 2>/dev/null
}
e2e_wait_until 60 window_or_end
[ -n "$window" ] || fail "no window (the program ended or took over a minute)"

# The window's 4:3 picture, as a file.
shot() {
  local x y w h pw ph
  read -r x y w h < <(xwininfo -id "$window" |
    awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
         /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')
  pw=$w ph=$((w * 3 / 4))
  if [ "$ph" -gt "$h" ]; then ph=$h pw=$((h * 4 / 3)); fi
  import -window root -crop "${pw}x${ph}+$((x + (w - pw) / 2))+$((y + (h - ph) / 2))" +repage "$1"
}
# The share of a colour's pixels in a band of text rows (1-based, 25 rows to the picture).
share() {
  local file=$1 colour=$2 first=$3 last=$4 h w
  read -r w h < <(identify -format '%w %h' "$file")
  convert "$file" -crop "${w}x$((h * (last - first + 1) / 25))+0+$((h * (first - 1) / 25))" \
    +repage -fill white -fuzz 12% -opaque "$colour" -fill black +opaque white -format '%[fx:mean]' info:
}
at_least() { awk -v v="$1" -v m="$2" 'BEGIN {exit !(v >= m)}'; }

# Wait for the screen: the top bar (text row 2) in light red across the picture.
bar_shown() {
  shot "$out_dir/file_missing_window.png"
  bar=$(share "$out_dir/file_missing_window.png" '#FF5555' 2 2)
  at_least "$bar" 0.9
}
e2e_wait_until "$E2E_DEADLINE" bar_shown || fail "no light red bar on text row 2 (share $bar)"
file=$out_dir/file_missing_window.png
bottom=$(share "$file" '#FF5555' 8 8)
at_least "$bottom" 0.9 || fail "no light red bar on text row 8 (share $bottom)"
for row in 4 6; do
  red=$(share "$file" '#AA0000' "$row" "$row")
  yellow=$(share "$file" '#FFFF55' "$row" "$row")
  at_least "$red" 0.6 || fail "text row $row is not a red band (share $red)"
  at_least "$yellow" 0.02 || fail "no yellow text on text row $row (share $yellow)"
done
for row in 11 12; do
  grey=$(share "$file" '#AAAAAA' "$row" "$row")
  at_least "$grey" 0.02 || fail "no hint on text row $row (grey share $grey)"
done
nothing=$(share "$file" '#AAAAAA' 14 25)
at_least 0.001 "$nothing" || fail "text below the hint (grey share $nothing)"

xdotool key --window "$window" space
e2e_wait_exit "$program_pid" || fail "the key did not end the program"
code=$E2E_EXIT
[ "$code" = 1 ] || fail "exit code $code, expected 1"
grep -q "25ORVAN.CFG" "$tmp/err" || fail "no line on where the file was looked for"
echo "PASS: the file-missing screen and the hint in the window; a key ended it with exit code 1"
