#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs what is missing, builds the programs and their modules (no test, no benchmark)
# and runs the chart program in demo/, a folder holding the default person, as a user
# would after running the editor once. With a desktop display the chart opens in its
# window; without one it is shown in this terminal (as a picture where the terminal shows
# kitty graphics, iTerm2 images or sixel, else as text); without a terminal it is written
# as a picture, demo/chart.png, and the script says where it is.
#
# The build's progress goes to standard error as it happens, so that the chart's own output
# (run.sh --json, --report) stays alone on standard output. The build folder is configured
# once (with Ninja where it is installed); later runs only build what changed, which takes
# a few hundredths of a second when nothing did.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
build="$top/build"
if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
  generator=()
  if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null; then generator=(-G Ninja); fi
  echo "run.sh: configuring the build in $build" >&2
  cmake "${generator[@]}" -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORVANTA_WERROR=ON >&2
  echo "run.sh: building the programs" >&2
fi
cmake --build "$build" -j "$(nproc)" --target orv_programs >&2
demo="$top/demo"
mkdir -p "$demo"
if [ ! -e "$demo/25ORVAN.CFG" ]; then
  # One 36-byte record: length byte 30, "11071951xUnicorns R. Fictional", zeros.
  { printf '\036%s' '11071951xUnicorns R. Fictional'; head -c 5 /dev/zero; } >"$demo/25ORVAN.CFG"
fi
cd "$demo"

if [ $# -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  [ -t 0 ] && [ -t 1 ] && exec "$top/build/bin/orvant25" --terminal
  "$top/build/bin/orvant25" --png "$demo/chart.png"
  echo "No display or terminal here: the chart of today is in $demo/chart.png"
  exit 0
fi
exec "$top/build/bin/orvant25" "$@"
