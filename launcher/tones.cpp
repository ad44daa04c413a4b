// SPDX-License-Identifier: GPL-2.0-or-later
#include "launcher/tones.h"

#include <array>
#include <span>

namespace orvanta::launcher {

namespace {

// Every whole frequency from from_hz to to_hz (either direction), each held hold_ms; a hold
// of 0 replaces the tone by the next one at once.
struct ToneSweep {
  int from_hz;
  int to_hz;
  int hold_ms;
};

constexpr std::array kReady{ToneSweep{1100, 1250, 1}};
constexpr std::array kAlarmRound{ToneSweep{500, 1500, 0}, ToneSweep{1500, 500, 0}};
constexpr int kAlarmRounds = 40;

void PlaySweeps(sound::Speaker& speaker, std::span<const ToneSweep> sweeps) {
  for (const ToneSweep& sweep : sweeps) {
    const int step = sweep.to_hz >= sweep.from_hz ? 1 : -1;
    for (int freq_hz = sweep.from_hz;; freq_hz += step) {
      speaker.Sound(freq_hz);
      if (sweep.hold_ms > 0) speaker.Delay(sweep.hold_ms);
      if (freq_hz == sweep.to_hz) break;
    }
  }
}

}  // namespace

void PlayReadyTone(sound::Speaker& speaker) {
  PlaySweeps(speaker, kReady);
  speaker.NoSound();
}

void PlayAlarm(sound::Speaker& speaker) {
  for (int round = 0; round < kAlarmRounds; ++round) PlaySweeps(speaker, kAlarmRound);
  speaker.NoSound();
}

}  // namespace orvanta::launcher
