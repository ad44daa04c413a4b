# SPDX-License-Identifier: GPL-2.0-or-later
# shellcheck shell=bash
# End-to-end tests of text programs in a real terminal: a private tmux server with one
# 80x25 pane running a plain bash with the prompt "$ ". Source this file, then:
#
#   tmux_start DIR [COLUMNS ROWS]   starts the server (own -L socket) with the shell in DIR,
#                                   TERM=$E2E_TERM (default xterm-256color), a clean
#                                   environment (HOME=$E2E_TMP, PATH, LANG=C.UTF-8, plus the
#                                   NAME=VALUE words in $E2E_ENV); the server is killed when
#                                   the script exits (an EXIT trap: a script that sets its own
#                                   calls _e2e_cleanup from it). Waits for the prompt.
#   tmux_run [--no-clear] CMD       types CMD and Enter; by default the screen is cleared
#                                   first, so the program starts on row 1. The exit code
#                                   goes to a file (see tmux_exit_code), not on screen.
#   tmux_keys KEY...                sends tmux key names (Enter, Escape, F1, Up, C-c, ...).
#   tmux_type TEXT                  sends TEXT literally.
#   tmux_wait_for TEXT [SECONDS]    waits until TEXT is on the pane (default 30 s); fails
#                                   the test when it does not appear.
#   tmux_exit_code [SECONDS]        waits for the last tmux_run command to end, prints its
#                                   exit code; fails the test on a timeout.
#   tmux_screen                     prints the pane as plain text, one line per row.
#   tmux_screen_colour              prints the pane with its SGR colour sequences (-e).
#   tmux_row N                      prints row N (1-25) of the pane, plain, right-trimmed.
#   tmux_row_colour N               prints row N with its SGR sequences, trailing blanks kept.
#   tmux_find_row TEXT              prints the number of the first row that holds TEXT.
#   tmux_find_line TEXT             prints the number of the first row that is TEXT (trimmed).
#   tmux_cursor                     prints "VISIBLE COLUMN ROW" (1-based) of the pane cursor.
#   tmux_check_restored             checks the terminal after a program: cursor shown, keypad
#                                   and wrap modes back, tty modes as at the start, the
#                                   prompt alone at column 1 of its row, and the next
#                                   command's output on the row below it.
#   tmux_pid_of NAME                prints the process id of NAME running in the pane.
#   tmux_stop_and_go NAME [HOW]     stops NAME with SIGTSTP (HOW "key": by Ctrl-Z;
#                                   "uncaught": by SIGSTOP, the modes unchecked), checks
#                                   that the shell has the
#                                   terminal back (tty modes restored, a command runs), then
#                                   brings it back with fg (whose exit code tmux_exit_code
#                                   then gives).
#   tmux_wait_gone TEXT [SECONDS]   waits until TEXT has left the pane (a screen drawn over it).
#   tmux_wait_row N TEXT [SECONDS]  waits until row N is TEXT (trimmed).
#   tmux_wait_key_read NAME         waits until the running program NAME waits for a key
#                                   (blocked reading its terminal, nothing typed left
#                                   unread): what it was given is taken.
#   tmux_wait_clock NAME            waits until NAME sleeps on its clock (a sound, a delay),
#                                   out of its key read, nothing typed left unread.
#   e2e_fail MESSAGE                prints MESSAGE and the pane, exits 1.
#   e2e_expect_eq WHAT EXPECTED ACTUAL    fails unless equal.
#   e2e_expect_contains WHAT NEEDLE HAYSTACK
#
# Needs tmux 3.x. Everything runs under E2E_TMP, a fresh temporary directory. The waits of
# wait.sh come with it; SECONDS default to its $E2E_DEADLINE (30).

# shellcheck source=wait.sh
source "$(dirname "${BASH_SOURCE[0]}")/wait.sh"

