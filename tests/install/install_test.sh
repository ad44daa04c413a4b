#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the build into a temporary prefix in the one-folder layout and checks the package
# folder: the programs built, their modules and the documents written, side by side and
# nothing else; then the installed launcher, started from elsewhere, runs the installed chart
# with the folder current, and the installed chart loads its calendar module from its own
# folder and its viewer the documents beside it. HOME and XDG_DATA_HOME are temporary: no person file of the user's is found.
#   install_test.sh BUILD_DIR SOURCE_DIR "PROGRAM..." "MODULE..."
set -u
build=$1
source=$2
read -r -a programs <<<"$3"
read -r -a modules <<<"$4"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/orv-install.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
# A blank in the folder's name: the launcher's parameter goes to no shell.
prefix="$tmp/Orvanta package"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

export HOME="$tmp/home" XDG_DATA_HOME="$tmp/data"
ORVANTA_INSTALL_LAYOUT=folder cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 ||
  fail "cmake --install failed: $(cat "$tmp/install.log")"

expected=()
for program in "${programs[@]}"; do
  [[ -f "$prefix/$program" && -x "$prefix/$program" ]] || fail "$program is not installed"
  expected+=("$program")
done
for module in "${modules[@]}"; do
  [[ -f "$prefix/$module" ]] || fail "$module is not installed"
  expected+=("$module")
done
for document in README.TXT HISTORY.DOC VENDOR.DOC FONTS.TXT; do
  # A document not written yet is left out; one that is written must be there, unchanged.
  [[ -f "$source/docs/$document" ]] || continue
  cmp -s "$source/docs/$document" "$prefix/$document" || fail "$document is not installed"
  expected+=("$document")
done
# The manual pages and the shell completion go to share/ of the prefix, where man and
# bash-completion look for them (tests/docs_man checks what is there).
listed=$(cd "$prefix" && find . -mindepth 1 -path ./share -prune -o -printf '%P\n' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[[ "$listed" == "$wanted" ]] || fail "the package folder holds [$listed], expected [$wanted]"

# The installed launcher, started in another folder, runs the installed chart in the
# package folder: without a person file there the chart says so; with one it goes on to
# its graphics start (which finds no display here).
[[ -x "$prefix/orvauto" && -x "$prefix/orvant25" ]] || exit 0
run_launcher() {
  (cd "$tmp" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy \
    "$prefix/orvauto" "$prefix" </dev/null >"$tmp/out" 2>&1)
  local code=$?
  [[ $code -eq 0 ]] || fail "orvauto ended with $code: $(cat "$tmp/out")"
  grep -q "Orvanta has completed a successful run." "$tmp/out" ||
    fail "no success report: $(cat "$tmp/out")"
}
run_launcher
grep -q "CFG File not found" "$tmp/out" || fail "the chart did not run: $(cat "$tmp/out")"
# shellcheck source=../e2e_lib/person_file.sh
source "$(dirname "$0")/../e2e_lib/person_file.sh"
e2e_person_file "$prefix/25ORVAN.CFG" "$E2E_PERSON"
run_launcher
! grep -q "CFG File not found" "$tmp/out" ||
  fail "the chart did not find the person file in the package folder: $(cat "$tmp/out")"
[[ ! -e "$tmp/25ORVAN.CFG" ]] || fail "a person file appeared where the launcher started"
# Started from elsewhere, the installed chart writes its calendar through the installed
# module (no module is searched for on the library path or in the current folder).
mkdir "$tmp/elsewhere"
cp "$prefix/25ORVAN.CFG" "$tmp/elsewhere/"
(cd "$tmp/elsewhere" && "$prefix/orvant25" --ics critical.ics --days 60 >"$tmp/out" 2>&1) ||
  fail "the installed chart wrote no calendar: $(cat "$tmp/out")"
grep -q "BEGIN:VCALENDAR" "$tmp/elsewhere/critical.ics" || fail "the calendar is not iCalendar text"
# Started from elsewhere, the installed viewer reads README.TXT beside it (key 1, its plain
# lines on a pipe; the end of the keys is Esc, twice).
if [[ -x "$prefix/orvread" && -f "$source/docs/README.TXT" ]]; then
  (cd "$tmp/elsewhere" && printf 1 | timeout 20 "$prefix/orvread" >"$tmp/out" 2>&1) ||
    fail "the installed viewer failed: $(tail -5 "$tmp/out")"
  grep -qxF "$(head -1 "$source/docs/README.TXT" | tr -d '\r')" "$tmp/out" ||
    fail "the installed viewer did not show README.TXT: $(tail -5 "$tmp/out")"
fi
echo "installed: ${expected[*]}"
