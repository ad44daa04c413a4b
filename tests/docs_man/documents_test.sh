#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The documents that are installed with the programs (and that orvread shows) speak of the
# installed programs and where they keep things, never of a build tree; and they fit the
# viewer's 80 columns, with the line ends of the old system.
#   documents_test.sh DOCS_DIR
set -u
docs=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# Each case: the document, "has" or "lacks", and a text.
cases=(
  "README.TXT|lacks|build/bin"
  "README.TXT|lacks|./scripts/"
  "README.TXT|has|/usr/bin"
  "README.TXT|has|/usr/share/doc/orvanta"
  "README.TXT|has|~/.local/share/orvanta/"
  "README.TXT|has|Orvanta Persons"
  "README.TXT|has|README.md"
  "HISTORY.DOC|lacks|build/bin"
  "VENDOR.DOC|lacks|build/bin"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r document kind text <<<"$entry"
  found=0
  grep -qF -- "$text" "$docs/$document" && found=1
  if [[ $kind == has ]] && ((!found)); then fail "$document does not name $text"; fi
  if [[ $kind == lacks ]] && ((found)); then fail "$document names $text"; fi
done
for document in README.TXT HISTORY.DOC VENDOR.DOC; do
  long=$(tr -d '\r' <"$docs/$document" | awk 'length($0) > 79 { print FNR }' | head -3 | xargs)
  [[ -z $long ]] || fail "$document: lines longer than 79 columns: $long"
  bare=$(grep -c $'[^\r]$' "$docs/$document")
  ((bare == 0)) || fail "$document: $bare lines without CR LF"
done
exit $((failures > 0))