E2E_TERM=${E2E_TERM:-xterm-256color}
E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/orv-e2e.XXXXXX")
E2E_SOCKET="orv-e2e-$$-$RANDOM"
E2E_ROWS=25

_e2e_cleanup() {
  tmux -L "$E2E_SOCKET" kill-server 2>/dev/null
  rm -rf "$E2E_TMP"
}
trap _e2e_cleanup EXIT

_tmux() {
  LC_ALL=C.UTF-8 tmux -L "$E2E_SOCKET" "$@"
}

e2e_fail() {
  echo "FAIL: $*" >&2
  if _tmux has-session -t e2e 2>/dev/null; then
    echo "---- pane ----" >&2
    _tmux capture-pane -p -t e2e >&2
    echo "--------------" >&2
  fi
  exit 1
}

e2e_expect_eq() {
  [[ "$2" == "$3" ]] || e2e_fail "$1: expected [$2], got [$3]"
}

e2e_expect_contains() {
  [[ "$3" == *"$2"* ]] || e2e_fail "$1: [$2] not found in [$3]"
}

tmux_start() {
  local dir=$1 columns=${2:-80} rows=${3:-25}
  E2E_ROWS=$rows
  cat >"$E2E_TMP/tmux.conf" <<'EOF'
set -g status off
set -g history-limit 1000
set -g escape-time 10
set -g default-terminal tmux-256color
EOF
  # A server killed just before may still be going (a client that reaches it then sees it
  # exit): tried again until a server of this script's own takes the session.
  e2e_wait_until "$E2E_DEADLINE" _tmux -f "$E2E_TMP/tmux.conf" new-session -d -s e2e -x "$columns" -y "$rows" -c "$dir" \
    "env -i HOME=\"$E2E_TMP\" HISTFILE= PATH=\"$PATH\" LANG=C.UTF-8 TERM=$E2E_TERM ${E2E_ENV:-} PS1='\$ ' bash --norc --noprofile" ||
    e2e_fail "tmux did not start"
  # Keep the pane at the asked size whatever client attaches (none does).
  _tmux set-option -t e2e window-size manual >/dev/null
  tmux_wait_for '$'
  # r: the restore check's command, short so that its line does not wrap.
  _tmux send-keys -t e2e -l "r() { stty -g | cmp -s - \"$E2E_TMP/stty.start\" && echo TTY_\$1RESTORED || echo TTY_\$1CHANGED; }; stty -g >\"$E2E_TMP/stty.start\"; clear"
  _tmux send-keys -t e2e Enter
  e2e_wait_until "$E2E_DEADLINE" _tmux_shell_up || e2e_fail "the shell did not come up"
}
_tmux_shell_up() { [[ -s "$E2E_TMP/stty.start" && "$(tmux_row 1)" == '$' ]]; }

tmux_keys() {
  _tmux send-keys -t e2e "$@"
}

tmux_type() {
  _tmux send-keys -t e2e -l "$1"
}

tmux_run() {
  local clear=1
  if [[ "$1" == --no-clear ]]; then
    clear=0
    shift
  fi
  rm -f "$E2E_TMP/exit_code"
  local line="$1; echo \$? >\"$E2E_TMP/exit_code\""
  ((clear)) && line="clear; $line"
  tmux_type "$line"
  tmux_keys Enter
}

tmux_screen() {
  _tmux capture-pane -p -t e2e
}

tmux_screen_colour() {
  _tmux capture-pane -p -e -t e2e
}

tmux_row() {
  _tmux capture-pane -p -t e2e -S $(($1 - 1)) -E $(($1 - 1)) | sed 's/ *$//'
}

tmux_row_colour() {
  _tmux capture-pane -p -e -N -t e2e -S $(($1 - 1)) -E $(($1 - 1))
}

tmux_find_row() {
  local n
  n=$(tmux_screen | grep -n -F -m1 -- "$1" | cut -d: -f1)
  [[ -n "$n" ]] || return 1
  echo "$n"
}

