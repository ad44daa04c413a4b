#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Configures and builds Orvanta into the given build folder (default: build); further
# arguments go to CMake's configure step, and $ORVANTA_BUILD_TARGET (if set) names the
# targets to build, separated by blanks. The compiler's output goes to BUILD/build.log and is shown only
# when the build fails.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$top/build"}
shift || true
mkdir -p "$build"
log="$build/build.log"
target=()
if [[ -n "${ORVANTA_BUILD_TARGET:-}" ]]; then
  read -r -a names <<<"$ORVANTA_BUILD_TARGET"
  target=(--target "${names[@]}")
fi
if ! { cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANTA_WERROR=ON "$@" &&
  cmake --build "$build" -j "$(nproc)" "${target[@]}"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "The build failed; its output is in $log" >&2
  exit 1
fi
