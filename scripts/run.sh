#!/usr/bin/env bash
# Installs what is missing, builds, and runs the chart program in demo/, a folder
# holding the default person, as a user would after running the editor once.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
"$top/scripts/build.sh" "$top/build"
demo="$top/demo"
mkdir -p "$demo"
if [ ! -e "$demo/25ORVAN.CFG" ]; then
  # One 36-byte record: length byte 30, "11071951xUnicorns R. Fictional", zeros.
  { printf '\036%s' '11071951xUnicorns R. Fictional'; head -c 5 /dev/zero; } >"$demo/25ORVAN.CFG"
fi
cd "$demo"
exec "$top/build/bin/orvant25" "$@"