tmux_find_line() {
  local n
  n=$(tmux_screen | sed 's/ *$//' | grep -n -x -F -m1 -- "$1" | cut -d: -f1)
  [[ -n "$n" ]] || return 1
  echo "$n"
}

_tmux_shows() { tmux_screen | grep -q -F -- "$1"; }
tmux_wait_for() {
  local text=$1 seconds=${2:-$E2E_DEADLINE}
  e2e_wait_until "$seconds" _tmux_shows "$text" || e2e_fail "timed out waiting for [$text]"
}

tmux_exit_code() {
  local seconds=${1:-$E2E_DEADLINE}
  e2e_wait_file "$E2E_TMP/exit_code" "$seconds" || e2e_fail "the program did not end within $seconds s"
  cat "$E2E_TMP/exit_code"
}

_tmux_row_is() { [[ "$(tmux_row "$1")" == "$2" ]]; }
tmux_wait_row() {
  e2e_wait_until "${3:-$E2E_DEADLINE}" _tmux_row_is "$1" "$2" ||
    e2e_fail "row $1 is [$(tmux_row "$1")], not [$2]"
}

tmux_cursor() {
  local flag x y
  read -r flag x y < <(_tmux display -p -t e2e '#{cursor_flag} #{cursor_x} #{cursor_y}')
  echo "$flag $((x + 1)) $((y + 1))"
}

tmux_pid_of() {
  local shell_pid
  shell_pid=$(_tmux display -p -t e2e '#{pane_pid}')
  pgrep -P "$shell_pid" -x "$1" | head -1
}

# Sends SIGNAL to the running program NAME, then expects exit status CODE (within SECONDS,
# 30 unless told) and the terminal restored with the prompt at column 1.
tmux_signal_case() {
  local signal=$1 code=$2 name=$3 seconds=${4:-$E2E_DEADLINE} pid
  pid=$(tmux_pid_of "$name") || true
  [[ -n "$pid" ]] || e2e_fail "$name not found"
  kill "-$signal" "$pid"
  e2e_expect_eq "exit status after SIG$signal" "$code" "$(tmux_exit_code "$seconds")"
  tmux_check_restored
}

tmux_stop_and_go() {
  local name=$1 how=${2:-signal} pid
  pid=$(tmux_pid_of "$name") || true
  [[ -n "$pid" ]] || e2e_fail "$name not found"
  if [[ "$how" == key ]]; then
    tmux_keys C-z
  elif [[ "$how" == uncaught ]]; then
    kill -STOP "$pid"
  else
    kill -TSTP "$pid"
  fi
  tmux_exit_code >/dev/null
  [[ "$(cat "$E2E_TMP/exit_code")" == 14[78] ]] || e2e_fail "$name did not stop: $(cat "$E2E_TMP/exit_code")"
  tmux_wait_for "Stopped" >&2
  # The shell reads its line as usual: in its own modes, echoed, ended by Enter.
  tmux_type "r STOP_; echo between-\$((6 * 7))"
  tmux_keys Enter
  tmux_wait_for "between-42" >&2
  if [[ "$how" != uncaught ]]; then
    tmux_find_line "TTY_STOP_RESTORED" >/dev/null || e2e_fail "the tty modes were not restored at the stop"
  fi
  rm -f "$E2E_TMP/exit_code"
  tmux_type "fg; echo \$? >\"$E2E_TMP/exit_code\""
  tmux_keys Enter
  e2e_wait_until "$E2E_DEADLINE" _tmux_not_stopped "$pid" || e2e_fail "$name was not brought back"
}
_tmux_not_stopped() { [[ "$(ps -o stat= -p "$1" 2>/dev/null)" != T* ]]; }

# Waits until TEXT is no longer on the pane (default 30 s), as when a program's screen has
# been drawn again over it; fails the test otherwise.
_tmux_shows_not() { ! _tmux_shows "$1"; }
tmux_wait_gone() {
  local text=$1 seconds=${2:-$E2E_DEADLINE}
  e2e_wait_until "$seconds" _tmux_shows_not "$text" || e2e_fail "[$text] stayed on the pane"
}

