#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The chart window under Xvfb: the probe's window "Orvanta" appears at its sharp first size
# (1280x960 on a large desktop) showing the test pattern, one-pixel lines come out crisp and
# evenly spaced there and after a resize, keys sent with xdotool reach it as the old codes,
# frames are paced and a deferred frame shows without another key, waits through the
# window's clock (a sleep, a sound) keep the window painted and use no CPU, a window wider
# than 4:3 keeps the picture at 4:3 between black bars, and closing the window ends the
# probe with exit code 0. Screenshots go to OUT_DIR for a person to look at.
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
xvfb_start 1920x1200x24

# wait_for TEXT: waits for a line of the probe's output.
probe_wrote() { grep -qx -- "$1" "$tmp/out"; }
wait_for() {
  e2e_wait_until "$E2E_DEADLINE" probe_wrote "$1" || fail "the probe did not write '$1'"
}
# last_number PREFIX: the first number after PREFIX on the probe's last such line.
last_number() { grep "^$1 " "$tmp/out" | tail -1 | awk '{print $3}'; }
wait_line() {  # PREFIX: waits for a line starting with PREFIX
  e2e_wait_match "$tmp/out" "^$1 " || fail "the probe did not write '$1 ...'"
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
# shows X Y EXPECTED [WIDTH HEIGHT] FILE: a fresh screenshot into FILE, once the window has
# the size WIDTH x HEIGHT when given, has pixel (X, Y) (of the picture as it is then) in
# EXPECTED; the waits below go on until it holds, the checks after them look at FILE.
shows() {
  local file=${!#} x=$1 y=$2 expected=$3
  if [ $# -eq 6 ]; then
    read -r _ _ width height <<<"$(geometry)"
    [ "$width" = "$4" ] && [ "$height" = "$5" ] || return 1
  fi
  picture
  import -window root "$file" 2>/dev/null || return 1
  [ "$(pixel "$(eval "echo $x")" "$(eval "echo $y")" "$file")" = "$expected" ]
}
wait_shows() { e2e_wait_until "$E2E_DEADLINE" shows "$@"; }

# The probe's sound goes nowhere: only its timing matters here.
SDL_AUDIODRIVER=dummy "$probe" >"$tmp/out" 2>"$tmp/err" &
probe_pid=$!
xvfb_track "$probe_pid"
wait_for ready

window=$(xvfb_wait_window '^Orvanta$') || fail "no window named Orvanta"

geometry() {  # prints "X Y WIDTH HEIGHT" of the window on the screen
  xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                                /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}
# The 4:3 picture in the window, centred: sets pic_x pic_y pic_w pic_h (screen pixels).
picture() {
  read -r win_x win_y width height <<<"$(geometry)"
  if [ $((width * 3)) -gt $((height * 4)) ]; then
    pic_h=$height pic_w=$(((height * 8 + 3) / 6))
  else
    pic_w=$width pic_h=$(((width * 6 + 4) / 8))
  fi
  pic_x=$((win_x + (width - pic_w) / 2)) pic_y=$((win_y + (height - pic_h) / 2))
}
sx() { echo $((pic_x + (2 * $1 + 1) * pic_w / 1280)); }  # page x -> screen x (pixel centre)
sy() { echo $((pic_y + (2 * $1 + 1) * pic_h / 700)); }   # page y -> screen y

# grey_line FILE X Y WIDTH HEIGHT: the grey levels (0-255) of a one-pixel strip, in order.
grey_line() {
  convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -colorspace gray -depth 8 txt:- |
    awk -F'[(),]' 'NR > 1 {printf "%s ", $4}'
}
# expect_crisp WHAT SCALE COUNT LEVELS: the strip crosses COUNT one-pixel white lines on
# black. Each must be one crisp line: at least one full-white pixel, a blend at most in
# the one pixel at either edge, and ink worth SCALE pixels (each page pixel equally wide).
expect_crisp() {
  local verdict
  verdict=$(echo "$4" | awk -v scale="$2" -v want="$3" '{
      n = NF; for (i = 1; i <= n; ++i) v[i] = $i
      runs = 0; bad = ""; i = 1
      while (i <= n) {
        if (v[i] <= 8) { ++i; continue }
        j = i; while (j <= n && v[j] > 8) ++j
        ++runs; full = 0; inner = 0; ink = 0
        for (k = i; k < j; ++k) { ink += v[k] / 255; if (v[k] >= 247) ++full }
        for (k = i + 1; k < j - 1; ++k) if (v[k] < 247) ++inner
        if (full < 1 || inner > 0 || ink < scale - 0.4 || ink > scale + 0.4) {
          run = ""; for (k = i; k < j; ++k) run = run " " v[k]
          bad = bad sprintf("line %d:%s (ink %.2f);", runs, run, ink)
        }
        i = j
      }
      if (runs != want) bad = bad sprintf(" %d lines, expected %d", runs, want)
      print (bad == "" ? "ok" : bad) }')
  [ "$verdict" = ok ] || fail "$1 (a page pixel is $2 screen pixels): $verdict"
}
# crisp_lines WHAT FILE: the probe's eleven lines across and eleven down, at the picture's scale.
crisp_lines() {
  picture
  local scale_y scale_x
  scale_y=$(awk -v h="$pic_h" 'BEGIN {print h / 350}')
  scale_x=$(awk -v w="$pic_w" 'BEGIN {print w / 640}')
  local top bottom left right
  top=$(sy 101) bottom=$(sy 147) left=$(sx 107) right=$(sx 153)
  expect_crisp "$1, lines across" "$scale_y" 11 \
    "$(grey_line "$2" "$(sx 55)" "$top" 1 $((bottom - top)))"
  expect_crisp "$1, lines down" "$scale_x" 11 \
    "$(grey_line "$2" "$left" "$(sy 124)" $((right - left)) 1)"
}
# cpu_ticks: the probe's user and system time so far, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$probe_pid/stat"; }

picture
[ "$width" = 1280 ] && [ "$height" = 960 ] || fail "window is ${width}x${height}, expected 1280x960"

# The pattern: colour bars 40 pixels wide along the top 100 page lines, a filled box.
shot="$out_dir/graphics_window.png"
wait_shows '$(sx 180)' '$(sy 50)' "170,0,0" "$shot"
expect_pixel "bar of colour 4 (red)" "$(sx 180)" "$(sy 50)" "$shot" "170,0,0"
expect_pixel "bar of colour 14 (yellow)" "$(sx 580)" "$(sy 50)" "$shot" "255,255,85"
expect_pixel "bar of colour 6 (brown)" "$(sx 260)" "$(sy 50)" "$shot" "170,85,0"
expect_pixel "filled box (cyan)" "$(sx 210)" "$(sy 235)" "$shot" "0,170,170"
crisp_lines "at the first size" "$shot"

xdotool windowfocus "$window"
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]; }
e2e_wait_until "$E2E_DEADLINE" focused || fail "the window did not take the focus"
xdotool key a
wait_for "key 97"
xdotool key Up
wait_for "key 0 72"
xdotool key F1
wait_for "key 0 59"
xdotool key Return
wait_for "key 13"

# A palette change while the probe goes back to waiting for a key reaches the screen
# without another key.
xdotool key c
wait_for "key 99"
wait_shows '$(sx 180)' '$(sy 50)' "0,170,0" "$tmp/changed.png"
expect_pixel "bar of colour 4 after its change (green)" "$(sx 180)" "$(sy 50)" "$tmp/changed.png" \
  "0,170,0"

# A thousand pages handed over at once give a frame per refresh at most, not a thousand.
xdotool key b
wait_line "burst frames"
burst_frames=$(last_number "burst frames")
[ "$burst_frames" -le 5 ] || fail "a burst of 1000 palette changes showed $burst_frames frames"

# A wait through the window's clock: a resize is repainted during it, and it costs no CPU.
xdotool key s
wait_for "sleeping"
xdotool windowsize "$window" 1500 1100
shot="$out_dir/graphics_window_large.png"
# Repainted at the new scale: bar 4 (green since its change) where the new picture has it
# (colour 5 at the old one).
wait_shows '$(sx 180)' '$(sy 50)' "0,170,0" 1500 1100 "$shot"
read -r _ _ width height <<<"$(geometry)"
[ "$width" = 1500 ] && [ "$height" = 1100 ] || fail "resized window is ${width}x${height}"
crisp_lines "resized during a wait to 1500x1100" "$shot"
# The CPU a wait uses is measured over a fixed 2 s: here the time is what is tested.
ticks=$(cpu_ticks)
sleep 2
sleep_ticks=$(($(cpu_ticks) - ticks))
wait_line "slept frames"
[ "$(last_number "slept frames")" -ge 1 ] || fail "nothing was repainted during the wait"
# In a key wait too.
ticks=$(cpu_ticks)
sleep 2
key_wait_ticks=$(($(cpu_ticks) - ticks))
echo "CPU over 2 s idle: $sleep_ticks ticks in a clock wait, $key_wait_ticks in a key wait"
[ "$sleep_ticks" -le 10 ] || fail "a clock wait used $sleep_ticks CPU ticks in 2 s"
[ "$key_wait_ticks" -le 10 ] || fail "a key wait used $key_wait_ticks CPU ticks in 2 s"

# A sound through the window's clock: the frame of a change made before it shows while
# it sounds.
xdotool key n
wait_line "sound frames"
[ "$(last_number "sound frames")" -ge 1 ] || fail "no frame was shown during a 0.9 s sound"
wait_shows '$(sx 180)' '$(sy 50)' "170,0,0" "$tmp/sound.png"
expect_pixel "bar of colour 4 changed back (red)" "$(sx 180)" "$(sy 50)" "$tmp/sound.png" "170,0,0"
xdotool key r
wait_line frames
echo "frames shown and their render time: $(grep '^frames ' "$tmp/out" | tail -1)"

# Wider than 4:3: the picture keeps its shape, centred between black bars.
xdotool windowsize "$window" 1000 500
shot="$out_dir/graphics_window_resized.png"
# Repainted: the left bar black, where the 4:3 picture of 1000 x 750 would be.
wait_shows '$((win_x + 80))' '$((win_y + 250))' "0,0,0" 1000 500 "$shot"
picture
[ "$width" = 1000 ] && [ "$height" = 500 ] || fail "resized window is ${width}x${height}"
# 500 rows high gives a picture 667 wide from x 166: the bars left and right are black.
expect_pixel "left bar" $((win_x + 80)) $((win_y + 250)) "$shot" "0,0,0"
expect_pixel "right bar" $((win_x + 920)) $((win_y + 250)) "$shot" "0,0,0"
expect_pixel "bar of colour 4 in the picture" "$(sx 180)" "$(sy 50)" "$shot" "170,0,0"

"$closer" "$window" || fail "could not send the close request"
e2e_wait_exit "$probe_pid" || fail "the probe still runs after its window was closed"
code=$E2E_EXIT
probe_pid=
[ "$code" = 0 ] || fail "exit code $code after the window closed, expected 0"
grep -qx "key 27" "$tmp/out" || fail "the read after the close did not give Esc"
grep -qx "end of input" "$tmp/out" || fail "the input did not end"
echo "PASS"
