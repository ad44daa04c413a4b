#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The chart page's first paint against its floor, a page that fetches and compiles the same
# WebAssembly program and paints the canvas once; and the first chart on a phone profile
# (the CPU slowed 4 times, a key at the first frame). Headless Chromium (Debian's) driven by
# puppeteer-core, pinned with the server to one core; the runs of the page and the floor
# alternate, each in a fresh private context (nothing cached); medians.
#   bench/web/first_paint.sh [SITE] [RUNS]   (SITE: build-web/site, built by scripts/web.sh
#                                             unless it is there; 15 runs of each)
# ORVANTA_NODE_MODULES names a node_modules with puppeteer-core (else it is installed into
# build-web/node). Exits 1 when a figure is over its budget, 2 when something is missing.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
site=${1:-$top/build-web/site}
runs=${2:-15}
cpu=${ORVANTA_BENCH_CPU:-$(($(nproc) - 1))}
puppeteer_version=24.30.0
for tool in /usr/bin/chromium node taskset; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 2; }
done
[[ -f "$site/index.html" ]] || bash "$top/scripts/web.sh" >/dev/null
modules=${ORVANTA_NODE_MODULES:-$top/build-web/node/node_modules}
if [[ ! -d "$modules/puppeteer-core" ]]; then
  mkdir -p "$modules/.."
  (cd "$modules/.." && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --no-save \
    "puppeteer-core@$puppeteer_version" >/dev/null) || { echo "npm install failed" >&2; exit 2; }
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/orv-first-paint.XXXXXX")
# shellcheck disable=SC2064
trap "rm -rf '$work'" EXIT
# The site and the floor page beside it, served from the same place.
cp -r "$site" "$work/site"
cp "$(dirname "$0")/floor.html" "$work/site/floor.html"
ORVANTA_NODE_MODULES="$modules" taskset -c "$cpu" node "$(dirname "$0")/first_paint.mjs" \
  "$work/site" "$work" "$runs"
