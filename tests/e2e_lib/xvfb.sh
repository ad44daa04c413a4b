# SPDX-License-Identifier: GPL-2.0-or-later
# shellcheck shell=bash
# End-to-end tests of the chart window: a private Xvfb server. Source this file, then:
#
#   xvfb_require TOOL...        exits 77 (skipped) when a tool is missing.
#   xvfb_start [SCREEN]         starts Xvfb on a free display (default screen 1280x1024x24)
#                               and exports DISPLAY; the server and $XVFB_TMP go when the
#                               script exits (an EXIT trap: a script that sets its own
#                               calls xvfb_cleanup from it).
#   xvfb_track PID              names a program that is killed too if the script ends early.
#   xvfb_fail MESSAGE           prints FAIL and the files named in $XVFB_LOGS, exits 1.
#   xvfb_wait_window NAME [SECONDS]
#                               waits for a window whose title matches NAME (a regular
#                               expression, as xdotool search takes it); prints its id.
#
# The waits of wait.sh come with it.
# $XVFB_TMP is a fresh temporary folder for the script's files.

# shellcheck source=wait.sh
source "$(dirname "${BASH_SOURCE[0]}")/wait.sh"

XVFB_TMP=$(mktemp -d "${TMPDIR:-/tmp}/orv-e2e-x.XXXXXX")
XVFB_LOGS=()
_xvfb_pids=()

xvfb_cleanup() {
  local pid
  for pid in "${_xvfb_pids[@]}"; do kill "$pid" 2>/dev/null; done
  rm -rf "$XVFB_TMP"
}
trap xvfb_cleanup EXIT

xvfb_require() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
  done
}

xvfb_track() { _xvfb_pids=("$1" "${_xvfb_pids[@]}"); }

xvfb_fail() {
  local log
  echo "FAIL: $*"
  for log in "${XVFB_LOGS[@]}"; do
    echo "--- $log:"
    cat "$log" 2>/dev/null
  done
  exit 1
}

_xvfb_answers() { xwininfo -root >/dev/null 2>&1; }

xvfb_start() {
  xvfb_require xwininfo
  # Xvfb picks a free display number itself and writes it to the descriptor. -noreset: an
  # X server resets when its last client goes (the first look below is one), and a client
  # that connects meanwhile is refused; on a busy core the reset lasts long enough for it.
  Xvfb -displayfd 3 -screen 0 "${1:-1280x1024x24}" -nolisten tcp -noreset \
    3>"$XVFB_TMP/display" 2>"$XVFB_TMP/xvfb.log" &
  xvfb_track $!
  e2e_wait_file "$XVFB_TMP/display" || xvfb_fail "Xvfb did not start: $(cat "$XVFB_TMP/xvfb.log")"
  export DISPLAY=":$(head -1 "$XVFB_TMP/display")"
  unset WAYLAND_DISPLAY
  # The server has told its number; a first client that it answers shows it is serving.
  e2e_wait_until "$E2E_DEADLINE" _xvfb_answers && return 0
  xvfb_fail "Xvfb on $DISPLAY does not answer: $(cat "$XVFB_TMP/xvfb.log")"
}

_xvfb_window() { xdotool search --name "$1" 2>/dev/null | head -1 | grep .; }
xvfb_wait_window() { e2e_wait_until "${2:-$E2E_DEADLINE}" _xvfb_window "$1"; }
