#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# cmake --install into a fresh prefix puts the four manual pages into share/man/man1 and
# the completion where bash-completion looks under the prefix, the picture of a plot that
# the manual page names, and in the one-folder layout nothing else in share/
# (tests/install checks the standard layout's share/).
set -u
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
ORVANTA_INSTALL_LAYOUT=folder cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || fail "install: $(cat "$prefix.log")"
rm -f "$prefix.log"
wanted="bash-completion/completions/orvant25 bash-completion/completions/orvauto \
bash-completion/completions/orvprep bash-completion/completions/orvread doc/orvanta/plot.png man/man1/orvant25.1 man/man1/orvauto.1 \
man/man1/orvprep.1 man/man1/orvread.1"
listed=$(cd "$prefix/share" 2>/dev/null && find . -type f -printf '%P\n' | LC_ALL=C sort | xargs)
[ "$listed" = "$wanted" ] || fail "share/ holds [$listed], expected [$wanted]"
exit $((failures > 0))
