#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The modules beside the programs are loaded only when needed.
#   outputs              --report, --json (also with --days), --png and --ics map no SDL
#                        (LD_DEBUG=files lists every object loaded, dlopen's too); only
#                        --ics maps the calendar library; --json peaks under 4 MiB.
#   editor_first_screen  orvprep shows its first screen before SDL is loaded (by the first
#                        tone, the start prompt's chirp), having peaked under 4 MiB.
#   missing_modules      copies of the programs without their modules: the chart ends with
#                        the wrong-adapter line and exit code 0, also with a display and
#                        with a module file that does not load; --ics ends with 1.
# Usage: modules_e2e.sh CASE ORVANT25 ORVPREP
set -u
case=$1
orvant25=$2
orvprep=$3
here=$(cd "$(dirname "$0")" && pwd)
limit_kb=4096
# The media module and SDL's library, by their file names.
sdl_files='libSDL2|orvanta-media\.so'

person_file() {  # DIR: one person
  local text="11071951xUnicorns R. Fictional"
  { printf "\\$(printf '%03o' ${#text})%s" "$text"; head -c $((35 - ${#text})) /dev/zero; } \
    >"$1/25ORVAN.CFG"
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

case_outputs() {
  local work
  work=$(mktemp -d "${TMPDIR:-/tmp}/orv-e2e-modules.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  person_file "$work"
  local -a outputs=("--report" "--json" "--json --days 30" "--report --days 30"
    "--png chart.png" "--ics critical.ics" "--ics critical.ics --days 30")
  local args loaded
  for args in "${outputs[@]}"; do
    # shellcheck disable=SC2086
    loaded=$(cd "$work" && LD_DEBUG=files "$orvant25" $args 2>&1 >/dev/null) ||
      fail "orvant25 $args failed: $loaded"
    grep -q "file=" <<<"$loaded" || fail "LD_DEBUG=files listed nothing for $args"
    if grep -qE "$sdl_files" <<<"$loaded"; then
      fail "orvant25 $args loaded SDL: $(grep -E "$sdl_files" <<<"$loaded")"
    fi
    if [[ $args != --ics* ]] && grep -qE "file=[^ ]*/?lib(ical|icu)" <<<"$loaded"; then
      fail "orvant25 $args loaded the calendar library"
    fi
    if [[ $args == --ics* ]] && ! grep -q "file=[^ ]*orvanta-ical.so" <<<"$loaded"; then
      fail "orvant25 $args did not load the calendar module"
    fi
    echo "orvant25 $args: no SDL"
  done
  [[ -s "$work/chart.png" && -s "$work/critical.ics" ]] || fail "an output was not written"
  command -v /usr/bin/time >/dev/null || { echo "SKIP: GNU time is not installed"; exit 77; }
  local peak_kb
  peak_kb=$(cd "$work" && /usr/bin/time -f %M "$orvant25" --json 2>&1 >/dev/null)
  echo "orvant25 --json peak RSS: $peak_kb KiB"
  ((peak_kb < limit_kb)) || fail "orvant25 --json peaked at $peak_kb KiB, over $limit_kb"
}

case_editor_first_screen() {
  # shellcheck source=../e2e_lib/tmux.sh
  source "$here/../e2e_lib/tmux.sh"
  command -v tmux >/dev/null || { echo "SKIP: tmux is not installed"; exit 77; }
  # Without a terminal the screen goes out as plain lines, in order with the dynamic
  # linker's report on the same file: the start prompt comes before SDL is loaded (its
  # chirp, the first tone, loads it), and nothing loaded before names SDL.
  mkdir "$E2E_TMP/plain"
  (cd "$E2E_TMP/plain" && LD_DEBUG=files SDL_AUDIODRIVER=dummy timeout 20 "$orvprep" \
    </dev/null >"$E2E_TMP/plain.out" 2>&1)
  local prompt_line sdl_line
  prompt_line=$(grep -n -m1 "Press <ESC> to abort" "$E2E_TMP/plain.out" | cut -d: -f1)
  sdl_line=$(grep -n -m1 -E "$sdl_files" "$E2E_TMP/plain.out" | cut -d: -f1)
  [[ -n "$prompt_line" ]] || fail "orvprep did not show its start prompt: $(head -c 500 "$E2E_TMP/plain.out")"
  [[ -n "$sdl_line" ]] || fail "the start prompt's chirp did not load the media module"
  ((prompt_line < sdl_line)) || fail "SDL was loaded before the first screen (line $sdl_line)"
  echo "orvprep: the first screen at line $prompt_line, SDL loaded from line $sdl_line on"

  # In a terminal: a copy without the module shows what the first screen costs in memory,
  # and the program itself maps the module once its chirp has sounded.
  mkdir "$E2E_TMP/run" "$E2E_TMP/bare"
  cp "$orvprep" "$E2E_TMP/bare/"
  E2E_ENV="SDL_AUDIODRIVER=dummy"
  tmux_start "$E2E_TMP/run"
  tmux_run "'$E2E_TMP/bare/orvprep'"
  tmux_wait_for "Press <ESC> to abort, or <Enter> to continue.."
  local pid peak_kb
  pid=$(tmux_pid_of orvprep)
  [[ -n "$pid" ]] || e2e_fail "no orvprep process"
  peak_kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
  echo "orvprep peak RSS at its first screen: $peak_kb KiB"
  ((peak_kb < limit_kb)) || e2e_fail "orvprep peaked at $peak_kb KiB, over $limit_kb"
  tmux_keys Escape
  e2e_expect_eq "exit code of the copy without the module" 0 "$(tmux_exit_code 10)"

  tmux_run "'$orvprep'"
  tmux_wait_for "Press <ESC> to abort, or <Enter> to continue.."
  pid=$(tmux_pid_of orvprep)
  local loaded=
  for _ in $(seq 50); do
    grep -q "orvanta-media.so" "/proc/$pid/maps" && { loaded=1; break; }
    sleep 0.1
  done
  [[ -n "$loaded" ]] || e2e_fail "the first tone did not load the media module"
  tmux_keys Escape
  e2e_expect_eq "exit code" 0 "$(tmux_exit_code 10)"
  echo "orvprep: the first tone loaded the media module"
}

case_missing_modules() {
  # shellcheck source=../e2e_lib/xvfb.sh
  source "$here/../e2e_lib/xvfb.sh"
  local work=$XVFB_TMP
  # A display where there is one: the module is what is missing, not the display.
  if command -v Xvfb >/dev/null; then xvfb_start 800x600x24; fi
  mkdir "$work/bare" "$work/broken"
  for dir in bare broken; do
    cp "$orvant25" "$work/$dir/"
    person_file "$work/$dir"
  done
  echo "not a module" >"$work/broken/orvanta-media.so"
  echo "not a module" >"$work/broken/orvanta-ical.so"
  local expected="OV22EGA.EXE requires either a VGA or EGA graphics driver..." out code
  for dir in bare broken; do
    out=$(cd "$work/$dir" && SDL_AUDIODRIVER=dummy timeout 20 ./orvant25 </dev/null 2>&1)
    code=$?
    grep -qF -- "$expected" <<<"$out" || fail "$dir: no wrong-adapter line: $out"
    [[ $code -eq 0 ]] || fail "$dir: exit code $code, expected 0"
    out=$(cd "$work/$dir" && ./orvant25 --ics critical.ics 2>&1)
    code=$?
    [[ $code -eq 1 ]] || fail "$dir: --ics ended with $code, expected 1"
    grep -qF "orvanta-ical.so" <<<"$out" || fail "$dir: --ics did not name the module: $out"
    [[ ! -e "$work/$dir/critical.ics" ]] || fail "$dir: --ics wrote a calendar"
    echo "$dir: the wrong-adapter line, exit 0; --ics exit 1"
  done
}

"case_$case"
