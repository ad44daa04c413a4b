# SPDX-License-Identifier: GPL-2.0-or-later
# shellcheck shell=bash
# Waiting in the end-to-end tests: for the condition a test then checks, never for a fixed
# time, so that a loaded machine passes as a quiet one does. Source this file, then:
#
#   e2e_wait_until SECONDS CMD...       runs CMD (in this shell: a function may set
#                                       variables) until it succeeds, or SECONDS have passed
#                                       (then says so on stderr and returns 1).
#   e2e_wait_file FILE [SECONDS]        until FILE exists and is not empty.
#   e2e_wait_match FILE REGEX [SECONDS] until a line of FILE matches REGEX (grep -E), as a
#                                       log line or a program's answer.
#   e2e_wait_exit PID [SECONDS]         until the script's child PID has ended; its exit
#                                       code goes to E2E_EXIT (returns 1 if it still runs).
#   e2e_wait_gone PID [SECONDS]         until any process PID has ended.
#   e2e_wait_picture SECONDS FILE SHOOT CHECK...
#                                       runs "SHOOT FILE", then "CHECK... FILE", until the
#                                       check holds for the picture just taken; FILE keeps
#                                       the last one (for the message when it never holds).
#   e2e_colour_count FILE R G B         prints how many pixels of FILE are exactly R G B.
#
# Deadlines default to $E2E_DEADLINE s (30). Every deadline is multiplied by
# $E2E_DEADLINE_SCALE (default 1) for a machine slower still. A deadline only bounds a
# failure: a passing test goes on as soon as what it waits for is there.

E2E_DEADLINE=${E2E_DEADLINE:-30}
E2E_DEADLINE_SCALE=${E2E_DEADLINE_SCALE:-1}
# The one polling interval of the tests.
_E2E_POLL_S=0.05

_e2e_now_us() { echo "${EPOCHREALTIME/./}"; }

e2e_wait_until() {
  local seconds=$1 end_us
  shift
  end_us=$(($(_e2e_now_us) + $(awk -v s="$seconds" -v k="$E2E_DEADLINE_SCALE" \
    'BEGIN { printf "%d", s * k * 1000000 }')))
  while :; do
    "$@" && return 0
    if (($(_e2e_now_us) >= end_us)); then
      echo "e2e: gave up after $seconds s waiting for: $*" >&2
      return 1
    fi
    sleep "$_E2E_POLL_S"
  done
}

_e2e_file_filled() { [[ -s "$1" ]]; }
e2e_wait_file() { e2e_wait_until "${2:-$E2E_DEADLINE}" _e2e_file_filled "$1"; }

_e2e_file_matches() { grep -q -E -- "$2" "$1" 2>/dev/null; }
e2e_wait_match() { e2e_wait_until "${3:-$E2E_DEADLINE}" _e2e_file_matches "$1" "$2"; }

_e2e_process_gone() { ! kill -0 "$1" 2>/dev/null; }
e2e_wait_gone() { e2e_wait_until "${2:-$E2E_DEADLINE}" _e2e_process_gone "$1"; }

E2E_EXIT=
e2e_wait_exit() {
  E2E_EXIT=
  e2e_wait_gone "$@" || return 1
  wait "$1"
  E2E_EXIT=$?
}

_e2e_picture_holds() {
  local file=$1 shoot=$2
  shift 2
  "$shoot" "$file" && "$@" "$file"
}
e2e_wait_picture() {
  local seconds=$1 file=$2
  shift 2
  e2e_wait_until "$seconds" _e2e_picture_holds "$file" "$@"
}

e2e_colour_count() {
  convert "$1" -format %c histogram:info:- |
    awk -v r="$2" -v g="$3" -v b="$4" -F'[(,)]' '$2 == r && $3 == g && $4 == b { n += $1 } END { print n + 0 }'
}
