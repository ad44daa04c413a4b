#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Each program's page renders with no warning and has the sections a user looks for.
set -u
dir=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
for program in orvant25 orvprep orvread orvauto; do
  page="$dir/$program.1"
  [ -f "$page" ] || { fail "no page for $program"; continue; }
  warnings=$(groff -man -ww -z "$page" 2>&1)
  [ -z "$warnings" ] || fail "$program.1: $warnings"
  for section in NAME SYNOPSIS DESCRIPTION KEYS FILES "EXIT STATUS"; do
    grep -q "^\.SH \"\?$section\"\?$" "$page" || fail "$program.1: no $section"
  done
  grep -q "^\.TH ${program^^} 1 " "$page" || fail "$program.1: title line"
done
exit $((failures > 0))
