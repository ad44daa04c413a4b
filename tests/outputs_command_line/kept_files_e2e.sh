#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# What the built orvant25's --ics, --png and --plot (pdf) leave, as an ordinary user (when
# run as root, as nobody through setpriv, since root writes whatever the modes say):
#   readonly  a file of mode 0444 in a folder the user may write: exit 5, the README's
#             line, the old bytes and mode; a 0644 file beside it is replaced
#   killed    200 rounds per format, each writer killed with SIGKILL at a random moment of
#             its run: the target is whole after every round, at most one temporary of a
#             killed writer is there, and after the next whole run nothing but the target
# Usage: kept_files_e2e.sh CASE ORVANT25
set -u
case=$1
program=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/orv-e2e-kept.XXXXXX")
cleanup() { rm -rf "$work"; }
trap cleanup EXIT
umask 022
failures=0
fail() {
  echo "FAIL ($kind): $*"
  failures=$((failures + 1))
}

as=()
if [[ $(id -u) == 0 ]]; then
  command -v setpriv >/dev/null || {
    echo "SKIP: running as root, and setpriv (to become nobody) is not installed"
    exit 77
  }
  as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  "${as[@]}" true 2>/dev/null || {
    echo "SKIP: running as root, and the user nobody cannot be taken on here"
    exit 77
  }
fi
chmod 755 "$work"

# shellcheck source=../e2e_lib/person_file.sh
source "$here/../e2e_lib/person_file.sh"
# The person file lies outside the output folders, which thus hold only what is written.
e2e_person_file "$work/25ORVAN.CFG" "$E2E_PERSON"
chmod 666 "$work/25ORVAN.CFG"
options=(--file "$work/25ORVAN.CFG" --date 2027-03-01)

new_folder() {  # NAME: a folder the user may write
  folder=$work/$1
  mkdir "$folder"
  [[ ${#as[@]} == 0 ]] || chown 65534:65534 "$folder"
}
# Runs orvant25 --KIND TARGET in the folder as the user; exit code in $rc, stderr in err.
run() {  # KIND TARGET
  (cd "$folder" && "${as[@]}" "$program" "--$1" "$2" "${options[@]}" >/dev/null \
    2>"$work/err" </dev/null)
  rc=$?
}
option_of() { [[ $1 == pdf ]] && echo plot || echo "$1"; }

# Whether FILE holds a whole output of its format.
whole() {  # KIND FILE
  local file=$2
  [[ -f "$file" ]] || return 1
  case $1 in
    ics)
      [[ "$(head -c 15 "$file")" == BEGIN:VCALENDAR &&
        "$(tail -c 16 "$file" | tr -d '\r\n')" == END:VCALENDAR ]]
      ;;
    pdf) [[ "$(head -c 5 "$file")" == %PDF- && "$(tail -c 7 "$file" | tr -d '\r\n')" == %%EOF ]] ;;
    png)
      # The signature, and the IEND chunk (its CRC included) as the last 12 bytes.
      [[ "$(od -An -tx1 -N8 "$file" | tr -d ' \n')" == 89504e470d0a1a0a &&
        "$(tail -c 12 "$file" | od -An -tx1 | tr -d ' \n')" == 0000000049454e44ae426082 ]]
      ;;
  esac
}
entries() { (cd "$1" && find . -mindepth 1 -maxdepth 1 -printf '%f\n' | LC_ALL=C sort | tr '\n' ' '); }

case_readonly() {
  new_folder "$kind"
  echo "mine, kept" >"$folder/kept.$kind"
  echo "old" >"$folder/open.$kind"
  [[ ${#as[@]} == 0 ]] || chown 65534:65534 "$folder/kept.$kind" "$folder/open.$kind"
  chmod 444 "$folder/kept.$kind"
  chmod 644 "$folder/open.$kind"
  local option
  option=$(option_of "$kind")
  run "$option" "kept.$kind"
  [[ $rc == 5 ]] || fail "exit code $rc for a 0444 file, expected 5"
  [[ "$(cat "$work/err")" == "orvant25: kept.$kind: Permission denied" ]] ||
    fail "error '$(cat "$work/err")'"
  [[ "$(cat "$folder/kept.$kind")" == "mine, kept" ]] || fail "the 0444 file was replaced"
  [[ $(stat -c %a "$folder/kept.$kind") == 444 ]] || fail "the 0444 file's mode changed"
  run "$option" "open.$kind"
  [[ $rc == 0 ]] || fail "exit code $rc for a 0644 file: $(cat "$work/err")"
  whole "$kind" "$folder/open.$kind" || fail "the 0644 file was not replaced by a whole output"
  [[ $(stat -c %a "$folder/open.$kind") == 644 ]] || fail "the 0644 file's mode changed"
  [[ "$(entries "$folder")" == "kept.$kind open.$kind " ]] || fail "left: $(entries "$folder")"
}

# A wait of a fraction of a second without a process of its own: a read from a FIFO that
# nobody writes, held open for reading and writing so that it never ends early.
mkfifo "$work/never"
exec {never}<>"$work/never"
pause_us() { read -r -t "$(printf '%d.%06d' $(($1 / 1000000)) $(($1 % 1000000)))" -u "$never"; }
now_us() { echo $((${EPOCHREALTIME/./})); }

case_killed() {
  new_folder "$kind"
  local option target=chart.$kind rounds=200 round longest_us=0 start_us took_us pid left
  local leftovers=0 hits=0
  option=$(option_of "$kind")
  # The writer's own time, the longest of a few runs, spans the moments to kill at.
  for round in 1 2 3; do
    start_us=$(now_us)
    run "$option" "$target"
    took_us=$(($(now_us) - start_us))
    [[ $rc == 0 ]] || fail "a whole run failed: $(cat "$work/err")"
    ((took_us > longest_us)) && longest_us=$took_us
  done
  whole "$kind" "$folder/$target" || fail "a whole run wrote no whole file"
  ((longest_us > 200000)) && longest_us=200000  # a slow machine's rounds stay within the time
  for ((round = 1; round <= rounds; round++)); do
    (cd "$folder" && exec "${as[@]}" "$program" "--$option" "$target" "${options[@]}" \
      >/dev/null 2>&1 </dev/null) &
    pid=$!
    pause_us $(((RANDOM * 32768 + RANDOM) % longest_us))
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    (($? == 128 + 9)) && hits=$((hits + 1))
    whole "$kind" "$folder/$target" || fail "round $round: the target is not whole"
    # A writer killed between naming its file and the rename leaves one temporary, named
    # with its process id, which the next round's writer removes.
    left=$(entries "$folder")
    if [[ $left =~ ^\.$target\.[0-9]+-[0-9a-z]+\.tmp\ $target\ $ ]]; then
      leftovers=$((leftovers + 1))
    elif [[ $left != "$target " ]]; then
      fail "round $round: the folder holds $left"
    fi
  done
  run "$option" "$target"
  [[ $rc == 0 ]] || fail "the run after the kills failed: $(cat "$work/err")"
  whole "$kind" "$folder/$target" || fail "the run after the kills wrote no whole file"
  [[ "$(entries "$folder")" == "$target " ]] || fail "left after the kills: $(entries "$folder")"
  echo "$kind: $rounds rounds of up to $((longest_us / 1000)) ms, $hits killed while running," \
    "$leftovers left a temporary that the next write removed"
}

for kind in ics png pdf; do
  "case_$case"
done
[[ $failures == 0 ]] && echo "PASS: $case"
exit $((failures > 0))
