#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# orvant25 in a terminal smaller than 80 x 25 (a pseudo-terminal): a picture still shows,
# the text chart says how large the terminal must be.
#   small_terminal_e2e.sh ORVANT25
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_lib/person_file.sh
source "$here/../e2e_lib/person_file.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/orv-small.XXXXXX")
trap 'rm -rf "$work"' EXIT
e2e_person_file "$work/25ORVAN.CFG" "$E2E_PERSON"
cd "$work" && python3 "$here/small_terminal_pty.py" "$1" && echo "PASS: orvant25_small_terminal"