# What the kernel says NAME's main thread waits in: a poll or read of the terminal when it
# waits for a key, a nanosleep when it sleeps on its clock.
_tmux_waits_in() {
  local pid
  pid=$(tmux_pid_of "$1") && [[ -n "$pid" ]] && grep -q -E "$2" "/proc/$pid/wchan" 2>/dev/null
}
# Bytes typed into the pane that no program has read yet.
_tmux_unread() {
  python3 -c 'import array, fcntl, os, sys, termios
fd = os.open(sys.argv[1], os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
n = array.array("i", [0])
fcntl.ioctl(fd, termios.FIONREAD, n)
print(n[0])' "$(_tmux display -p -t e2e '#{pane_tty}')"
}
_tmux_reads_keys() { [[ "$(_tmux_unread)" == 0 ]] && _tmux_waits_in "$1" 'poll|select|n_tty_read|wait_woken'; }
tmux_wait_key_read() {
  # A round trip through the server: the keys sent before are written to the pane.
  _tmux display -p -t e2e '' >/dev/null
  e2e_wait_until "$E2E_DEADLINE" _tmux_reads_keys "$1" || e2e_fail "$1 does not wait for a key"
}
_tmux_sleeps() { [[ "$(_tmux_unread)" == 0 ]] && _tmux_waits_in "$1" 'nanosleep'; }
tmux_wait_clock() {
  _tmux display -p -t e2e '' >/dev/null
  e2e_wait_until "$E2E_DEADLINE" _tmux_sleeps "$1" || e2e_fail "$1 does not sleep"
}

# Prints the peak resident memory so far, in KiB, of the running program NAME.
tmux_peak_kb() {
  local pid
  pid=$(tmux_pid_of "$1") || true
  [[ -n "$pid" ]] || e2e_fail "no $1 process"
  awk '/^VmHWM:/ {print $2}' "/proc/$pid/status"
}

# The restore check's answer and the prompt after it; its row goes to out_row.
_tmux_answered() {
  tmux_find_line "TTY_CHANGED" >/dev/null && e2e_fail "the tty modes were not restored"
  out_row=$(tmux_find_line "TTY_RESTORED") && [[ "$(tmux_row $((out_row + 1)))" == '$' ]] && return 0
  out_row=""
  return 1
}

tmux_check_restored() {
  local flag column row modes
  read -r flag column row < <(tmux_cursor)
  e2e_expect_eq "cursor visible after the program" 1 "$flag"
  modes=$(_tmux display -p -t e2e '#{keypad_flag}#{keypad_cursor_flag}#{wrap_flag}')
  e2e_expect_eq "keypad modes off, wrap on (keypad, cursor keys, wrap)" 001 "$modes"
  # The shell's prompt comes at column 1, alone on its row (below what the program left);
  # the next command's output comes on the row below it (the last row, when the pane
  # scrolled).
  local LC_ALL=C.UTF-8
  e2e_expect_eq "the prompt alone at column 1 (row $row)" '$' "$(tmux_row "$row")"
  e2e_expect_eq "cursor after the prompt" 3 "$column"
  tmux_type "r"
  tmux_keys Enter
  # Wait for the output and the prompt after it, which may scroll the pane once more.
  local out_row=""
  e2e_wait_until "$E2E_DEADLINE" _tmux_answered || e2e_fail "the shell did not answer after the program"
  local expected_row=$((row + 1))
  ((expected_row > E2E_ROWS - 1)) && expected_row=$((E2E_ROWS - 1))
  e2e_expect_eq "row of the next command's output" "$expected_row" "$out_row"
  local out_colour
  out_colour=$(tmux_row_colour "$out_row")
  [[ "$out_colour" != *$'\e['* ]] || e2e_fail "colours not reset: $(printf %q "$out_colour")"
}
