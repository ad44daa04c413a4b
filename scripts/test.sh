#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs what is missing, builds from nothing in build-test/ and runs every test:
# unit and screen tests, then the end-to-end tests (tmux, Xvfb, SDL's disk audio); then
# a Release build of the programs (build-release/), warnings as errors; the unit and screen
# tests again under AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer (build-sanitize/), and, when clang is there, each fuzz target for a short,
# fixed number of inputs (build-fuzz/).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# Each stage's time goes to stderr as it ends, so that a slow one is seen in the CI log.
stage_start=$SECONDS
stage_done() {
  echo "test.sh: $1 took $((SECONDS - stage_start)) s" >&2
  stage_start=$SECONDS
}
"$top/scripts/deps.sh"
stage_done "the dependencies"
build="$top/build-test"
rm -rf "$build"
"$top/scripts/build.sh" "$build"
stage_done "the build"
cd "$build"
# Unit and screen tests in parallel (with them the Debian package, made in a build of its
# own); then the end-to-end tests one at a time, since they time real terminals, windows
# and sound, which a loaded machine would disturb.
ctest --output-on-failure -j "$(nproc)" --timeout 600 -LE e2e </dev/null
stage_done "the unit and screen tests"
ctest --output-on-failure --timeout 600 -L e2e </dev/null
stage_done "the end-to-end tests"

# The programs and modules as a distribution builds them (Release), warnings as errors: the
# Debian compiler's optimiser warns of things the builds above never see.
release="$top/build-release"
rm -rf "$release"
ORVANTA_BUILD_TARGET=orv_programs "$top/scripts/build.sh" "$release" -DCMAKE_BUILD_TYPE=Release
stage_done "the Release build"

# Any finding of a sanitizer fails its test.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
sanitize="$top/build-sanitize"
rm -rf "$sanitize"
"$top/scripts/build.sh" "$sanitize" -DORVANTA_SANITIZE=ON
stage_done "the sanitizer build"
cd "$sanitize"
# The package is the same as above: it is not made again.
ctest --output-on-failure -j "$(nproc)" --timeout 600 -LE 'e2e|fuzz|deb' </dev/null
stage_done "the tests under the sanitizers"

clangxx=$(command -v clang++-14 || command -v clang++ || true)
if [[ -n "$clangxx" ]]; then
  fuzz="$top/build-fuzz"
  rm -rf "$fuzz"
  # The fuzz targets, and the modules, whose links differ under clang's sanitizers (the
  # whole tree would take three times as long and test nothing more here).
  CC=${clangxx/clang++/clang} CXX=$clangxx \
    ORVANTA_BUILD_TARGET="fuzz_targets orvanta_ical orvanta_media" \
    "$top/scripts/build.sh" "$fuzz" -DORVANTA_FUZZ=ON -DORVANTA_WERROR=OFF
  stage_done "the fuzz build"
  cd "$fuzz"
  ctest --output-on-failure -j "$(nproc)" --timeout 600 -L fuzz </dev/null
  stage_done "the fuzz runs"
else
  echo "clang++ is not installed: the fuzz targets are not run" >&2
fi
