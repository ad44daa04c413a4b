#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The chart page's size as it is sent: each file of the built site gzipped (-9), and their
# sum, which is what a first visit fetches (the service worker keeps every file); fails
# when the sum is not under the budget of 150 KB.
#   scripts/web_size.sh [SITE]   (SITE: build-web/site unless given)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
site=${1:-$top/build-web/site}
budget=$((150 * 1024))
[[ -f "$site/index.html" ]] || {
  echo "web_size.sh: no built page in $site (scripts/web.sh builds it)" >&2
  exit 2
}
total=0
while IFS= read -r f; do
  raw=$(stat -c %s "$site/$f")
  packed=$(gzip -9 -c "$site/$f" | wc -c)
  total=$((total + packed))
  printf '%-26s %8d bytes, %7d gzip\n' "$f" "$raw" "$packed"
done < <(cd "$site" && find . -type f -printf '%P\n' | sort)
awk -v total="$total" -v budget="$budget" \
  'BEGIN { printf "the page sends %d bytes gzip (%.1f KB), budget %d (%d KB)\n", total, total / 1024, budget, budget / 1024 }'
((total < budget))
