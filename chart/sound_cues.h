// SPDX-License-Identifier: GPL-2.0-or-later
// The chart program's speaker cues. Every sweep sets the tone to each whole frequency of
// its range in turn with no pause between settings, so its length is the time those
// settings take; every cue ends with the speaker off.
#pragma once

#include "chart/command_keys.h"
#include "platform/graphics/graphics.h"
#include "platform/sound/speaker.h"

namespace orvanta::chart {

// After every chart but the first, and on a swap of persons before the swap.
void RisingSweep(sound::Speaker& speaker);
// Twice on a day step, three times on a week step.
void Click(sound::Speaker& speaker);
// On a return to today, and at the start of the title.
void HomeSweep(sound::Speaker& speaker);
// Once, after the first chart; it flashes the blinking palette entry and leaves it yellow.
void OpeningFanfare(sound::Speaker& speaker, graphics::Graphics& graphics);
// The same, flashing the blinking texts through blink.
void OpeningFanfare(sound::Speaker& speaker, const BlinkColour& blink);
// At the start of the exit sequence, and after the title's first frame.
void ClosingSound(sound::Speaker& speaker);

}  // namespace orvanta::chart
