#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The modules beside the programs are loaded only when needed.
#   outputs              --report, --json (also with --days), --png and --ics map no SDL
#                        (LD_DEBUG=files lists every object loaded, dlopen's too); only
#                        --ics maps the calendar library; --json peaks under 4 MiB.
#   editor_first_screen  orvprep shows its first screen before SDL is loaded (by the first
#                        tone, the start prompt's chirp), having peaked under 4 MiB.
#   text_first_screens   the launcher shows its banner before SDL is loaded (by its ready
#                        tone) and the viewer never loads it; both peak under 4 MiB.
#   window_loads_module  with a display the chart opens its window through the media
#                        module: the module and SDL are mapped while the window shows.
#   quiet                orvprep and orvauto with --quiet, over runs that sound without it:
#                        no SDL is loaded and no audio device is opened (the disk driver's
#                        file is never made); they show the same screens and exit 0.
#   missing_modules      copies of the programs without their modules: the chart ends with
#                        the wrong-adapter line and exit code 1, also with a display and
#                        with a module file that does not load, a module whose entry gives
#                        nothing or one of another version; --ics ends with 1 and says why;
#                        the launcher shows its missing-folder screen in silence, exit 0.
# Usage: modules_e2e.sh CASE ORVANT25 ORVPREP ORVREAD ORVAUTO NULL_MODULE OTHER_VERSION_MODULE
set -u
case=$1
orvant25=$2
orvprep=$3
orvread=$4
orvauto=$5
null_module=${6:-}
other_version_module=${7:-}
here=$(cd "$(dirname "$0")" && pwd)
limit_kb=4096
# The media module and SDL's library, by their file names.
sdl_files='libSDL2|orvanta-media\.so'

# shellcheck source=../e2e_lib/person_file.sh
source "$here/../e2e_lib/person_file.sh"
person_file() { e2e_person_file "$1/25ORVAN.CFG" "$E2E_PERSON"; }  # DIR: one person

