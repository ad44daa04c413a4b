#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Configures a copy of the source tree with one include planted that runs back up the rooms,
# and expects the configuration to fail naming that file: room_rules_test.sh SOURCE WORK
# ROOM/FILE.cpp:INCLUDED.
set -euo pipefail
source_dir=$1 work=$2 plant=$3
planted_file=${plant%%:*} included=${plant#*:}
rm -rf "$work"
mkdir -p "$work/src"
# The tracked files (and this change's new ones), without any build folder.
(cd "$source_dir" && git ls-files -co --exclude-standard -z 2>/dev/null ||
  find . -path './build*' -prune -o -type f -print0) |
  (cd "$source_dir" && xargs -0 cp --parents -t "$work/src" 2>/dev/null || true)
printf '#include "%s"\n' "$included" >"$work/src/$planted_file"
if cmake -S "$work/src" -B "$work/build" >"$work/configure.log" 2>&1; then
  echo "the configuration accepted $planted_file including $included" >&2
  exit 1
fi
grep -q "$planted_file includes #include \"$included\"" "$work/configure.log" || {
  echo "the configuration failed, but not on the planted include:" >&2
  tail -20 "$work/configure.log" >&2
  exit 1
}
# The same tree without the plant configures (the failure was the rule's, not the copy's).
rm "$work/src/$planted_file"
cmake -S "$work/src" -B "$work/build" >"$work/configure.log" 2>&1 || {
  echo "the copied tree does not configure without the plant:" >&2
  tail -20 "$work/configure.log" >&2
  exit 1
}
rm -rf "$work"
