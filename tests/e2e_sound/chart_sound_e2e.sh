#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The chart program's cues as heard: orvant25 in its window under Xvfb, its sound written
# by SDL's disk audio driver, read back as samples.
#  - A session (the title, a key, Down, Home, Esc) gives five bursts of sound, one for each
#    group of cues: the title's home sweep and closing sound; the opening fanfare; the two
#    clicks and the rising sweep of the next chart; the home sweep and the rising sweep; the
#    closing sound. Each lasts what its sweeps take at 10 us a tone setting, and none holds
#    a silence longer than 5 ms: no gap inside a cue, nor between one cue and the next
#    (the clicks and the sweep after the chart is drawn among them).
#  - The window closed during the title: the program ends and its sound stops within
#    100 ms of the close.
#  - --quiet: the same session opens no audio device (the driver's file is never made).
# Usage: chart_sound_e2e.sh ORVANT25 X_CLOSE_WINDOW
set -u
program=$1
close_window=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_lib/xvfb.sh
source "$here/../e2e_lib/xvfb.sh"
# shellcheck source=../e2e_lib/person_file.sh
source "$here/../e2e_lib/person_file.sh"
xvfb_require Xvfb xdotool od import convert
tmp=$XVFB_TMP
XVFB_LOGS=("$tmp/out")
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
xvfb_start 1600x1200x24
mkdir "$tmp/run"
e2e_person_file "$tmp/run/25ORVAN.CFG" "$E2E_PERSON" "12101815xAda Lovelace"
rate=48000

