#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Without any display, autodetection finds no adapter: the program writes the
# wrong-adapter line and ends with exit code 1: no chart was shown.
# Usage: no_display_e2e.sh PROGRAM [--person-file]
# (--person-file: run it in a fresh folder holding a person file with one person, as the
# chart program needs before it starts graphics).
set -u
program=$1
dir=$(mktemp -d "${TMPDIR:-/tmp}/orv-e2e-nodisplay.XXXXXX")
trap 'rm -rf "$dir"' EXIT
if [ "${2:-}" = --person-file ]; then
  # shellcheck source=../e2e_lib/person_file.sh
  source "$(dirname "$0")/../e2e_lib/person_file.sh"
  e2e_person_file "$dir/25ORVAN.CFG" "$E2E_PERSON"
fi
out=$(cd "$dir" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$program" </dev/null 2>&1)
code=$?
expected="OV22EGA.EXE requires either a VGA or EGA graphics driver..."
if ! grep -qF -- "$expected" <<<"$out"; then
  echo "FAIL: the output lacks '$expected':"
  echo "$out"
  exit 1
fi
[ "$code" = 1 ] || { echo "FAIL: exit code $code, expected 1"; exit 1; }
echo "PASS"
