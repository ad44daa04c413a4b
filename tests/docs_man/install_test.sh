#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# cmake --install into a fresh prefix puts the four manual pages into share/man/man1 and
# the completion where bash-completion looks under the prefix.
set -u
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || fail "install: $(cat "$prefix.log")"
rm -f "$prefix.log"
for program in orvant25 orvprep orvread orvauto; do
  [ -f "$prefix/share/man/man1/$program.1" ] || fail "no share/man/man1/$program.1"
done
[ -f "$prefix/share/bash-completion/completions/orvant25" ] || fail "no completion file"
exit $((failures > 0))
