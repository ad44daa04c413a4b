#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Makes the Debian package orvanta_2.5-1_amd64.deb: configures the package's own build (the
# system's shared libraries, Release, the standard layout under /usr, where GNUInstallDirs
# puts the modules into /usr/lib/<multiarch>/orvanta) in BUILD_DIR (default:
# build-deb), builds what the package holds, and runs `cpack -G DEB`, which puts the package
# into OUT_DIR (default: the build folder). Prints the package's path.
#   scripts/deb.sh [BUILD_DIR [OUT_DIR]]
# Install it with `sudo apt install ./orvanta_2.5-1_amd64.deb`.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$top/build-deb"}
out=${2:-"$build"}
jobs=${ORVANTA_JOBS:-$(nproc)}
mkdir -p "$build" "$out"
log="$build/deb.log"
# Only what the package installs: the tests and benchmarks of the package's build are not
# built (nor by cpack, with CMAKE_SKIP_INSTALL_ALL_DEPENDENCY).
targets=(orvant25 orvprep orvread orvauto orvanta_media orvanta_ical orvanta_plot orvanta_pictures orv_icons
  orv_debian_changelog orv_man_pages_compressed)
if ! {
  cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DORVANTA_DEBIAN_PACKAGE=ON \
    -DCMAKE_INSTALL_PREFIX=/usr \
    -DORVANTA_INSTALL_LAYOUT=standard -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON &&
    cmake --build "$build" -j "$jobs" --target "${targets[@]}" &&
    (cd "$build" && cpack -G DEB -B "$out")
} >"$log" 2>&1; then
  cat "$log" >&2
  echo "Making the package failed; the output is in $log" >&2
  exit 1
fi
rm -rf "$out/_CPack_Packages"
ls "$out"/orvanta_*_*.deb
