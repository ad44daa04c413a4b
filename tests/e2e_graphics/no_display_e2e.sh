#!/usr/bin/env bash
# Without any display, autodetection finds no adapter: the program writes the
# wrong-adapter line and ends with exit code 0. Usage: no_display_e2e.sh PROGRAM [DIR]
# (DIR: the folder to run it in, for a program that needs its files there).
set -u
program=$1
dir=${2:-.}
out=$(cd "$dir" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER= "$program" </dev/null 2>&1)
code=$?
expected="OV22EGA.EXE requires either a VGA or EGA graphics driver..."
if ! grep -qF -- "$expected" <<<"$out"; then
  echo "FAIL: the output lacks '$expected':"
  echo "$out"
  exit 1
fi
[ "$code" = 0 ] || { echo "FAIL: exit code $code, expected 0"; exit 1; }
echo "PASS"
