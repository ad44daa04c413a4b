#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# key_to_chart_bench with a real window on a private Xvfb server (software GL), which runs on
# the same core as the bench when it is pinned (bench/run.sh pins this script): the frames
# go through the X server as on a desktop.
#   key_to_chart_xvfb.sh [BUILD_DIR] [KEYS]     (default: build, 60 keys)
# Exits as the bench does; 77 without Xvfb.
set -u
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-"$top/build"}" && pwd)
keys=${2:-60}
bench="$build/bin/key_to_chart_bench"
[[ -x "$bench" ]] || { echo "$bench is not built" >&2; exit 2; }
# shellcheck source=../../tests/e2e_lib/xvfb.sh
source "$top/tests/e2e_lib/xvfb.sh"
xvfb_require Xvfb
xvfb_start 1280x1024x24
LIBGL_ALWAYS_SOFTWARE=1 "$bench" "$keys"
