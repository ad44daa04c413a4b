#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The bash completion of orvprep, orvread and orvauto: what each offers after each kind of
# word, and every option that its --help lists among its words.
#   program_completion_test.sh COMPLETION_DIR BIN_DIR
set -u
export LC_ALL=C
completions=$1 bin=$(cd "$2" && pwd)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for program in orvprep orvread orvauto; do
  # shellcheck source=/dev/null
  source "$completions/$program"
done

# Completes the command line words (the last one is being typed) as bash would.
complete_words() {
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMPREPLY=()
  "_$1"
  ((${#COMPREPLY[@]} == 0)) || printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
}

mkdir "$work/sub" "$work/-dash" "$work/my folder" && touch "$work/25ORVAN.CFG" "$work/a.txt"
cd "$work" || exit 1
# Each case: the words offered, then the command line.
cases=(
  "--file --help --quiet --version |orvprep "
  "--file --help --quiet --version |orvprep --"
  "--file |orvprep --f"
  "--help --quiet --version |orvprep --file x.cfg "
  "--file --help --version |orvprep --quiet "
  "-dash 25ORVAN.CFG a.txt my folder sub |orvprep --file "
  "25ORVAN.CFG |orvprep --file 2"
  "25ORVAN.CFG |orvprep --file = 2"
  "25ORVAN.CFG |orvprep --file=2"
  "|orvprep x"
  "--help --version |orvread "
  "--version |orvread --v"
  "|orvread --help "
  "-dash my folder sub |orvauto "
  "my folder |orvauto my"
  "-- --help --quiet --version |orvauto -"
  "-- --help --version |orvauto --quiet -"
  "-dash |orvauto -- -"
  "-dash my folder sub |orvauto --quiet "
  "|orvauto sub "
)
for entry in "${cases[@]}"; do
  want=${entry%%|*}
  read -r -a words <<<"${entry#*|}"
  # A line that ends in a blank completes a new, empty word.
  [[ "$entry" == *" " ]] && words+=("")
  got=$(complete_words "${words[@]}")
  [ "$got" = "$want" ] || fail "[${entry#*|}]: got '$got', want '$want'"
done

for program in orvprep orvread orvauto; do
  options=$("$bin/$program" --help | sed -n 's/^  \(-h, \)\?\(--[a-z-]*\).*/\2/p')
  [ -n "$options" ] || fail "$program --help lists no options"
  offered=$(complete_words "$program" -)
  for option in $options; do
    [[ " $offered" == *" $option "* ]] || fail "the completion of $program lacks $option"
  done
done
exit $((failures > 0))
