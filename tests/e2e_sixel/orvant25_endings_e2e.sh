#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# How the chart in xterm's VT340 mode (sixel) under Xvfb ends and stops, run from an
# interactive shell with job control and no display:
#   stop_and_go  orvant25 --terminal: SIGTSTP takes the image away and gives the shell its
#                terminal; after fg the image comes again and keys act; Esc ends.
#   launcher     the same through orvauto, which passes the stop on to the chart.
#   stop_resize  the terminal made smaller while the chart is stopped (no signal tells the
#                chart of it): after fg the picture is fitted anew, whole in the window.
#   sigterm      SIGTERM in the middle of the title: no answer of the terminal reaches the
#                shell's input or its screen, and the image is gone.
#   sighup       the same with SIGHUP.
# Usage: orvant25_endings_e2e.sh CASE ORVANT25 ORVAUTO OUT_DIR
set -u
case_name=$1
program=$2
launcher=$3
out_dir=$4
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_lib/xvfb.sh
source "$here/../e2e_lib/xvfb.sh"
# shellcheck source=../e2e_lib/person_file.sh
source "$here/../e2e_lib/person_file.sh"
# shellcheck source=../e2e_lib/picture_box.sh
source "$here/../e2e_lib/picture_box.sh"
xvfb_require Xvfb xterm xdotool import convert identify pgrep
tmp=$XVFB_TMP
XVFB_LOGS=("$tmp/screen.txt")
fail() { xvfb_fail "$@"; }
xvfb_start 1024x768x24

mkdir "$tmp/run"
e2e_person_file "$tmp/run/25ORVAN.CFG" "$E2E_PERSON"
# The launcher runs the chart from its folder; the link keeps the chart's modules beside it.
ln -s "$program" "$tmp/run/orvant25"

xterm -ti vt340 -xrm 'XTerm*decTerminalID: vt340' -xrm 'XTerm*numColorRegisters: 256' \
  -xrm "XTerm*printFileImmediate: $tmp/dump" -xrm 'XTerm*printModeImmediate: 0' \
  -xrm 'XTerm*VT100.translations: #override Ctrl<Key>F12: print-immediate()' \
  -fa 'DejaVu Sans Mono' -fs 10 -geometry 100x32+0+0 -title orv-endings \
  -e env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER PS1='$ ' HISTFILE= \
  bash --norc --noprofile -i 2>"$tmp/xterm.log" &
xterm_pid=$!
xvfb_track "$xterm_pid"
XVFB_LOGS+=("$tmp/xterm.log")

window=$(xvfb_wait_window '^orv-endings$') || fail "xterm did not start"

shoot() { import -window "$window" "$1" 2>/dev/null; }
# Waits until CHECK holds for a fresh screenshot NAME (kept in OUT_DIR).
wait_shot() {  # NAME CHECK
  e2e_wait_picture "$E2E_DEADLINE" "$out_dir/endings_${case_name}_$1.png" shoot "$2" "$1"
}
# The title on black, its text come (cyan).
title_shown() { [ "$(count_colour "$1" 0 0 0)" -gt 100000 ] && [ "$(count_colour "$1" 0 170 170)" -gt 50 ]; }
image_gone() { [ "$(count_colour "$1" 0 0 0)" -lt 20000 ]; }
chart_shown() { [ "$(count_colour "$1" 0 0 170)" -gt 20000 ]; }
chart_gone() { [ "$(count_colour "$1" 0 0 170)" -lt 100 ]; }
# Pixels near one colour in a screenshot.
count_colour() {
  convert "$out_dir/endings_${case_name}_$1.png" -format %c histogram:info:- |
    awk -v r="$2" -v g="$3" -v b="$4" -F'[(,)]' '
      function near(x, y) { return x - y <= 4 && y - x <= 4 }
      near($2, r) && near($3, g) && near($4, b) { n += $1 } END { print n + 0 }'
}
# The terminal's text, as print-immediate writes it: all its rows, the last one ending it.
dump_done() { compgen -G "$tmp/dump*" >/dev/null && [ "$(cat "$tmp"/dump* | wc -l)" -ge 32 ]; }
# A key the terminal missed (at its start, or on a loaded machine) is pressed again.
dump_asked() {
  rm -f "$tmp"/dump*
  xdotool key ctrl+F12
  e2e_wait_until 3 dump_done 2>/dev/null
}
screen_text() {
  e2e_wait_until "$E2E_DEADLINE" dump_asked
  cat "$tmp"/dump* 2>/dev/null | tee "$tmp/screen.txt"
}
# The terminal's text holds a line matching REGEX.
screen_shows() { screen_text | grep -q -- "$1"; }
wait_screen() { e2e_wait_until "$E2E_DEADLINE" screen_shows "$1"; }
# The shell's prompt, before the first command is typed.
wait_screen '^\$' || fail "no prompt in the terminal"

