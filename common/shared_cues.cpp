// SPDX-License-Identifier: GPL-2.0-or-later
#include "common/shared_cues.h"

#include <array>

#include "platform/sound/tone_sweeps.h"

namespace orvanta::common {

namespace {

using sound::ToneSweep;

// Plays each cue by handing a constant sweep table to PlaySweeps, then switches the speaker off.
constexpr std::array kChirp{ToneSweep{1100, 1250, 1}};
// With both end frequencies counted, a sweep has 1001 steps and a round 2002; 40 rounds make
// 80,080.
constexpr std::array kWarbleRound{ToneSweep{500, 1500}, ToneSweep{1500, 500}};
constexpr int kWarbleRounds = 40;

}  // namespace

void PlayChirp(sound::Speaker& speaker) {
  sound::PlaySweeps(speaker, kChirp);
  speaker.NoSound();
}

void PlayWarble(sound::Speaker& speaker) {
  for (int round = 0; round < kWarbleRounds; ++round) sound::PlaySweeps(speaker, kWarbleRound);
  speaker.NoSound();
}

}  // namespace orvanta::common
