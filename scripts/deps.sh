#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the Debian packages that building and testing Orvanta need, when any is
# missing (apt-get; through sudo when not root).
set -euo pipefail

packages=(
  g++ cmake make ninja-build pkg-config git
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libncurses-dev libpng-dev zlib1g-dev libx11-dev nlohmann-json3-dev libsixel-dev
  libgif-dev
  libchafa-dev
  libcli11-dev libical-dev groff-base libcairo2-dev
  poppler-utils libxml2-utils
  hershey-fonts-data console-data
  tmux xvfb xdotool x11-utils x11-apps imagemagick sox xterm kitty libgl1-mesa-dri fonts-dejavu-core time hyperfine
  clang-14 libclang-rt-14-dev
  emscripten chromium
  dpkg-dev fakeroot lintian desktop-file-utils appstream file binutils
  libnotify-dev dunst dbus libnotify-bin systemd stress-ng jq
)
# The chart page's browser tests install puppeteer-core, and the calendar's test ical.js,
# with npm; a Node.js from elsewhere (which brings its own npm) is left as it is.
command -v npm >/dev/null || packages+=(nodejs npm)

# One query for all of them (a query each would take half a second before every run.sh).
declare -A installed=()
while IFS=' ' read -r name status; do
  [ "$status" = "install ok installed" ] && installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
