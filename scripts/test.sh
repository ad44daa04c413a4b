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
# Unit and screen tests in parallel; then the end-to-end tests one at a time, since
# they time real terminals, windows and sound, which a loaded machine would disturb.
ctest --output-on-failure -j "$(nproc)" --timeout 600 -LE e2e </dev/null
ctest --output-on-failure --timeout 600 -L e2e </dev/null
