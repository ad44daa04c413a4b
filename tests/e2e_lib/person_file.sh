# SPDX-License-Identifier: GPL-2.0-or-later
# shellcheck shell=bash
# Person files for the end-to-end tests. Source this file, then:
#
#   e2e_person_record TEXT           prints one 36-byte record: the length byte, TEXT
#                                    (MMDDYYYY, sex letter, name), padded with zeros;
#                                    TEXT's bytes as they are (the file's names are code
#                                    page 437, one byte a character).
#   e2e_person_file FILE TEXT...     writes FILE with one record per TEXT.
#
# The person the tests use most: born 7 November 1951.
# shellcheck disable=SC2034  # read by the scripts that source this file
E2E_PERSON="11071951xUnicorns R. Fictional"

e2e_person_record() {
  local text=$1
  printf "\\$(printf '%03o' "${#text}")%s" "$text"
  head -c $((35 - ${#text})) /dev/zero
}

e2e_person_file() {
  local file=$1 text
  shift
  for text in "$@"; do e2e_person_record "$text"; done >"$file"
}