type_line() {
  xdotool type --delay 20 "$1"
  xdotool key Return
}
wait_exit_code() {
  e2e_wait_file "$tmp/exit_code" || fail "$1: no exit code"
  cat "$tmp/exit_code"
}
# The process NAME started by the terminal's shell (or by PARENT).
pid_of() {
  local parent=${2:-$(pgrep -P "$xterm_pid" -x bash | head -1)}
  pgrep -P "$parent" -x "$1" | head -1
}
# The shell takes a command, and nothing the terminal sent came before it.
expect_shell_clean() {
  type_line 'echo typed-$((6*7))'
  wait_screen '^typed-42$'
  local screen
  screen=$(screen_text)
  grep -q '^typed-42$' <<<"$screen" || fail "$1: the shell did not take the next command"
  grep -q 'command not found' <<<"$screen" && fail "$1: something reached the shell's input"
  grep -q '\[?' <<<"$screen" && fail "$1: a terminal answer reached the screen"
  grep -q '^\$ echo typed' <<<"$screen" || fail "$1: the command line did not start at the prompt"
}

# Starts COMMAND from the shell, waits for the title image and stops NAME: the image goes,
# the shell works; after fg the image is drawn again and Space, then Esc, act.
stop_and_go() {
  local command=$1 name=$2 pid
  rm -f "$tmp/exit_code"
  type_line "cd $tmp/run; $command; echo \$? >$tmp/exit_code"
  wait_shot title title_shown || fail "no title image"
  pid=$(pid_of "$name")
  [ -n "$pid" ] || fail "$name is not running"
  kill -TSTP "$pid"
  [ "$(wait_exit_code stop)" = 148 ] || fail "$name did not stop: $(cat "$tmp/exit_code")"
  wait_shot stopped image_gone || fail "the image stayed while stopped"
  type_line 'echo between-$((6*7))'
  wait_screen '^between-42$' || fail "the shell did not work while $name was stopped"
  rm -f "$tmp/exit_code"
  type_line "fg; echo \$? >$tmp/exit_code"
  wait_shot continued title_shown || fail "no title image after fg"
  xdotool key space
  wait_shot chart chart_shown || fail "no chart after fg and a key"
  xdotool key Escape
  [ "$(wait_exit_code end)" = 0 ] || fail "exit code $(cat "$tmp/exit_code") after fg and Esc"
  wait_shot after chart_gone || fail "the image stayed after the end"
  expect_shell_clean "after fg and Esc"
}

case_stop_and_go() {
  stop_and_go "$(printf %q "$program") --terminal" orvant25
}

case_launcher() {
  stop_and_go "$(printf %q "$launcher") ." orvauto
}

# SIGNAL in the middle of the title, then exit status STATUS.
killed_in_title() {
  local signal=$1 status=$2 pid
  rm -f "$tmp/exit_code"
  type_line "cd $tmp/run; $(printf %q "$program") --terminal; echo \$? >$tmp/exit_code"
  wait_shot title title_shown || fail "no title image"
  pid=$(pid_of orvant25)
  [ -n "$pid" ] || fail "orvant25 is not running"
  # The title sends an image with a query every frame: an answer is always on its way.
  kill "-$signal" "$pid"
  [ "$(wait_exit_code "$signal")" = "$status" ] ||
    fail "exit status $(cat "$tmp/exit_code") after SIG$signal"
  expect_shell_clean "after SIG$signal"
  wait_shot killed image_gone || fail "the image stayed after SIG$signal"
}

# The picture around the chart's blue has the page's shape and lies inside the window.
chart_whole() {
  local box win_w win_h
  read -r win_w win_h <<<"$(identify -format '%w %h' "$out_dir/endings_${case_name}_$1.png")"
  box=$(picture_box "$out_dir/endings_${case_name}_$1.png")
  # Inside the window with a column to spare: a picture cut at its edge reaches it.
  picture_whole "$box" $((win_w - 1)) $((win_h - 1)) && [ "$(cut -d' ' -f3 <<<"$box")" -gt 400 ]
}

case_stop_resize() {
  local pid
  rm -f "$tmp/exit_code"
  type_line "cd $tmp/run; $(printf %q "$program") --terminal; echo \$? >$tmp/exit_code"
  wait_shot title title_shown || fail "no title image"
  xdotool key space
  wait_shot chart chart_shown || fail "no chart"
  pid=$(pid_of orvant25)
  [ -n "$pid" ] || fail "orvant25 is not running"
  kill -TSTP "$pid"
  [ "$(wait_exit_code stop)" = 148 ] || fail "orvant25 did not stop: $(cat "$tmp/exit_code")"
  wait_shot stopped chart_gone || fail "the image stayed while stopped"
  xdotool windowsize --sync "$window" 560 380
  # With no window manager the keys go to the window under the pointer: keep it there.
  xdotool mousemove --window "$window" 20 20
  rm -f "$tmp/exit_code"
  type_line "fg; echo \$? >$tmp/exit_code"
  wait_shot continued chart_whole || fail "the chart after fg is not whole in the smaller window"
  xdotool key Escape
  [ "$(wait_exit_code end)" = 0 ] || fail "exit code $(cat "$tmp/exit_code") after fg and Esc"
}

case_sigterm() { killed_in_title TERM 143; }
case_sighup() { killed_in_title HUP 129; }

"case_$case_name"
echo "PASS: $case_name"
