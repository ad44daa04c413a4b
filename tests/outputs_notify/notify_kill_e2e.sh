#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# orvant25 --notify killed with SIGKILL at random moments, again and again, until a run ends
# on its own: after every kill the state file is whole; at the end every notice has been shown
# (none lost for good) and none more often than the kills allow (each kill may cost one notice
# shown again: the one being sent). A private session bus and dunst under Xvfb.
#   notify_kill_e2e.sh ORVANT25 ICON_DIR
set -u
program=$1 icons=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_lib/xvfb.sh
source "$here/../e2e_lib/xvfb.sh"
# shellcheck source=notify_lib.sh
source "$here/notify_lib.sh"
# shellcheck source=../e2e_lib/person_file.sh
source "$here/../e2e_lib/person_file.sh"
xvfb_require Xvfb dbus-daemon dbus-send dunst dunstctl jq

work="$XVFB_TMP/work"
mkdir -p "$work/icons"
cp "$icons/org.orvanta.Orvanta.png" "$work/icons/"
cd "$work" || exit 1
e2e_person_file 25ORVAN.CFG "$E2E_PERSON" "12251994xChristmas Child" "12101815xAda Lovelace" \
  "02292000xLeap Day"
export XDG_STATE_HOME="$work/state"
state="$XDG_STATE_HOME/orvanta/notified"
notify_bus_start
notify_dunst_start "$work/icons"

# One notice per person and day with a rhythm at 0 in the 31 days.
expected=$("$program" --json --date 2027-03-01 --days 31 |
  jq -s '[.[].persons[] | select(.physical == 0 or .emotional == 0 or .intellectual == 0)] | length')
[ "$expected" -gt 10 ] || xvfb_fail "only $expected notices to send"

whole_state() {
  [ ! -e "$state" ] && return 0
  [ "$(head -1 "$state")" = "orvanta-notified 1" ] || return 1
  [ -z "$(tail -c 1 "$state")" ] || return 1
  ! tail -n +2 "$state" | grep -Evq '^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]+ [0-9]{8}-[PEI]+-[0-9]{8}-[0-9a-f]{16}@orvanta$'
}

kills=0 finished=0
for round in $(seq 400); do
  "$program" --notify --date 2027-03-01 --days 31 2>"$work/err" &
  pid=$!
  # A moment anywhere in the run: its start, a notice on the bus, the state being written.
  # The moments reach further as the rounds go on, so that on a machine too busy for a run
  # to get anywhere in 70 ms the runs still come to an end.
  delay_ms=$((RANDOM % (60 + 2 * round) + 10))
  sleep "$((delay_ms / 1000)).$(printf '%03d' $((delay_ms % 1000)))"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid"
  status=$?
  if [ "$status" = 137 ]; then
    kills=$((kills + 1))
    whole_state || xvfb_fail "after kill $kills the state is not whole: $(cat "$state")"
  elif [ "$status" = 0 ]; then
    finished=1
    break
  else
    xvfb_fail "round $round ended with $status: $(cat "$work/err")"
  fi
done
[ "$finished" = 1 ] || xvfb_fail "no run finished in $round rounds"
whole_state || xvfb_fail "the state is not whole at the end"
[ "$kills" -ge 3 ] || xvfb_fail "only $kills kills landed during a run"

notify_history | jq -r .summary | sort >shown
distinct=$(uniq shown | wc -l)
total=$(wc -l <shown)
most=$(uniq -c shown | sort -rn | head -1 | awk '{print $1}')
[ "$distinct" = "$expected" ] || xvfb_fail "$distinct notices shown of $expected"
[ "$total" -le $((expected + kills)) ] ||
  xvfb_fail "$total notices shown for $expected with $kills kills"
[ "$most" -le $((kills + 1)) ] || xvfb_fail "one notice shown $most times"
[ "$(tail -n +2 "$state" | wc -l)" = "$expected" ] || xvfb_fail "the state holds $(cat "$state")"
# A write broken off by SIGKILL may leave the file writer's temporary file behind (nothing can
# remove it at that moment); it must not hinder the runs after it.
left=$(find "$XDG_STATE_HOME/orvanta" -mindepth 1 ! -name notified ! -name notified.lock | wc -l)
"$program" --notify --date 2027-03-01 --days 31 || xvfb_fail "the last run: $?"
[ "$(notify_history | wc -l)" = "$total" ] || xvfb_fail "a run after the end sent again"
echo "kill -9: $kills kills in $round runs; $expected notices, $total shown ($((total - expected)) again); $left temporary files left"