program_pid=
start_chart() {  # SOUND_FILE [OPTION]...: starts orvant25, sets $window
  local sound=$1
  shift
  (cd "$tmp/run" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$sound" exec "$program" "$@" \
    </dev/null >"$tmp/out" 2>&1) &
  program_pid=$!
  xvfb_track "$program_pid"
  # This program's window: the one before may not be gone yet from a busy server.
  window=$(e2e_wait_until "$E2E_DEADLINE" own_window) || xvfb_fail "no window"
}
own_window() { xdotool search --pid "$program_pid" --name '^Orvanta$' 2>/dev/null | head -1 | grep .; }
wait_for_end() {  # waits for the program; sets $code
  e2e_wait_exit "$program_pid" || xvfb_fail "orvant25 still runs $E2E_DEADLINE s after the end"
  code=$E2E_EXIT
  program_pid=
}
# The bursts of sound in a file of mono 16-bit samples: runs of samples parted by more
# than 50 ms of silence, each as "START_MS LENGTH_MS LONGEST_SILENCE_INSIDE_MS"; then
# "end SAMPLES LAST_SOUNDING_SAMPLE".
bursts() {
  od -An -v -t d2 -w2 "$1" | awk -v rate="$rate" '
    { s = $1 + 0
      if (s != 0) {
        if (start < 0 || n - last > rate * 0.05) {
          if (start >= 0) printf "%.1f %.1f %.2f\n", start * 1000 / rate, (last - start + 1) * 1000 / rate, gap * 1000 / rate
          start = n; gap = 0
        } else if (n - last - 1 > gap) {
          gap = n - last - 1
        }
        last = n
      }
      n++ }
    BEGIN { start = -1; last = -1 }
    END {
      if (start >= 0) printf "%.1f %.1f %.2f\n", start * 1000 / rate, (last - start + 1) * 1000 / rate, gap * 1000 / rate
      printf "end %d %d\n", n, last
    }'
}
# COUNT bursts (or more) are in FILE, the last one ended: 100 ms of silence written after it.
bursts_done() {  # FILE COUNT
  bursts "$1" | awk -v k="$2" -v rate="$rate" '/^end/ { exit !(n >= k && $2 - 1 - $3 > rate * 0.1) } { n++ }'
}
# Waits for the sound of the cues of COUNT groups, so that the next key starts a group of its own.
wait_bursts() {  # FILE COUNT
  e2e_wait_until "$E2E_DEADLINE" bursts_done "$1" "$2" ||
    fail "$2 bursts of sound did not come: $(bursts "$1" | tr '\n' ' ')"
}
sounding() { [ -s "$1" ] && [ "$(bursts "$1" | awk '/^end/ { print $3 }')" -ge 0 ]; }
within() {  # name value low high
  awk -v v="$2" -v lo="$3" -v hi="$4" 'BEGIN { exit !(v >= lo && v <= hi) }' ||
    fail "$1 is $2, expected $3 to $4"
}

# The session.
start_chart "$tmp/session.raw"
wait_bursts "$tmp/session.raw" 1  # the title's sounds
xdotool key --window "$window" space
wait_bursts "$tmp/session.raw" 2  # the chart and its fanfare
xdotool key --window "$window" Down
wait_bursts "$tmp/session.raw" 3
xdotool key --window "$window" Home
wait_bursts "$tmp/session.raw" 4
xdotool key --window "$window" Escape
wait_for_end
[ "$code" = 0 ] || fail "the session ended with exit code $code"
[ -s "$tmp/session.raw" ] || xvfb_fail "the disk driver wrote no sound"
bursts "$tmp/session.raw" >"$tmp/session.bursts"
echo "bursts (start ms, length ms, longest silence inside ms):"
cat "$tmp/session.bursts"
# What each group of cues lasts: 350 + 330 ms; 6 x 100 + 1 ms; 2 x 111 + 79.5 ms;
# 350 + 79.5 ms; 330 ms, with the drawing between them.
names=("title" "opening fanfare" "two clicks and the rising sweep" "home and rising sweeps"
  "closing sound")
lows=(675 598 300 428 328)
highs=(720 615 325 455 335)
mapfile -t found < <(grep -v '^end' "$tmp/session.bursts")
if [ "${#found[@]}" -ne 5 ]; then
  fail "${#found[@]} bursts of sound, expected 5"
else
  for i in 0 1 2 3 4; do
    read -r _ length gap <<<"${found[$i]}"
    within "length of the ${names[$i]} (ms)" "$length" "${lows[$i]}" "${highs[$i]}"
    within "longest silence inside the ${names[$i]} (ms)" "$gap" 0 5
  done
fi

# The window closed while the title sounds.
start_chart "$tmp/closed.raw"
e2e_wait_until "$E2E_DEADLINE" sounding "$tmp/closed.raw" || fail "no sound in the title"
# The driver writes its samples as they are played, so the file's length when the close
# goes is where the close falls in the sound (a busy machine delays the look at the end,
# never this).
closed_samples=$(($(stat -c %s "$tmp/closed.raw") / 2))
"$close_window" "$window"
wait_for_end
[ "$code" = 0 ] || fail "closing the window ended with exit code $code"
read -r _ samples last_sounding < <(bursts "$tmp/closed.raw" | grep '^end')
after_ms=$(awk -v c="$closed_samples" -v l="$last_sounding" -v rate="$rate" \
  'BEGIN { printf "%.0f", (l + 1 - c) * 1000 / rate }')
heard_ms=$(bursts "$tmp/closed.raw" | grep -v '^end' | awk '{ t += $2 } END { printf "%.0f", t }')
echo "closed during the title: $heard_ms ms of sound in all, $after_ms ms of it after the close"
[ "$last_sounding" -ge 0 ] || fail "no sound before the close"
within "sound after closing the window (ms)" "$after_ms" -50 100
within "sound of the title closed early (ms)" "$heard_ms" 1 675

# --quiet opens no audio device.
start_chart "$tmp/quiet.raw" --quiet
# Without sound to go by, the keys wait for the screens: the title's black, the chart's blue.
shoot() { import -window "$window" "$1" 2>/dev/null; }
share_over() {  # COLOUR SHARE FILE
  awk -v s="$(convert "$3" -fill white -fuzz 10% -opaque "$1" -fill black +opaque white \
    -format '%[fx:mean]' info:)" -v min="$2" 'BEGIN { exit !(s > min) }'
}
e2e_wait_picture "$E2E_DEADLINE" "$tmp/quiet_title.png" shoot share_over '#000000' 0.9 ||
  fail "--quiet: no title"
xdotool key --window "$window" space
e2e_wait_picture "$E2E_DEADLINE" "$tmp/quiet_chart.png" shoot share_over '#0000AA' 0.15 ||
  fail "--quiet: no chart"
xdotool key --window "$window" Down
xdotool key --window "$window" Escape
wait_for_end
[ "$code" = 0 ] || fail "--quiet ended with exit code $code"
[ -e "$tmp/quiet.raw" ] && fail "--quiet opened an audio device"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "PASS"
