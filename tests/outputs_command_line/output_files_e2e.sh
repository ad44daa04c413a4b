#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Where the built orvant25's --png and --ics write, each case run for both:
#   new          a new file: 0666 less the umask, the whole output, nothing else left
#   private      an existing file of mode 0600 keeps its mode and gets the new output
#   link         a link: it stays a link, the file it names gets the new output
#   fifo         a FIFO stays one, and its reader gets the whole output
#   device       a device is written, never replaced (a full one: exit 101, the node stays)
#   stdout       "-" is the standard output; no file "-" appears
#   unwritable   a folder that cannot be written: exit 5, the error names the path once
#                with the system's reason, the earlier file whole, no temporary file
#   full         a full file system (a small tmpfs): exit 101, the earlier file whole
#   planted      files, a link and a folder planted at likely temporary names stay as they
#                are, and the output is written
#   stdout_full  --help, --version, --report, --json, --days, --ics - and --png - into a
#                full device: exit 101 and one line saying so
# Usage: output_files_e2e.sh CASE ORVANT25
set -u
case=$1
program=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/orv-e2e-outputs.XXXXXX")
chmod 755 "$work"  # another user may have to reach it (unwritable)
mounted=
cleanup() {
  [[ -n "$mounted" ]] && umount "$mounted"
  rm -rf "$work"
}
trap cleanup EXIT
umask 022
failures=0
fail() {
  echo "FAIL ($kind): $*"
  failures=$((failures + 1))
}

# shellcheck source=../e2e_lib/person_file.sh
source "$here/../e2e_lib/person_file.sh"
dates=(--date 2027-03-01)
# A folder for each kind, with the person file, which the chart opens for reading and
# writing (so that also another user may open it, case unwritable).
new_folder() {  # KIND
  folder=$work/$1
  mkdir "$folder"
  e2e_person_file "$folder/25ORVAN.CFG" "$E2E_PERSON"
  chmod 666 "$folder/25ORVAN.CFG"
}

# The output of kind (png or ics) as it is compared: the calendar without its time stamps.
normalise() {  # KIND FILE
  if [[ $1 == ics ]]; then grep -av '^DTSTAMP' "$2"; else cat "$2"; fi
}
# Runs orvant25 --KIND TARGET in the folder, as USER when given (via setpriv); its output
# in $work/out and $work/err, its exit code in $rc.
run() {  # KIND TARGET [setpriv arguments...]
  local kind=$1 target=$2
  shift 2
  (cd "$folder" && "$@" "$program" "--$kind" "$target" "${dates[@]}" >"$work/out" 2>"$work/err" \
    </dev/null)
  rc=$?
}
expect_reference() {  # KIND FILE WHAT
  cmp -s <(normalise "$1" "$2") <(normalise "$1" "$work/reference.$1") ||
    fail "$3 is not the whole output"
}
expect_entries() {  # DIR EXPECTED...: the names in DIR, hidden ones too
  local dir=$1 left
  shift
  left=$(cd "$dir" && find . -mindepth 1 -maxdepth 1 -printf '%f\n' | LC_ALL=C sort | tr '\n' ' ')
  [[ "$left" == "$* " ]] || fail "$dir holds '$left', expected '$* '"
}
expect_error() {  # CODE LINE: the exit code and the one line on stderr
  [[ $rc == "$1" ]] || fail "exit code $rc, expected $1: $(cat "$work/err")"
  [[ "$(cat "$work/err")" == "$2" ]] || fail "error '$(cat "$work/err")', expected '$2'"
}
mode_of() { stat -c %a "$1"; }

for kind in png ics; do
  new_folder "$kind"
  (cd "$folder" && "$program" "--$kind" - "${dates[@]}" >"$work/reference.$kind" </dev/null) ||
    fail "no reference output"
done

case_new() {
  run "$kind" "new.$kind"
  expect_error 0 ""
  [[ -f "$folder/new.$kind" && ! -L "$folder/new.$kind" ]] || fail "no regular file"
  [[ $(mode_of "$folder/new.$kind") == 644 ]] || fail "mode $(mode_of "$folder/new.$kind")"
  expect_reference "$kind" "$folder/new.$kind" "the new file"
  expect_entries "$folder" 25ORVAN.CFG "new.$kind"
}

case_private() {
  echo earlier >"$folder/private.$kind"
  chmod 600 "$folder/private.$kind"
  run "$kind" "private.$kind"
  expect_error 0 ""
  [[ $(mode_of "$folder/private.$kind") == 600 ]] || fail "mode not kept"
  expect_reference "$kind" "$folder/private.$kind" "the replaced file"
  expect_entries "$folder" 25ORVAN.CFG "private.$kind"
}

