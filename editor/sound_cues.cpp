// SPDX-License-Identifier: GPL-2.0-or-later
#include "editor/sound_cues.h"

#include <array>
#include <span>

namespace orvanta::editor {

namespace {

// Every whole frequency from from_hz to to_hz (either direction), each held hold_ms;
// a hold of 0 replaces the tone by the next one at once.
struct ToneSweep {
  int from_hz;
  int to_hz;
  int hold_ms;
};

constexpr std::array kChirp{ToneSweep{1100, 1250, 1}};
constexpr std::array kWarbleRound{ToneSweep{500, 1500, 0}, ToneSweep{1500, 500, 0}};
constexpr int kWarbleRounds = 40;
constexpr std::array kClosing{ToneSweep{2000, 1700, 1}, ToneSweep{1500, 1800, 1},
                              ToneSweep{1400, 2200, 1}, ToneSweep{100, 100, 200}};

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

void PlayPromptChirp(sound::Speaker& speaker) {
  PlaySweeps(speaker, kChirp);
  speaker.NoSound();
}

void PlayErrorWarble(sound::Speaker& speaker) {
  for (int round = 0; round < kWarbleRounds; ++round) PlaySweeps(speaker, kWarbleRound);
  speaker.NoSound();
}

void PlayClosingSweep(sound::Speaker& speaker) {
  PlaySweeps(speaker, kClosing);
  speaker.NoSound();
}

void PlayClosingSweepThenCheckBreak(console::Console& console, sound::Speaker& speaker) {
  PlayClosingSweep(speaker);
  console.keyboard().CheckBreak();
}

}  // namespace orvanta::editor
