# SPDX-License-Identifier: GPL-2.0-or-later
# shellcheck shell=bash
# The notification tests' desktop: a private session bus and dunst under Xvfb. Source after
# ../e2e_lib/xvfb.sh, then:
#
#   notify_bus_start                 starts a private session bus (session_bus.conf: no
#                                    service files) and exports DBUS_SESSION_BUS_ADDRESS.
#   notify_dunst_start ICON_DIR      starts dunst on that bus under a fresh Xvfb, finding
#                                    icons in ICON_DIR, and waits until it owns the service.
#   notify_history                   every notice dunst took, oldest first, as JSON Lines
#                                    {"summary","body","appname","icon_path"}.
#   notify_state                     the state file of $XDG_STATE_HOME.

notify_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

notify_bus_start() {
  local address="$XVFB_TMP/bus.address"
  dbus-daemon --config-file="$notify_here/session_bus.conf" --nofork --print-address=3 \
    3>"$address" 2>"$XVFB_TMP/dbus.log" &
  xvfb_track $!
  e2e_wait_file "$address" || xvfb_fail "the session bus did not start: $(cat "$XVFB_TMP/dbus.log")"
  DBUS_SESSION_BUS_ADDRESS=$(head -1 "$address")
  export DBUS_SESSION_BUS_ADDRESS
}

notify_service_owned() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications 2>/dev/null |
    grep -q "boolean true"
}

notify_dunst_start() {
  local icons=$1
  xvfb_start 800x600x24
  # Every notice stays on the screen until the test closes it, each one on its own (no
  # stacking of equal notices, which would hide one sent twice), and all of them kept.
  cat >"$XVFB_TMP/dunstrc" <<CONFIG
[global]
  notification_limit = 0
  stack_duplicates = false
  history_length = 1000
  icon_path = $icons
  idle_threshold = 0
[urgency_low]
  timeout = 0
[urgency_normal]
  timeout = 0
[urgency_critical]
  timeout = 0
CONFIG
  dunst -config "$XVFB_TMP/dunstrc" >"$XVFB_TMP/dunst.log" 2>&1 &
  xvfb_track $!
  XVFB_LOGS+=("$XVFB_TMP/dunst.log")
  e2e_wait_until "$E2E_DEADLINE" notify_service_owned ||
    xvfb_fail "dunst does not own org.freedesktop.Notifications"
}

_notify_all_closed() {
  dunstctl close-all
  [ "$(dunstctl count displayed)" = 0 ] && [ "$(dunstctl count waiting)" = 0 ]
}

notify_history() {
  # Closing moves the notices on the screen into the history; waiting ones come up first.
  e2e_wait_until "$E2E_DEADLINE" _notify_all_closed
  dunstctl history | jq -c '.data[0] | reverse | .[] |
    {summary: .summary.data, body: .body.data, appname: .appname.data, icon_path: .icon_path.data}'
}

notify_state() { cat "$XDG_STATE_HOME/orvanta/notified" 2>/dev/null; }