# The running program NAME, at its first screen, has peaked under the memory limit.
first_screen_within_limit() {  # NAME
  local peak_kb
  peak_kb=$(tmux_peak_kb "$1")
  echo "$1 peak RSS at its first screen: $peak_kb KiB"
  ((peak_kb < limit_kb)) || e2e_fail "$1 peaked at $peak_kb KiB, over $limit_kb"
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

case_outputs() {
  local work
  work=$(mktemp -d "${TMPDIR:-/tmp}/orv-e2e-modules.XXXXXX")
  # shellcheck disable=SC2064
  trap "rm -rf '$work'" EXIT
  person_file "$work"
  local -a outputs=("--report" "--json" "--json --days 30" "--report --days 30"
    "--png chart.png" "--ics critical.ics" "--ics critical.ics --days 30" "--plot plot.pdf"
    "--status" "--status=waybar" "--compat --json")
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
    if grep -qE "file=[^ ]*(orvanta-pictures.so|libchafa|libglib)" <<<"$loaded"; then
      fail "orvant25 $args loaded the picture module or libchafa"
    fi
    if grep -qE "file=[^ ]*(orvanta-notify.so|libnotify|libgio)" <<<"$loaded"; then
      fail "orvant25 $args loaded the notification module"
    fi
    if [[ $args == --ics* ]] && ! grep -q "file=[^ ]*orvanta-ical.so" <<<"$loaded"; then
      fail "orvant25 $args did not load the calendar module"
    fi
    if [[ $args != --plot* ]] && grep -qE "file=[^ ]*/?lib(cairo|fontconfig|freetype|pixman)" <<<"$loaded"; then
      fail "orvant25 $args loaded the drawing library of the plot"
    fi
    if [[ $args == --plot* ]] && ! grep -q "file=[^ ]*orvanta-plot.so" <<<"$loaded"; then
      fail "orvant25 $args did not load the plot module"
    fi
    echo "orvant25 $args: no SDL"
  done
  [[ -s "$work/chart.png" && -s "$work/critical.ics" && -s "$work/plot.pdf" ]] ||
    fail "an output was not written"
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
  first_screen_within_limit orvprep
  tmux_keys Escape
  e2e_expect_eq "exit code of the copy without the module" 0 "$(tmux_exit_code)"

  tmux_run "'$orvprep'"
  tmux_wait_for "Press <ESC> to abort, or <Enter> to continue.."
  local pid
  pid=$(tmux_pid_of orvprep)
  e2e_wait_match "/proc/$pid/maps" "orvanta-media\.so" || e2e_fail "the first tone did not load the media module"
  tmux_keys Escape
  e2e_expect_eq "exit code" 0 "$(tmux_exit_code)"
  echo "orvprep: the first tone loaded the media module"
}

# A package folder for the launcher: a small ORVANT25.EXE that ends at once with 0.
launcher_package() {  # DIR
  mkdir -p "$1"
  printf '#!/bin/sh\nexit 0\n' >"$1/ORVANT25.EXE"
  chmod +x "$1/ORVANT25.EXE"
}

case_text_first_screens() {
  # shellcheck source=../e2e_lib/tmux.sh
  source "$here/../e2e_lib/tmux.sh"
  command -v tmux >/dev/null || { echo "SKIP: tmux is not installed"; exit 77; }
  command -v /usr/bin/time >/dev/null || { echo "SKIP: GNU time is not installed"; exit 77; }
  launcher_package "$E2E_TMP/pkg"
  # Plain lines in order with the dynamic linker's report: the banner comes before SDL is
  # loaded, and the ready tone after it loads it.
  (cd "$E2E_TMP" && LD_DEBUG=files SDL_AUDIODRIVER=dummy timeout 20 "$orvauto" "$E2E_TMP/pkg" \
    </dev/null >"$E2E_TMP/auto.out" 2>&1) || fail "orvauto failed: $(head -c 500 "$E2E_TMP/auto.out")"
  local banner_line sdl_line
  banner_line=$(grep -n -m1 "Orvastart" "$E2E_TMP/auto.out" | cut -d: -f1)
  sdl_line=$(grep -n -m1 -E "$sdl_files" "$E2E_TMP/auto.out" | cut -d: -f1)
  [[ -n "$banner_line" ]] || fail "orvauto did not show its banner: $(head -c 500 "$E2E_TMP/auto.out")"
  [[ -n "$sdl_line" ]] || fail "the launcher's ready tone did not load the media module"
  ((banner_line < sdl_line)) || fail "orvauto loaded SDL before its banner (line $sdl_line)"
  echo "orvauto: the banner at line $banner_line, SDL loaded from line $sdl_line on"

  # The viewer makes no sound: it never loads the module, to its end.
  local docs
  docs=$(dirname "$orvread")
  (cd "$docs" && LD_DEBUG=files timeout 20 "$orvread" </dev/null >"$E2E_TMP/read.out" 2>&1)
  grep -q "View README.TXT" "$E2E_TMP/read.out" ||
    fail "orvread did not show its menu: $(head -c 500 "$E2E_TMP/read.out")"
  if grep -qE "$sdl_files" "$E2E_TMP/read.out"; then fail "orvread loaded SDL"; fi
  echo "orvread: no SDL"

  # In a terminal: the viewer at its first screen, and a copy of the launcher without the
  # module over its whole run (its tones keep their time in silence).
  mkdir "$E2E_TMP/bare"
  cp "$orvauto" "$E2E_TMP/bare/"
  # shellcheck disable=SC2034  # read by tmux_start
  E2E_ENV="SDL_AUDIODRIVER=dummy"
  tmux_start "$docs"
  tmux_run "'$orvread'"
  tmux_wait_for "View README.TXT"
  first_screen_within_limit orvread
  tmux_keys Escape
  e2e_expect_eq "orvread's exit code" 0 "$(tmux_exit_code)"

  tmux_run "/usr/bin/time -o '$E2E_TMP/auto.kb' -f %M '$E2E_TMP/bare/orvauto' '$E2E_TMP/pkg'"
  tmux_wait_for "regularly scheduled program"
  e2e_expect_eq "orvauto's exit code" 0 "$(tmux_exit_code)"
  peak_kb=$(tail -1 "$E2E_TMP/auto.kb")
  echo "orvauto (no module) peak RSS over its run: $peak_kb KiB"
  ((peak_kb < limit_kb)) || e2e_fail "orvauto peaked at $peak_kb KiB, over $limit_kb"
}

case_quiet() {
  local E2E_TMP
  E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/orv-e2e-modules.XXXXXX")
  # shellcheck disable=SC2064
  trap "rm -rf '$E2E_TMP'" EXIT
  launcher_package "$E2E_TMP/pkg"
  mkdir "$E2E_TMP/prep"
  local name out
  for name in orvprep orvauto; do
    local program=$orvprep args=(--quiet) shows="Press <ESC> to abort"
    if [[ $name == orvauto ]]; then
      program=$orvauto args=("$E2E_TMP/pkg" --quiet) shows="Orvastart"
    fi
    out=$E2E_TMP/$name.out
    (cd "$E2E_TMP/prep" && LD_DEBUG=files SDL_AUDIODRIVER=disk \
      SDL_DISKAUDIOFILE="$E2E_TMP/$name.raw" timeout 20 "$program" "${args[@]}" \
      </dev/null >"$out" 2>&1)
    grep -q "$shows" "$out" || fail "$name --quiet did not show '$shows': $(head -c 500 "$out")"
    if grep -qE "$sdl_files" "$out"; then fail "$name --quiet loaded SDL"; fi
    [[ -e "$E2E_TMP/$name.raw" ]] && fail "$name --quiet opened an audio device"
    echo "$name --quiet: its screen, no SDL, no audio device"
  done
}

case_window_loads_module() {
  # shellcheck source=../e2e_lib/xvfb.sh
  source "$here/../e2e_lib/xvfb.sh"
  xvfb_require Xvfb xdotool
  xvfb_start 800x600x24
  local work=$XVFB_TMP
  person_file "$work"
  (cd "$work" && SDL_AUDIODRIVER=dummy exec "$orvant25" </dev/null >"$work/out" 2>&1) &
  local pid=$!
  xvfb_track "$pid"
  # shellcheck disable=SC2034  # read by xvfb_fail
  XVFB_LOGS=("$work/out")
  local window
  window=$(xvfb_wait_window '^Orvanta$') || xvfb_fail "no chart window"
  grep -q "orvanta-media.so" "/proc/$pid/maps" || xvfb_fail "the window without the media module"
  grep -q "libSDL2" "/proc/$pid/maps" || xvfb_fail "the window without SDL mapped"
  echo "orvant25: the window through orvanta-media.so, with SDL"
  kill "$pid"
}

case_missing_modules() {
  # shellcheck source=../e2e_lib/xvfb.sh
  source "$here/../e2e_lib/xvfb.sh"
  local work=$XVFB_TMP
  # A display where there is one: the module is what is missing, not the display.
  if command -v Xvfb >/dev/null; then xvfb_start 800x600x24; fi
  local -a dirs=(bare broken)
  mkdir "$work/bare" "$work/broken"
  echo "not a module" >"$work/broken/orvanta-media.so"
  echo "not a module" >"$work/broken/orvanta-ical.so"
  echo "not a module" >"$work/broken/orvanta-plot.so"
  echo "not a module" >"$work/broken/orvanta-notify.so"
  # What --ics (and --plot) must say in each folder, besides the module's name.
  declare -A says=([bare]="No such file" [broken]="orvanta-ical.so" [null_entry]="gave nothing"
    [other_version]="not this version's module")
  local dir module
  for dir in null_entry other_version; do
    module=$null_module
    [[ $dir == other_version ]] && module=$other_version_module
    [[ -f "$module" ]] || continue
    mkdir "$work/$dir"
    cp "$module" "$work/$dir/orvanta-media.so"
    cp "$module" "$work/$dir/orvanta-ical.so"
    cp "$module" "$work/$dir/orvanta-plot.so"
    cp "$module" "$work/$dir/orvanta-notify.so"
    dirs+=("$dir")
  done
  for dir in "${dirs[@]}"; do
    cp "$orvant25" "$work/$dir/"
    person_file "$work/$dir"
  done
  local expected="OV22EGA.EXE requires either a VGA or EGA graphics driver..." out code
  for dir in "${dirs[@]}"; do
    out=$(cd "$work/$dir" && SDL_AUDIODRIVER=dummy timeout 20 ./orvant25 </dev/null 2>&1)
    code=$?
    grep -qF -- "$expected" <<<"$out" || fail "$dir: no wrong-adapter line: $out"
    [[ $code -eq 1 ]] || fail "$dir: exit code $code, expected 1 (no chart was shown)"
    out=$(cd "$work/$dir" && ./orvant25 --ics critical.ics 2>&1)
    code=$?
    [[ $code -eq 1 ]] || fail "$dir: --ics ended with $code, expected 1: $out"
    [[ $out == "orvant25: cannot use the calendar module: "*/orvanta-ical.so* ]] ||
      fail "$dir: --ics did not name the module: $out"
    grep -qF "${says[$dir]}" <<<"$out" || fail "$dir: --ics did not say '${says[$dir]}': $out"
    [[ ! -e "$work/$dir/critical.ics" ]] || fail "$dir: --ics wrote a calendar"
    out=$(cd "$work/$dir" && ./orvant25 --plot plot.pdf 2>&1)
    code=$?
    [[ $code -eq 1 ]] || fail "$dir: --plot ended with $code, expected 1: $out"
    [[ $out == "orvant25: cannot use the plot module: "*/orvanta-plot.so* ]] ||
      fail "$dir: --plot did not name the module: $out"
    grep -qF "${says[$dir]/orvanta-ical.so/orvanta-plot.so}" <<<"$out" ||
      fail "$dir: --plot did not say '${says[$dir]}': $out"
    [[ ! -e "$work/$dir/plot.pdf" ]] || fail "$dir: --plot wrote a plot"
    # The person's Physical is at 0 on 2027-03-01: a notice to send, and no module for it.
    out=$(cd "$work/$dir" && XDG_STATE_HOME="$work/$dir/state" ./orvant25 --notify --date 2027-03-01 2>&1)
    code=$?
    [[ $code -eq 1 ]] || fail "$dir: --notify ended with $code, expected 1: $out"
    [[ $out == "orvant25: cannot use the notification module: "*/orvanta-notify.so* ]] ||
      fail "$dir: --notify did not name the module: $out"
    grep -qF "${says[$dir]/orvanta-ical.so/orvanta-notify.so}" <<<"$out" ||
      fail "$dir: --notify did not say '${says[$dir]}': $out"
    [[ ! -e "$work/$dir/state" ]] || fail "$dir: --notify recorded a notice"
    echo "$dir: the wrong-adapter line, exit 1; --ics, --plot and --notify exit 1: $out"
  done
  # The launcher's alarm without the module: its screen, in silence, and exit code 0.
  cp "$orvauto" "$work/bare/"
  out=$(cd "$work/bare" && timeout 20 ./orvauto "$work/nowhere" </dev/null 2>&1)
  code=$?
  [[ $code -eq 0 ]] || fail "orvauto without the module ended with $code: $out"
  grep -qF "Unable to find directory!" <<<"$out" || fail "orvauto: no missing-folder screen: $out"
  echo "orvauto without the module: the missing-folder screen, exit 0"
}

"case_$case"
