// SPDX-License-Identifier: GPL-2.0-or-later
#include "editor/sound_cues.h"

#include <array>

#include "platform/sound/tone_sweeps.h"

namespace orvanta::editor {

namespace {

using sound::ToneSweep;

// Plays the closing cue from a fixed table of sweeps and then switches the speaker off; one
// variant looks for a break afterwards.
constexpr std::array kClosing{ToneSweep{2000, 1700, 1}, ToneSweep{1500, 1800, 1},
                              ToneSweep{1400, 2200, 1}, ToneSweep{100, 100, 200}};

}  // namespace

void PlayClosingSweep(sound::Speaker& speaker) {
  sound::PlaySweeps(speaker, kClosing);
  speaker.NoSound();
}

void PlayClosingSweepThenCheckBreak(console::Console& console, sound::Speaker& speaker) {
  PlayClosingSweep(speaker);
  // Comes after NoSound, so a break that ends the program here leaves the speaker silent.
  console.keyboard().CheckBreak();
}

}  // namespace orvanta::editor
