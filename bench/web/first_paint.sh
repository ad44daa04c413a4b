#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The chart page's first paint against its floor, a page that fetches and compiles the same
# WebAssembly program and paints the canvas once; and the first chart on a phone profile
# (the CPU slowed 4 times, a key at the first frame). Headless Chromium (Debian's) driven by
# puppeteer-core, pinned with the server to one core; the runs of the page and the floor
# alternate, each in a fresh private context (nothing cached); medians.
#   bench/web/first_paint.sh [SITE_OR_BUILD_DIR] [RUNS]
# SITE_OR_BUILD_DIR: a built site (a folder with index.html), or a build folder, whose web
# test's site (tests/web/page/site) is used, or built there by scripts/web.sh; default
# build-web/site if it is built, else build. RUNS: of each, 15 unless given. Already pinned to one core (bench/run.sh
# runs it under taskset), it stays there; else it pins itself to the last core
# (ORVANTA_BENCH_CPU chooses). ORVANTA_NODE_MODULES names a node_modules with
# puppeteer-core (else the web test's, or one installed beside the site).
# Exits 1 when a figure is over its budget, 77 when something it needs is missing.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
target=${1:-$top/build-web/site}
[[ -n "${1:-}" || -f "$target/index.html" ]] || target=$top/build
[[ -d "$target" ]] || { echo "first_paint.sh: no such folder: $target" >&2; exit 77; }
target=$(cd "$target" && pwd)
runs=${2:-15}
puppeteer_version=24.30.0
for tool in /usr/bin/chromium node npm taskset python3; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 77; }
done
if [[ -f "$target/index.html" ]]; then
  site=$target
  node_dir=$(dirname "$site")/node
else
  # A build folder: the web test's site and node modules.
  site=$target/tests/web/page/site
  node_dir=$target/tests/web/page/node
  if [[ ! -f "$site/index.html" ]]; then
    command -v emcmake >/dev/null || { echo "emscripten is not installed" >&2; exit 77; }
    ORVANTA_WEB_BUILD="$target/tests/web/page" bash "$top/scripts/web.sh" >/dev/null
  fi
fi
modules=${ORVANTA_NODE_MODULES:-$node_dir/node_modules}
if [[ ! -d "$modules/puppeteer-core" ]]; then
  mkdir -p "$modules/.."
  (cd "$modules/.." && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --no-save \
    "puppeteer-core@$puppeteer_version" >/dev/null) || { echo "npm install failed" >&2; exit 77; }
fi
# One core: the one this process is pinned to already, else the last.
affinity=$(taskset -pc $$ | sed 's/.*: //')
if [[ -n "${ORVANTA_BENCH_CPU:-}" ]]; then
  cpu=$ORVANTA_BENCH_CPU
elif [[ "$affinity" =~ ^[0-9]+$ ]]; then
  cpu=$affinity
else
  cpu=$(($(nproc) - 1))
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/orv-first-paint.XXXXXX")
# shellcheck disable=SC2064
trap "rm -rf '$work'" EXIT
# The site and the floor page beside it, served from the same place.
cp -r "$site" "$work/site"
cp "$(dirname "$0")/floor.html" "$work/site/floor.html"
ORVANTA_NODE_MODULES="$modules" taskset -c "$cpu" node "$(dirname "$0")/first_paint.mjs" \
  "$work/site" "$work" "$runs"
