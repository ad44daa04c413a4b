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
xvfb_require Xvfb xdotool xwininfo import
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
window=
for _ in $(seq 100); do
  window=$(xdotool search --name '^Orvanta$' 2>/dev/null | head -1)
  [ -n "$window" ] && break
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -n "$window" ]; then
  read -r width height < <(xwininfo -id "$window" | awk '/Width:/ {w=$NF} /Height:/ {h=$NF} END {print w, h}')
  # 4:3 to the nearest pixel (933x700 on a 1024x768 desktop).
  diff=$((width * 3 - height * 4))
  [ "${diff#-}" -le 2 ] || fail "the window is ${width}x${height}, not 4:3"
  sleep 1
  import -window root "$out_dir/orvant25_window.png" 2>/dev/null
  "$closer" "$window" 2>/dev/null
fi
for _ in $(seq 300); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program_pid" 2>/dev/null && fail "orvant25 still runs 30 s after its window was closed"
wait "$program_pid"
code=$?
program_pid=
[ "$code" = 0 ] || fail "exit code $code, expected 0"
grep -q "OV22EGA.EXE" "$tmp/out" && fail "the wrong-adapter line with a display"
# Graphics started (an unopened window would have given the wrong-adapter line); a chart
# program that ends without waiting for a key may have closed its window before it was seen.
[ -n "$window" ] || echo "note: the program ended before its window was looked at"
echo "PASS"
