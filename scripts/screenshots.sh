#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Makes the README's pictures with the built programs: docs/chart.png, the chart of
# 31 December 2026 for the default person as orvant25 --png writes it, docs/plot.png, the
# first page of orvant25 --plot's PDF from that day as pdftoppm shows it, docs/title.png,
# the title as the window shows it under a private Xvfb server, and
# docs/small_font_sheet.png, the glyph sheet of the pixel font of Small 4 and 5, enlarged,
# and the chart of the day in three terminals under Xvfb: docs/terminal_kitty.png (kitty
# graphics), docs/terminal_sixel.png (xterm in its VT340 mode) and docs/terminal_text.png
# (xterm without pictures: the chart as text).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-"$top/build/bin"}
work=$(mktemp -d)
trap 'kill "${xvfb_pid:-}" "${chart_pid:-}" 2>/dev/null; rm -rf "$work"' EXIT
{ printf '\036%s' '11071951xUnicorns R. Fictional'; head -c 5 /dev/zero; } >"$work/25ORVAN.CFG"
(cd "$work" && "$bin/orvant25" --png "$top/docs/chart.png" --date 2026-12-31)
(cd "$work" && "$bin/orvant25" --plot plot.pdf --date 2026-12-31)
pdftoppm -png -r 96 -f 1 -l 1 -singlefile "$work/plot.pdf" "$top/docs/plot"
"$bin/small_font_sheet" "$top/docs/small_font_sheet.png" >/dev/null

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")"
(cd "$work" && SDL_AUDIODRIVER=dummy exec "$bin/orvant25" </dev/null >/dev/null 2>&1) &
chart_pid=$!
window=
for _ in $(seq 100); do
  window=$(xdotool search --name '^Orvanta$' 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.1
done
sleep 3  # the title's waves are under way
read -r x y w h < <(xwininfo -id "$window" |
  awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
       /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')
import -window root -crop "${w}x${h}+${x}+${y}" +repage "$top/docs/title.png"
kill "$chart_pid" 2>/dev/null
chart_pid=

# The chart in a terminal titled orv-shot: a key ends the title (the text chart has none:
# TITLE no), the chart is taken once it stands, then any key ends the program.
terminal_shot() {
  local title=$1 file=$2 shot_window=
  shift 2
  "$@" &
  chart_pid=$!
  for _ in $(seq 150); do
    shot_window=$(xdotool search --name '^orv-shot$' 2>/dev/null | head -1) &&
      [ -n "$shot_window" ] && break
    sleep 0.1
  done
  sleep 4
  # No window manager gives the terminal the focus: the keys go to the window that has it.
  xdotool windowfocus "$shot_window" 2>/dev/null
  if [ "$title" = yes ]; then
    xdotool key space
    sleep 4
  fi
  import -window "$shot_window" "$file"
  xdotool key Escape
  # The terminal closes with the program; its window must be gone before the next one.
  for _ in $(seq 100); do kill -0 "$chart_pid" 2>/dev/null || break; sleep 0.1; done
  kill "$chart_pid" 2>/dev/null || true
  wait "$chart_pid" 2>/dev/null || true
  chart_pid=
}
run_chart="cd $work && env -u DISPLAY SDL_AUDIODRIVER=dummy $bin/orvant25 --date 2026-12-31"
HOME=$work LIBGL_ALWAYS_SOFTWARE=1 terminal_shot yes "$top/docs/terminal_kitty.png" \
  kitty --config NONE -o font_size=10 -o initial_window_width=82c -o initial_window_height=25c \
  -o remember_window_size=no --title orv-shot bash -c "$run_chart"
terminal_shot yes "$top/docs/terminal_sixel.png" \
  xterm -ti vt340 -xrm 'XTerm*decTerminalID: vt340' -xrm 'XTerm*numColorRegisters: 256' \
  -fa 'DejaVu Sans Mono' -fs 10 -geometry 82x27 -title orv-shot -e bash -c "$run_chart"
terminal_shot no "$top/docs/terminal_text.png" \
  xterm -fa 'DejaVu Sans Mono' -fs 10 -geometry 80x25 -title orv-shot -e bash -c "$run_chart"
echo "wrote $top/docs/chart.png, $top/docs/plot.png, $top/docs/title.png, $top/docs/small_font_sheet.png and $top/docs/terminal_*.png"
