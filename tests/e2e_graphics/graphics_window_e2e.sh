#!/usr/bin/env bash
# The chart window under Xvfb: the probe's window "Orvanta" appears at 4:3 showing the
# test pattern, keys sent with xdotool reach it as the old codes, a resized window keeps
# the picture at 4:3 between black bars, and closing the window ends the probe with exit
# code 0. Screenshots go to OUT_DIR for a person to look at.
# Usage: graphics_window_e2e.sh PROBE X_CLOSE_WINDOW OUT_DIR
set -u
probe=$1
closer=$2
out_dir=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_lib/xvfb.sh
source "$here/../e2e_lib/xvfb.sh"
xvfb_require Xvfb xwininfo xdotool convert import
tmp=$XVFB_TMP
XVFB_LOGS=("$tmp/out" "$tmp/err")
fail() { xvfb_fail "$@"; }
xvfb_start

# wait_for TEXT: waits up to 10 s for a line of the probe's output.
wait_for() {
  for _ in $(seq 100); do grep -qx -- "$1" "$tmp/out" && return 0; sleep 0.1; done
  fail "the probe did not write '$1'"
}

# pixel X Y FILE: the colour of a screenshot pixel as "R,G,B" (0-255).
pixel() {
  convert "$3" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:
}

expect_pixel() {  # WHAT X Y FILE EXPECTED
  local got
  got=$(pixel "$2" "$3" "$4")
  [ "$got" = "$5" ] || fail "$1: pixel ($2, $3) is $got, expected $5"
}

"$probe" >"$tmp/out" 2>"$tmp/err" &
probe_pid=$!
xvfb_track "$probe_pid"
wait_for ready

window=
for _ in $(seq 50); do
  window=$(xdotool search --name '^Orvanta$' 2>/dev/null | head -1)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "no window named Orvanta"

geometry() {  # prints "X Y WIDTH HEIGHT" of the window on the screen
  xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                                /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}
read -r win_x win_y width height <<<"$(geometry)"
[ "$width" = 640 ] && [ "$height" = 480 ] || fail "window is ${width}x${height}, expected 640x480"
[ $((width * 3)) -eq $((height * 4)) ] || fail "window is not 4:3"

# The pattern: colour bars 40 pixels wide along the top 100 page lines; the 350 lines fill
# the window's 480, so page line 50 is window row 68.
sleep 0.3
import -window root "$out_dir/graphics_window.png" || fail "no screenshot"
shot="$out_dir/graphics_window.png"
expect_pixel "bar of colour 4 (red)" $((win_x + 4 * 40 + 20)) $((win_y + 68)) "$shot" "170,0,0"
expect_pixel "bar of colour 14 (yellow)" $((win_x + 14 * 40 + 20)) $((win_y + 68)) "$shot" "255,255,85"
expect_pixel "bar of colour 6 (brown)" $((win_x + 6 * 40 + 20)) $((win_y + 68)) "$shot" "170,85,0"
expect_pixel "filled box (cyan)" $((win_x + 210)) $((win_y + 320)) "$shot" "0,170,170"

xdotool windowfocus "$window"
sleep 0.2
xdotool key a
wait_for "key 97"
xdotool key Up
wait_for "key 0 72"
xdotool key F1
wait_for "key 0 59"
xdotool key Return
wait_for "key 13"

# Wider than 4:3: the picture keeps its shape, centred between black bars.
xdotool windowsize "$window" 1000 500
sleep 0.5
read -r win_x win_y width height <<<"$(geometry)"
[ "$width" = 1000 ] && [ "$height" = 500 ] || fail "resized window is ${width}x${height}"
import -window root "$out_dir/graphics_window_resized.png" || fail "no screenshot"
shot="$out_dir/graphics_window_resized.png"
# 500 rows high gives a picture 667 wide from x 167: the bars left and right are black.
expect_pixel "left bar" $((win_x + 80)) $((win_y + 250)) "$shot" "0,0,0"
expect_pixel "right bar" $((win_x + 920)) $((win_y + 250)) "$shot" "0,0,0"
expect_pixel "bar of colour 4 in the picture" $((win_x + 167 + (4 * 40 + 20) * 1000 / 960)) \
  $((win_y + 50 * 500 / 350)) "$shot" "170,0,0"

"$closer" "$window" || fail "could not send the close request"
for _ in $(seq 100); do kill -0 "$probe_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$probe_pid" 2>/dev/null && fail "the probe still runs after its window was closed"
wait "$probe_pid"
code=$?
probe_pid=
[ "$code" = 0 ] || fail "exit code $code after the window closed, expected 0"
grep -qx "key 27" "$tmp/out" || fail "the read after the close did not give Esc"
grep -qx "end of input" "$tmp/out" || fail "the input did not end"
echo "PASS"
