#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The Debian package: scripts/deb.sh makes orvanta_2.5-1_amd64.deb; its control data has
# the dependencies that dpkg-shlibdeps computed; lintian reports no error and no warning but
# the one for packages uploaded to Debian; unpacked with
# dpkg-deb -x into a temporary root it holds the standard layout under /usr, stripped, with
# the copyright, the changelog and the manual pages as Debian wants them, and its programs
# run from there (--version; --ics through the module in usr/lib/<multiarch>/orvanta; the
# viewer's README.TXT from usr/share/doc/orvanta; the launcher runs the chart beside it in a
# folder that holds only a person file). No
# maintainer scripts: nothing keeps the package after apt remove.
#   deb_test.sh SOURCE_DIR PACKAGE_BUILD_DIR
set -u
source=$1
package_build=$2
for tool in dpkg-deb dpkg-shlibdeps cpack; do
  command -v "$tool" >/dev/null || {
    echo "SKIP: $tool is not installed"
    exit 77
  }
done
tmp=$(mktemp -d "${TMPDIR:-/tmp}/orv-deb.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# shellcheck source=../e2e_lib/person_file.sh
source "$(dirname "$0")/../e2e_lib/person_file.sh"

cores=$(nproc)
deb=$(ORVANTA_JOBS=$((cores < 6 ? cores : 6)) "$source/scripts/deb.sh" "$package_build" "$tmp/out") ||
  fail "scripts/deb.sh failed"
[[ "$deb" == "$tmp/out/orvanta_2.5-1_amd64.deb" && -f "$deb" ]] || fail "the package is [$deb]"

field() { dpkg-deb -f "$deb" "$1"; }
dpkg-deb -e "$deb" "$tmp/control"
for script in preinst postinst prerm postrm; do
  [[ ! -e "$tmp/control/$script" ]] || fail "the package has a $script script"
done
[[ "$(field Package) $(field Version) $(field Architecture)" == "orvanta 2.5-1 amd64" ]] ||
  fail "control: $(dpkg-deb -f "$deb")"
depends=$(field Depends)
for library in libc6 libsdl2-2.0-0 libical3 libcairo2 libpng16-16 libtinfo6 libnotify4; do
  [[ "$depends" == *"$library ("* ]] || fail "Depends lacks $library: $depends"
done
# The plot's fonts, which no library links.
[[ ", $depends," == *", fonts-dejavu-core,"* ]] || fail "Depends lacks fonts-dejavu-core: $depends"

if command -v lintian >/dev/null; then
  lintian --tag-display-limit 0 "$deb" >"$tmp/lintian.log" 2>&1
  if grep -q '^E:' "$tmp/lintian.log"; then fail "lintian: $(cat "$tmp/lintian.log")"; fi
  echo "lintian: $(grep -c '^W:' "$tmp/lintian.log") warnings"
  grep '^W:' "$tmp/lintian.log"
  # The one warning left is for packages uploaded to Debian, which this one is not.
  if grep '^W:' "$tmp/lintian.log" | grep -qv initial-upload-closes-no-bugs; then
    fail "lintian warns: $(grep '^W:' "$tmp/lintian.log" | grep -v initial-upload-closes-no-bugs)"
  fi
else
  echo "lintian is not installed: the package is not linted"
fi

root="$tmp/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
usr="$root/usr"
# The modules are in the multiarch library folder that GNUInstallDirs gives a /usr prefix.
modules=$(cd "$usr" && echo lib/*-linux-gnu/orvanta)
for file in bin/orvant25 bin/orvprep bin/orvread bin/orvauto "$modules/orvanta-media.so" \
  "$modules/orvanta-ical.so" "$modules/orvanta-plot.so" "$modules/orvanta-pictures.so" \
  "$modules/orvanta-notify.so"; do
  [[ -f "$usr/$file" ]] || fail "$file is not in the package"
  if readelf -S "$usr/$file" | grep -q '\.symtab'; then fail "$file is not stripped"; fi
done
# The reminders' user units, enabled by no one: the service runs the packaged program.
grep -qxF 'ExecStart="/usr/bin/orvant25" --notify' "$usr/lib/systemd/user/orvanta-remind.service" ||
  fail "the packaged service does not run /usr/bin/orvant25"
grep -qx "Persistent=true" "$usr/lib/systemd/user/orvanta-remind.timer" ||
  fail "the packaged timer is not persistent"
if command -v systemd-analyze >/dev/null; then
  # /usr/bin/orvant25 is the package's, not yet on this machine: the one thing to be said.
  mkdir -m 700 "$tmp/runtime"
  verified=$(XDG_RUNTIME_DIR="$tmp/runtime" systemd-analyze verify --user --man=no \
    "$usr/lib/systemd/user/orvanta-remind.service" "$usr/lib/systemd/user/orvanta-remind.timer" \
    2>&1 | grep -vx "orvanta-remind.service: Command /usr/bin/orvant25 is not executable: No such file or directory")
  [ -z "$verified" ] || fail "systemd-analyze verify has something to say: $verified"
fi
head -1 "$usr/share/doc/orvanta/copyright" |
  grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
  fail "the copyright is not in the machine-readable format"
zcat "$usr/share/doc/orvanta/changelog.Debian.gz" | head -1 | grep -q "^orvanta (2.5-1) " ||
  fail "no changelog of 2.5-1"
for page in orvant25 orvprep orvread orvauto; do
  gzip -t "$usr/share/man/man1/$page.1.gz" || fail "no compressed manual page of $page"
  [[ -f "$usr/share/bash-completion/completions/$page" ]] || fail "no completion of $page"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$usr/share/applications/"*.desktop || fail "the desktop entries are refused"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$usr/share/metainfo/"*.metainfo.xml >"$tmp/as.log" 2>&1 ||
    fail "the metadata is refused: $(cat "$tmp/as.log")"
fi

export HOME="$tmp/home" XDG_DATA_HOME="$tmp/data"
mkdir -p "$tmp/work"
for program in orvant25 orvprep orvread orvauto; do
  [[ "$("$usr/bin/$program" --version | head -1)" == "$program (Orvanta) 2.5" ]] ||
    fail "$program --version from the package"
done
e2e_person_file "$tmp/work/25ORVAN.CFG" "$E2E_PERSON"
(cd "$tmp/work" && "$usr/bin/orvant25" --ics critical.ics --days 30 >"$tmp/out.log" 2>&1) ||
  fail "--ics from the package: $(cat "$tmp/out.log")"
grep -q "BEGIN:VCALENDAR" "$tmp/work/critical.ics" || fail "--ics wrote no calendar"
# The viewer reads README.TXT from usr/share/doc/orvanta (key 1, plain lines on a pipe).
(cd "$tmp/work" && printf 1 | timeout 20 "$usr/bin/orvread" >"$tmp/out.log" 2>&1) ||
  fail "orvread from the package: $(tail -5 "$tmp/out.log")"
grep -qxF "$(head -1 "$source/docs/README.TXT" | tr -d '\r')" "$tmp/out.log" ||
  fail "orvread from the package did not show README.TXT"
# orvauto in /usr/bin, on a folder without a chart program, runs /usr/bin/orvant25 there.
# shellcheck source=launcher_beside.sh
source "$(dirname "$0")/launcher_beside.sh"
mkdir -p "$tmp/launcher"
check_launcher_beside "$usr/bin" "$tmp/launcher" fail
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes; Depends: $depends"
