// SPDX-License-Identifier: GPL-2.0-or-later
// Renders tone segments as a square wave in 16-bit samples.
//
// The phase runs on across segments (and holds through silence), so a tone change never
// restarts a cycle: a sweep of 10-us steps is one continuous glide. Each sample is the
// average of the wave over its sample period, which keeps segments shorter than a sample
// exact and softens the aliasing of high tones.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/sound/audio_output.h"

namespace orvanta::sound {

struct SquareWave {
  int sample_rate_hz = 48000;
  std::int16_t amplitude = 6000;
  double phase_cycles = 0;  // position in the current cycle, [0, 1): the first half is high
  double filled = 0;        // part of the next sample already covered, [0, 1)
  double sum = 0;           // the wave's integral over that part, in sample periods
};

// Appends to out every sample that the segments complete; a sample that the last segment
// ends inside stays in wave and is completed by the next call.
void RenderSquareWave(SquareWave& wave, std::span<const ToneSegment> segments,
                      std::vector<std::int16_t>& out);

}  // namespace orvanta::sound