case_link() {
  mkdir "$folder/real"
  echo earlier >"$folder/real/chart.$kind"
  ln -s "real/chart.$kind" "$folder/link.$kind"
  run "$kind" "link.$kind"
  expect_error 0 ""
  [[ -L "$folder/link.$kind" && $(readlink "$folder/link.$kind") == "real/chart.$kind" ]] ||
    fail "the link did not stay"
  expect_reference "$kind" "$folder/real/chart.$kind" "the linked file"
  expect_entries "$folder" 25ORVAN.CFG "link.$kind" real
  expect_entries "$folder/real" "chart.$kind"
}

case_fifo() {
  mkfifo "$folder/pipe.$kind"
  timeout 30 cat "$folder/pipe.$kind" >"$work/read.$kind" &
  local reader=$!
  run "$kind" "pipe.$kind" timeout 30
  wait "$reader" || fail "the reader did not end"
  expect_error 0 ""
  [[ -p "$folder/pipe.$kind" ]] || fail "the FIFO was replaced"
  expect_reference "$kind" "$work/read.$kind" "what the reader got"
  expect_entries "$folder" 25ORVAN.CFG "pipe.$kind"
}

case_device() {
  # A node of its own where the test may make one: a fault then replaces nothing of the
  # machine's. Without that right the machine's /dev/full cannot be replaced anyway.
  local device=/dev/full shown=/dev/full
  if mknod "$folder/full" c 1 7 2>/dev/null; then device=$folder/full shown=full; fi
  run "$kind" "$shown"
  expect_error 101 "orvant25: $shown: No space left on device"
  [[ -c "$device" ]] || fail "$device is no longer a device"
}

case_stdout() {
  run "$kind" -
  expect_error 0 ""
  expect_reference "$kind" "$work/out" "the standard output"
  expect_entries "$folder" 25ORVAN.CFG
}

case_unwritable() {
  mkdir "$folder/ro"
  echo earlier >"$folder/ro/chart.$kind"
  chmod 755 "$folder/ro"
  chmod 644 "$folder/ro/chart.$kind"
  local -a as=()
  if [[ $(id -u) == 0 ]]; then
    # Root writes anywhere: the folder is tried as an ordinary user.
    command -v setpriv >/dev/null || {
      echo "SKIP: setpriv is not installed"
      exit 77
    }
    as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  else
    chmod 555 "$folder/ro"
  fi
  run "$kind" "ro/chart.$kind" "${as[@]}"
  expect_error 5 "orvant25: ro/chart.$kind: Permission denied"
  [[ "$(cat "$folder/ro/chart.$kind")" == earlier ]] || fail "the earlier file changed"
  expect_entries "$folder/ro" "chart.$kind"
  chmod 755 "$folder/ro"
}

case_full() {
  mkdir -p "$work/full"
  if [[ -z "$mounted" ]]; then
    mount -t tmpfs -o size=64k orvanta-full "$work/full" 2>/dev/null || {
      echo "SKIP: a tmpfs cannot be mounted here"
      exit 77
    }
    mounted=$work/full
  fi
  rm -rf "$work/full/"*
  ln -s ../full "$folder/full"
  echo earlier >"$folder/full/chart.$kind"
  dd if=/dev/zero of="$folder/full/filler" bs=4096 2>/dev/null
  # One page left: more than nothing, less than either output.
  truncate -s -4096 "$folder/full/filler"
  run "$kind" "full/chart.$kind"
  expect_error 101 "orvant25: full/chart.$kind: No space left on device"
  [[ "$(cat "$folder/full/chart.$kind")" == earlier ]] || fail "the earlier file is not whole"
  expect_entries "$work/full" "chart.$kind" filler
}

case_planted() {
  echo "not yours" >"$work/victim"
  echo planted >"$folder/.chart.$kind.tmp"
  ln -s "$work/victim" "$folder/.chart.$kind.1.tmp"
  mkdir "$folder/.chart.$kind.0.tmp"
  run "$kind" "chart.$kind"
  expect_error 0 ""
  expect_reference "$kind" "$folder/chart.$kind" "the file"
  [[ "$(cat "$work/victim")" == "not yours" ]] || fail "the planted link was written through"
  [[ "$(cat "$folder/.chart.$kind.tmp")" == planted ]] || fail "the planted file changed"
  expect_entries "$folder" ".chart.$kind.0.tmp" ".chart.$kind.1.tmp" ".chart.$kind.tmp" \
    25ORVAN.CFG "chart.$kind"
}

case_stdout_full() {
  [[ $kind == png ]] || return 0  # one round of its own
  local -a commands=("--help" "--version" "--report" "--json" "--report --days 3"
    "--json --days 3" "--ics -" "--png -")
  local args
  for args in "${commands[@]}"; do
    # shellcheck disable=SC2086
    (cd "$folder" && "$program" $args >/dev/full 2>"$work/err" </dev/null)
    rc=$?
    kind=$args expect_error 101 "orvant25: standard output: No space left on device"
  done
}

for kind in png ics; do
  folder=$work/$kind
  "case_$case"
done
[[ $failures == 0 ]] && echo "PASS: $case"
exit $((failures > 0))
