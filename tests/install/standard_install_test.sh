#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the build in the standard layout into a temporary prefix, stripped: what lands
# where (and nothing else), stripped programs, valid desktop entries and metadata (when the
# validators are installed); then the installed programs, started from another folder, find
# their calendar module in lib/orvanta and their documents in share/doc/orvanta, and the
# installed viewer shows README.TXT on key 1 (in tmux); the installed launcher runs the chart
# beside it in a folder that holds only a person file.
#   standard_install_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_lib/tmux.sh
source "$here/../e2e_lib/tmux.sh"
# shellcheck source=../e2e_lib/person_file.sh
source "$here/../e2e_lib/person_file.sh"
# A user's own install, in a home folder whose name has a space.
export HOME="$E2E_TMP/home of a user" XDG_DATA_HOME="$E2E_TMP/data"
prefix="$HOME/.local"
mkdir -p "$HOME" "$E2E_TMP/elsewhere"

ORVANTA_INSTALL_LAYOUT=standard cmake --install "$build" --prefix "$prefix" --strip \
  >"$E2E_TMP/install.log" 2>&1 || e2e_fail "cmake --install failed: $(cat "$E2E_TMP/install.log")"

id=org.orvanta.Orvanta
wanted=(bin/orvant25 bin/orvauto bin/orvprep bin/orvread
  lib/orvanta/orvanta-ical.so lib/orvanta/orvanta-media.so lib/orvanta/orvanta-notify.so
  lib/orvanta/orvanta-pictures.so lib/orvanta/orvanta-plot.so
  share/systemd/user/orvanta-remind.service share/systemd/user/orvanta-remind.timer
  "share/applications/$id.Persons.desktop" "share/applications/$id.desktop"
  share/bash-completion/completions/orvant25 share/bash-completion/completions/orvauto
  share/bash-completion/completions/orvprep share/bash-completion/completions/orvread
  share/doc/orvanta/FONTS.TXT share/doc/orvanta/HISTORY.DOC share/doc/orvanta/README.TXT
  share/doc/orvanta/VENDOR.DOC share/doc/orvanta/copyright share/doc/orvanta/plot.png)
for size in 16 22 24 32 48 64 128 256; do
  wanted+=("share/icons/hicolor/${size}x$size/apps/$id.png")
done
wanted+=("share/icons/hicolor/scalable/apps/$id.svg"
  share/man/man1/orvant25.1 share/man/man1/orvauto.1 share/man/man1/orvprep.1
  share/man/man1/orvread.1 "share/metainfo/$id.metainfo.xml")
listed=$(cd "$prefix" && find . -type f -printf '%P\n' | LC_ALL=C sort)
e2e_expect_eq "the installed files" "$(printf '%s\n' "${wanted[@]}" | LC_ALL=C sort)" "$listed"
for document in FONTS.TXT HISTORY.DOC README.TXT VENDOR.DOC; do
  cmp -s "$source/docs/$document" "$prefix/share/doc/orvanta/$document" ||
    e2e_fail "$document is not installed as written"
done
for file in bin/orvant25 bin/orvprep bin/orvread bin/orvauto lib/orvanta/orvanta-media.so; do
  if readelf -S "$prefix/$file" | grep -q '\.symtab'; then e2e_fail "$file is not stripped"; fi
done
file "$prefix/share/icons/hicolor/48x48/apps/$id.png" | grep -q "48 x 48, 8-bit/color RGBA" ||
  e2e_fail "the 48 x 48 icon is $(file -b "$prefix/share/icons/hicolor/48x48/apps/$id.png")"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/"*.desktop ||
    e2e_fail "desktop-file-validate refuses the entries"
  grep -qx "StartupWMClass=$id" "$prefix/share/applications/$id.desktop" ||
    e2e_fail "the chart's entry does not name the window's class"
  grep -qx "Terminal=true" "$prefix/share/applications/$id.Persons.desktop" ||
    e2e_fail "the editor's entry does not run in a terminal"
