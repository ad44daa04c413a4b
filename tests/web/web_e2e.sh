#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The chart page end to end: builds it (scripts/web.sh) into the build tree, makes the
# reference person file with orvprep in tmux, and runs page_e2e.mjs and phone_e2e.mjs in
# headless Chromium with puppeteer-core and axe-core (installed into the build tree, no
# browser download). Prints the sizes of what the page sends.
#   web_e2e.sh SOURCE_DIR WORK_DIR ORVANT25 ORVPREP
set -u
here=$(cd "$(dirname "$0")" && pwd)
top=$1
out=$2
orvant25=$3
orvprep=$4
# puppeteer-core's newest line that still runs on Debian 12's Node.js 18.
puppeteer_version=24.30.0
axe_version=4.10.2

for tool in emcmake /usr/bin/chromium node npm tmux python3 gzip; do
  command -v "$tool" >/dev/null || {
    echo "$tool is not installed"
    exit 77
  }
done
# shellcheck source=../e2e_lib/tmux.sh
source "$here/../e2e_lib/tmux.sh"

ORVANTA_WEB_BUILD="$out" ORVANTA_JOBS=${ORVANTA_JOBS:-4} bash "$top/scripts/web.sh" >"$E2E_TMP/web.log" 2>&1 || {
  cat "$E2E_TMP/web.log" >&2
  e2e_fail "scripts/web.sh failed"
}
site="$out/site"

modules="$out/node/node_modules"
installed() { node -p "require('$modules/$1/package.json').version" 2>/dev/null; }
if [[ "$(installed puppeteer-core)" != "$puppeteer_version" || "$(installed axe-core)" != "$axe_version" ]]; then
  mkdir -p "$out/node"
  (cd "$out/node" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --no-save \
    "puppeteer-core@$puppeteer_version" "axe-core@$axe_version") >"$E2E_TMP/npm.log" 2>&1 || {
    cat "$E2E_TMP/npm.log" >&2
    e2e_fail "npm install puppeteer-core axe-core failed"
  }
fi

# The reference: orvprep on a new file in the editor's folder, F3 (which fills person 2),
# then F1.
work="$E2E_TMP/editor"
mkdir -p "$work"
tmux_start "$work"
tmux_run "$(printf %q "$orvprep") --file 25ORVAN.CFG"
tmux_wait_for "Press <ESC> to abort, or <Enter> to continue.."
tmux_keys Enter
tmux_wait_for "USER #1 (primary)"
enter_person() {
  local key=$1 name=$2 month=$3 day=$4 year=$5
  tmux_keys "$key"
  tmux_wait_for "Please enter user first & last name:"
  tmux_type "$name"
  tmux_keys Enter
  tmux_wait_for "Please enter your Birth Month (2 digits):"
  tmux_type "$month"
  tmux_keys Enter
  tmux_wait_for "Please enter your Birth Date (2 digits):"
  tmux_type "$day"
  tmux_keys Enter
  tmux_wait_for "Please enter your Birth Year (4 digits):"
  tmux_type "$year"
  tmux_keys Enter
  tmux_wait_for "NAME: $name"
}
enter_person F3 "Ada Lovelace" 12 10 1815
enter_person F1 "Max Mustermann" 01 02 1990
tmux_keys Escape
e2e_expect_eq "orvprep's exit code" 0 "$(tmux_exit_code)"

browser_work="$E2E_TMP/browser"
mkdir -p "$browser_work"
ORVANTA_NODE_MODULES="$modules" node "$here/page_e2e.mjs" "$site" "$browser_work" "$orvant25" \
  "$work/25ORVAN.CFG"
status=$?
phone_work="$E2E_TMP/phone"
mkdir -p "$phone_work"
ORVANTA_NODE_MODULES="$modules" node "$here/phone_e2e.mjs" "$site" "$phone_work" "$orvant25"
phone_status=$?
# The screenshots stay beside the build for a look.
rm -f "$out"/page-*.png "$out"/failed-*.png
cp "$browser_work"/page-*.png "$browser_work"/failed-*.png "$out/" 2>/dev/null
cp "$phone_work"/page-*.png "$out/" 2>/dev/null
for f in "$phone_work"/failed-*.png; do [[ -e "$f" ]] && cp "$f" "$out/phone-${f##*/}"; done
((status == 0)) || e2e_fail "the page's checks failed"
((phone_status == 0)) || e2e_fail "the page's checks on a phone failed"

# What the page sends: every file of the site, which the service worker fetches at the
# first visit (scripts/web_size.sh, whose figures the README gives).
bash "$top/scripts/web_size.sh" "$site" || e2e_fail "the page sends more than its budget"
