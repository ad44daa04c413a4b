// SPDX-License-Identifier: GPL-2.0-or-later
// The chart program's speaker cues. Every sweep sets the tone to each whole frequency of
// its range in turn with no pause between settings, so its length is the time those
// settings take; every cue ends with the speaker off.
#pragma once

#include <span>

#include "platform/graphics/graphics.h"
#include "platform/sound/speaker.h"

namespace orvanta::chart {

// Every whole frequency from from_hz to to_hz, either direction, one after the other.
struct ToneSweep {
  int from_hz;
  int to_hz;
};

// Plays the sweeps in order, leaving the last tone sounding; may block while sound plays.
void PlaySweeps(sound::Speaker& speaker, std::span<const ToneSweep> sweeps);

// After every chart but the first, and on a swap of persons before the swap.
void RisingSweep(sound::Speaker& speaker);
// Twice on a day step, three times on a week step.
void Click(sound::Speaker& speaker);
// On a return to today, and at the start of the title.
void HomeSweep(sound::Speaker& speaker);
// Once, after the first chart; it flashes the blinking palette entry and leaves it yellow.
void OpeningFanfare(sound::Speaker& speaker, graphics::Graphics& graphics);
// At the start of the exit sequence, and after the title's first frame.
void ClosingSound(sound::Speaker& speaker);

}  // namespace orvanta::chart
