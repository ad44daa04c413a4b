#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Makes the README's pictures with the built programs: docs/chart.png, the chart of
# 31 December 2026 for the default person as orvant25 --png writes it, docs/plot.png, the
# first page of orvant25 --plot's PDF from that day as pdftoppm shows it, docs/title.png,
# the title as the window shows it under a private Xvfb server, and
# docs/small_font_sheet.png, the glyph sheet of the pixel font of Small 4 and 5, enlarged.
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

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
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
echo "wrote $top/docs/chart.png, $top/docs/plot.png, $top/docs/title.png and $top/docs/small_font_sheet.png"
