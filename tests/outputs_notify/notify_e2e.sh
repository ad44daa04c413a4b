#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# orvant25 --notify with the real parts: a private session bus and dunst under Xvfb, read back
# with dunstctl history. A critical day's notice (summary, body, app name, icon); none again on
# a second run; the day's "today" after the day before's "tomorrow"; none for a person without
# a critical day; no bus and no service each one line, their exit code and nothing recorded;
# two runs at once send each notice once.
# With nothing to send, --notify (and --status) load neither the module nor GLib (LD_DEBUG).
#   notify_e2e.sh ORVANT25 ICON_DIR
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
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

work="$XVFB_TMP/work"
mkdir -p "$work/icons"
cp "$icons/org.orvanta.Orvanta.png" "$work/icons/"
cd "$work" || exit 1
# Person 1 has an Emotional critical day on 2027-03-03; person 2 none from 03-02 to 03-04.
e2e_person_file 25ORVAN.CFG "$E2E_PERSON" "12251994xChristmas Child"
export XDG_STATE_HOME="$work/state"

# Without a bus: no address and no bus socket in the runtime folder.
mkdir -m 700 "$work/runtime"
(unset DBUS_SESSION_BUS_ADDRESS; XDG_RUNTIME_DIR="$work/runtime" \
  "$program" --notify --date 2027-03-02 >out 2>err; echo $? >rc)
[ "$(cat rc)" = 69 ] || fail "no bus: exit code $(cat rc)"
[ "$(wc -l <err)" = 1 ] && grep -q "^orvant25: no session bus" err || fail "no bus: [$(cat err)]"
[ -s out ] && fail "no bus: output on stdout"
[ -e "$XDG_STATE_HOME/orvanta/notified" ] && fail "no bus: a notice was recorded"

# A bus with no notification service on it.
notify_bus_start
"$program" --notify --date 2027-03-02 >out 2>err; echo $? >rc
[ "$(cat rc)" = 69 ] || fail "no service: exit code $(cat rc)"
[ "$(wc -l <err)" = 1 ] && grep -q "^orvant25: no notification service on the session bus" err ||
  fail "no service: [$(cat err)]"
[ -e "$XDG_STATE_HOME/orvanta/notified" ] && fail "no service: a notice was recorded"

notify_dunst_start "$work/icons"
"$program" --notify --date 2027-03-02 >out 2>err || fail "first run: $? $(cat err)"
[ -s out ] || [ -s err ] && fail "first run wrote [$(cat out err)]"
reading=$("$program" --json --date 2027-03-03 | jq -r '.persons[0].reading')
notify_history >history
[ "$(wc -l <history)" = 1 ] || fail "first run: $(wc -l <history) notices: $(cat history)"
first=$(head -1 history)
[ "$(jq -r .summary <<<"$first")" = "Unicorns R. Fictional: Emotional critical tomorrow" ] ||
  fail "summary: $(jq -r .summary <<<"$first")"
[ "$(jq -r .body <<<"$first")" = "$reading" ] || fail "body: $(jq -r .body <<<"$first")"
[ "$(jq -r .appname <<<"$first")" = Orvanta ] || fail "app name: $(jq -r .appname <<<"$first")"
[ "$(jq -r .icon_path <<<"$first")" = "$work/icons/org.orvanta.Orvanta.png" ] ||
  fail "icon: $(jq -r .icon_path <<<"$first")"
grep -q "Christmas Child" history && fail "a notice for a person with no critical day"
[ "$(notify_state | wc -l)" = 2 ] || fail "state after one notice: $(notify_state)"

"$program" --notify --date 2027-03-02 2>err || fail "second run: $? $(cat err)"
notify_history >history
[ "$(wc -l <history)" = 1 ] || fail "the second run sent again: $(cat history)"

# What the dynamic loader opened, and whether the notices' libraries are among it.
loads_glib() { grep -Eq "file=[^ ]*(libglib-2\.0|libgio-2\.0|libnotify|orvanta-notify\.so)" "$1"; }
LD_DEBUG=files "$program" --notify --date 2027-03-02 2>ld.log || fail "nothing new: exit code $?"
grep -q "file=" ld.log || fail "LD_DEBUG tells nothing: $(head -3 ld.log)"
loads_glib ld.log && fail "--notify with nothing new loads: $(grep -E "glib|gio|notify" ld.log | head -3)"
LD_DEBUG=files "$program" --notify --date 2027-03-05 --days 1 2>ld.log || fail "nothing critical: $?"
loads_glib ld.log && fail "--notify with nothing critical loads GLib"
for format in text waybar tmux; do
  LD_DEBUG=files "$program" --status="$format" --date 2027-03-02 >/dev/null 2>ld.log ||
    fail "--status=$format: $?"
  loads_glib ld.log && fail "--status=$format loads GLib"
done

# The next morning the same day is today: a notice of its own, after the day before's; this
# time the module and GLib are loaded.
LD_DEBUG=files "$program" --notify --date 2027-03-03 2>ld.log || fail "next day: $? $(grep -v "file=\|^ *[0-9]*:" ld.log)"
loads_glib ld.log || fail "the notice went out without the module?"
notify_history >history
[ "$(sed -n 2p history | jq -r .summary)" = "Unicorns R. Fictional: Emotional critical today" ] ||
  fail "next day: $(cat history)"
[ "$(wc -l <history)" = 2 ] || fail "next day: $(wc -l <history) notices: $(cat history)"

# Nothing critical in the days asked: nothing sent, silent, exit 0.
"$program" --notify --date 2027-03-05 --days 1 >out 2>err || fail "nothing critical: exit code $?"
[ -s out ] || [ -s err ] && fail "nothing critical wrote [$(cat out err)]"
[ "$(notify_history | wc -l)" = 2 ] || fail "nothing critical sent a notice"

# Two runs at once (the morning's timer and one by hand) send each notice once.
export XDG_STATE_HOME="$work/state-at-once"
before=$(notify_history | wc -l)
"$program" --notify --date 2027-03-02 --days 31 2>err1 &
first=$!
"$program" --notify --date 2027-03-02 --days 31 2>err2 || fail "at once: $? $(cat err2)"
wait "$first" || fail "at once: $? $(cat err1)"
notify_history | tail -n +$((before + 1)) >history
recorded=$(notify_state | tail -n +2 | wc -l)
[ "$recorded" -gt 2 ] || fail "at once: $recorded notices recorded: $(notify_state)"
[ "$(wc -l <history)" = "$recorded" ] && [ "$(sort -u history | wc -l)" = "$recorded" ] ||
  fail "at once: $(wc -l <history) notices shown for $recorded: $(sort history | uniq -d)"

[ "$failures" = 0 ] || xvfb_fail "$failures checks failed"
echo "notify: the notices, once each, and the missing bus and service"
