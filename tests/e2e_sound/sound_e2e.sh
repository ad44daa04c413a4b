#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The speaker through SDL audio, end to end. The probe plays a rising sweep of 1 Hz steps
# (50 to 8000 Hz, 10 us a step: 79.51 ms) and then 1000 Hz for 200 ms.
#  - Into SDL's disk driver: the file holds that sound, 279.5 ms long, the sweep rising
#    and the tone at 1000 Hz (zero crossings counted), and the probe waited for it (all
#    but the speaker's lead of 30 ms).
#  - The editor's error warble (80,080 steps) into the disk driver: 0.8008 s of sound
#    without a gap, so the audio queue never ran dry while the program kept pace.
#  - With the dummy driver, a driver that does not exist, and an audio device that does
#    not exist: exit 0, nothing printed, and the probe still takes the sound's time.
set -u
probe=$1
rate=48000
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Runs the probe with the given environment; checks exit 0, no output and its duration.
probe_args=()
least_ms=240
run_probe() {
  local what=$1
  shift
  local start end elapsed_ms rc
  start=$(date +%s%N)
  env "$@" "$probe" "${probe_args[@]}" >"$work/out" 2>"$work/err"
  rc=$?
  end=$(date +%s%N)
  elapsed_ms=$(((end - start) / 1000000))
  [ "$rc" -eq 0 ] || fail "$what: exit code $rc"
  [ -s "$work/out" ] && fail "$what: printed on stdout: $(head -c 300 "$work/out")"
  [ -s "$work/err" ] && fail "$what: printed on stderr: $(head -c 300 "$work/err")"
  if [ "$elapsed_ms" -lt "$least_ms" ] || [ "$elapsed_ms" -gt 10000 ]; then
    fail "$what: took $elapsed_ms ms; the program should wait for its sound"
  fi
  echo "$what: exit $rc, $elapsed_ms ms"
}

run_probe "disk driver" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw"
run_probe "dummy driver" SDL_AUDIODRIVER=dummy
run_probe "no such driver" SDL_AUDIODRIVER=no-such-driver
run_probe "no such device" SDL_AUDIODRIVER=alsa AUDIODEV=no-such-device

[ -s "$work/sound.raw" ] || { fail "the disk driver wrote no sound"; exit 1; }

# Mono signed 16-bit samples at $rate Hz. Zero crossings between two times (seconds
# from the first sounding sample) measure frequency: a square wave crosses twice a cycle.
report=$(od -An -v -t d2 -w2 "$work/sound.raw" | awk -v rate="$rate" '
  { s[n++] = $1 }
  END {
    first = -1; last = -1
    for (i = 0; i < n; i++) if (s[i] != 0) { if (first < 0) first = i; last = i }
    if (first < 0) { print "length_ms 0"; exit }
    printf "length_ms %.1f\n", (last - first + 1) * 1000 / rate
    split("sweep_start 0 0.040 sweep_end 0.03951 0.07951 sweep 0 0.07951 tone 0.090 0.270", r, " ")
    for (k = 1; k <= 12; k += 3) {
      from = first + int(r[k + 1] * rate); to = first + int(r[k + 2] * rate)
      c = 0; sign = 0
      for (i = from; i < to; i++) {
        v = s[i] > 0 ? 1 : (s[i] < 0 ? -1 : 0)
        if (v != 0) { if (sign != 0 && v != sign) c++; sign = v }
      }
      printf "%s %d\n", r[k], c
    }
  }')
echo "$report"
value() { echo "$report" | awk -v key="$1" '$1 == key { print $2 }'; }

within() {  # name value low high
  awk -v v="$2" -v lo="$3" -v hi="$4" 'BEGIN { exit !(v >= lo && v <= hi) }' ||
    fail "$1 is $2, expected $3 to $4"
}
within "sound length (ms)" "$(value length_ms)" 278 281
# 50-4049 Hz in the first 40 ms: 164 crossings; 4001-8000 Hz in the last 40 ms: 480;
# the whole glide: 2 x 10 us x (50 + ... + 8000) = 640.
within "crossings, first 40 ms of the sweep" "$(value sweep_start)" 156 172
within "crossings, last 40 ms of the sweep" "$(value sweep_end)" 468 492
within "crossings, whole sweep" "$(value sweep)" 632 648
# 180 ms of 1000 Hz: 360 crossings.
within "crossings, 180 ms of the 1000 Hz tone" "$(value tone)" 358 362

# The warble: its length, its longest silence inside (a queue that ran dry), and its
# crossings: 2 x 10 us x 80 x (500 + ... + 1500) = 1601.6.
probe_args=(--warble)
least_ms=760
run_probe "warble, disk driver" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/warble.raw"
warble=$(od -An -v -t d2 -w2 "$work/warble.raw" | awk -v rate="$rate" '
  { s[n++] = $1 }
  END {
    first = -1; last = -1
    for (i = 0; i < n; i++) if (s[i] != 0) { if (first < 0) first = i; last = i }
    if (first < 0) { print "0 0 0"; exit }
    gap = 0; run = 0; c = 0; sign = 0
    for (i = first; i <= last; i++) {
      if (s[i] == 0) { run++; if (run > gap) gap = run; continue }
      run = 0
      v = s[i] > 0 ? 1 : -1
      if (sign != 0 && v != sign) c++
      sign = v
    }
    printf "%.1f %.2f %d\n", (last - first + 1) * 1000 / rate, gap * 1000 / rate, c
  }')
read -r warble_ms warble_gap_ms warble_crossings <<<"$warble"
echo "warble: $warble_ms ms, longest silence inside $warble_gap_ms ms, $warble_crossings crossings"
within "warble length (ms)" "$warble_ms" 799 803
within "longest silence inside the warble (ms)" "$warble_gap_ms" 0 0.1
within "crossings, warble" "$warble_crossings" 1590 1614

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all sound checks passed"