else
  echo "desktop-file-validate is not installed: the entries are not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$E2E_TMP/as.log" 2>&1 ||
    e2e_fail "appstreamcli refuses the metadata: $(cat "$E2E_TMP/as.log")"
else
  echo "appstreamcli is not installed: the metadata is not validated"
fi

# The launcher runs the chart installed beside it in a folder without one.
# shellcheck source=launcher_beside.sh
source "$here/launcher_beside.sh"
mkdir -p "$E2E_TMP/launcher"
check_launcher_beside "$prefix/bin" "$E2E_TMP/launcher" e2e_fail

# The reminders' units name the installed program (the prefix has a space), are where the
# user manager looks for them by name (~/.local/share/systemd/user) and systemd finds nothing
# to say of them.
units="$prefix/share/systemd/user"
grep -qxF "ExecStart=\"$prefix/bin/orvant25\" --notify" "$units/orvanta-remind.service" ||
  e2e_fail "the service does not run the installed program: $(grep ExecStart "$units/orvanta-remind.service")"
grep -qx "Persistent=true" "$units/orvanta-remind.timer" || e2e_fail "the timer is not persistent"
if command -v systemd-analyze >/dev/null; then
  mkdir -m 700 "$E2E_TMP/runtime"
  verified=$(cd "$E2E_TMP/elsewhere" && env -u XDG_DATA_HOME -u XDG_DATA_DIRS \
    -u XDG_CONFIG_HOME XDG_RUNTIME_DIR="$E2E_TMP/runtime" systemd-analyze verify --user \
    --man=no orvanta-remind.service orvanta-remind.timer 2>&1) ||
    e2e_fail "systemd-analyze verify refuses the units: $verified"
  [ -z "$verified" ] || e2e_fail "systemd-analyze verify has something to say: $verified"
else
  echo "systemd-analyze is not installed: the units are not verified"
fi

# From another folder, the person file in the data folder, the calendar through the module
# in lib/orvanta (nothing is beside the programs in bin/).
mkdir -p "$XDG_DATA_HOME/orvanta"
e2e_person_file "$XDG_DATA_HOME/orvanta/25ORVAN.CFG" "$E2E_PERSON"
(cd "$E2E_TMP/elsewhere" && "$prefix/bin/orvant25" --ics critical.ics --days 60 >"$E2E_TMP/out" 2>&1) ||
  e2e_fail "the installed chart wrote no calendar: $(cat "$E2E_TMP/out")"
grep -q "BEGIN:VCALENDAR" "$E2E_TMP/elsewhere/critical.ics" || e2e_fail "the calendar is not iCalendar"
grep -q "Unicorns R. Fictional" "$E2E_TMP/elsewhere/critical.ics" ||
  e2e_fail "the calendar is not of the data folder's person"
for program in orvant25 orvprep orvread orvauto; do
  e2e_expect_eq "$program --version" "$program (Orvanta) 2.5" \
    "$("$prefix/bin/$program" --version | head -1)"
done

# The installed viewer from another folder: README.TXT from share/doc/orvanta on key 1.
if ! command -v tmux >/dev/null; then
  echo "tmux is not installed: the installed viewer is not run"
  exit 0
fi
tmux_start "$E2E_TMP/elsewhere"
tmux_run "$(printf %q "$prefix/bin/orvread")"
tmux_wait_for "View README.TXT"
tmux_type 1
first=$(sed -n 1p "$source/docs/README.TXT" | tr -d '\r' | sed 's/ *$//')
tmux_wait_for "Scroll"
e2e_expect_eq "README.TXT's first line" "$first" "$(tmux_row 1)"
tmux_keys Escape
tmux_wait_for "View README.TXT"
tmux_keys Escape
e2e_expect_eq "orvread's exit code" 0 "$(tmux_exit_code)"
echo "installed: ${#wanted[@]} files; the programs find their module and documents"
