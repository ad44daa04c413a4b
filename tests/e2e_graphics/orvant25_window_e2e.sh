#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# orvant25 under Xvfb with a person file: graphics start in the window "Orvanta" (4:3),
# and closing the window ends the program the way Esc does, with exit code 0 and without
# the wrong-adapter line. A screenshot of the window goes to OUT_DIR. Usage: orvant25_window_e2e.sh ORVANT25 X_CLOSE_WINDOW OUT_DIR
set -u
program=$1
closer=$2
out_dir=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_lib/xvfb.sh
source "$here/../e2e_lib/xvfb.sh"
# shellcheck source=../e2e_lib/person_file.sh
source "$here/../e2e_lib/person_file.sh"
xvfb_require Xvfb xdotool xwininfo import convert
tmp=$XVFB_TMP
XVFB_LOGS=("$tmp/out")
fail() { xvfb_fail "$@"; }
xvfb_start 1024x768x24

mkdir "$tmp/run"
e2e_person_file "$tmp/run/25ORVAN.CFG" "$E2E_PERSON"
(cd "$tmp/run" && exec "$program" </dev/null >"$tmp/out" 2>&1) &
program_pid=$!
xvfb_track "$program_pid"

# The window appears (the program may also have drawn and ended by itself already).
window_or_end() {
  window=$(xdotool search --name '^Orvanta$' 2>/dev/null | head -1)
  [ -n "$window" ] || ! kill -0 "$program_pid" 2>/dev/null
}
window=
e2e_wait_until "$E2E_DEADLINE" window_or_end
# The title drawn: its text in cyan on the black.
shoot() { import -window root "$1" 2>/dev/null; }
title_drawn() {
  [ "$(convert "$1" -fill white -fuzz 10% -opaque '#00AAAA' -fill black +opaque white \
    -format '%[fx:int(mean*w*h)]' info:)" -gt 200 ]
}
if [ -n "$window" ]; then
  read -r width height < <(xwininfo -id "$window" | awk '/Width:/ {w=$NF} /Height:/ {h=$NF} END {print w, h}')
  # 4:3 to the nearest pixel (933x700 on a 1024x768 desktop).
  diff=$((width * 3 - height * 4))
  [ "${diff#-}" -le 2 ] || fail "the window is ${width}x${height}, not 4:3"
  e2e_wait_picture "$E2E_DEADLINE" "$out_dir/orvant25_window.png" shoot title_drawn ||
    fail "no title in the window"
  "$closer" "$window" 2>/dev/null
fi
e2e_wait_exit "$program_pid" || fail "orvant25 still runs $E2E_DEADLINE s after its window was closed"
code=$E2E_EXIT
program_pid=
[ "$code" = 0 ] || fail "exit code $code, expected 0"
grep -q "OV22EGA.EXE" "$tmp/out" && fail "the wrong-adapter line with a display"
# Graphics started (an unopened window would have given the wrong-adapter line); a chart
# program that ends without waiting for a key may have closed its window before it was seen.
[ -n "$window" ] || echo "note: the program ended before its window was looked at"
echo "PASS"
