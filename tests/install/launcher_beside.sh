# SPDX-License-Identifier: GPL-2.0-or-later
# shellcheck shell=bash
# The launcher installed in the standard layout, started on folders that hold no chart
# program: it runs the chart installed beside it, in the folder given, and reports a
# successful run. Without a display or a terminal the chart ends at once, and what it says
# shows where it ran: with the folder's person file it goes on to the graphics and finds
# none; without one it names that folder's person file as missing. Source this file (and
# person_file.sh), then:
#   check_launcher_beside BIN_DIR WORK_DIR FAIL_FUNCTION
check_launcher_beside() {
  local bin=$1 work=$2 fail=$3
  local with="$work/with person" without="$work/without person" log="$work/orvauto.log"
  mkdir -p "$with" "$without" "$work/no data"
  e2e_person_file "$with/25ORVAN.CFG" "$E2E_PERSON"
  local folder
  for folder in "$with" "$without"; do
    (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY TERM=dumb XDG_DATA_HOME="$work/no data" \
      timeout 60 "$bin/orvauto" --quiet "$folder" </dev/null >"$log" 2>&1) ||
      "$fail" "orvauto on $folder ended with $?: $(cat "$log")"
    grep -q "Orvanta has completed a successful run." "$log" ||
      "$fail" "orvauto did not start the chart in $folder: $(cat "$log")"
    if [[ "$folder" == "$with" ]]; then
      if ! grep -q "graphics driver" "$log" || grep -q "CFG File not found" "$log"; then
        "$fail" "the chart did not read the person file of $folder: $(cat "$log")"
      fi
    else
      grep -qF "looked for as $(cd "$folder" && pwd -P)/25ORVAN.CFG" "$log" ||
        "$fail" "the chart did not run in $folder: $(cat "$log")"
    fi
  done
}
