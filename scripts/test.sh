#!/usr/bin/env bash
# Installs what is missing, builds from nothing in build-test/ and runs every test:
# unit and screen tests, then the end-to-end tests (tmux, Xvfb, SDL's disk audio).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
build="$top/build-test"
rm -rf "$build"
"$top/scripts/build.sh" "$build"
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 600 </dev/null
