// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sound/square_wave.h"

#include <algorithm>
#include <cmath>

namespace orvanta::sound {

namespace {

// Integral of the square wave (+1 then -1 each cycle) from phase 0 to phase_cycles within
// one cycle: whole cycles integrate to nothing.
double CycleIntegral(double phase_cycles) {
  // The integral climbs to 0.5 at mid-cycle and falls back to 0 at the end: phase 0.75 gives 0.25.
  return phase_cycles < 0.5 ? phase_cycles : 1.0 - phase_cycles;
}

}  // namespace

void RenderSquareWave(SquareWave& wave, std::span<const ToneSegment> segments,
                      std::vector<std::int16_t>& out) {
  const double rate = wave.sample_rate_hz;
  for (const ToneSegment& segment : segments) {
    // Length in samples, fractions kept: 10 us at 48000 Hz is 0.48 of a sample.
    double remaining = static_cast<double>(segment.duration.count()) * rate / 1e6;
    const double cycles_per_sample = segment.freq_hz > 0 ? segment.freq_hz / rate : 0.0;
    while (remaining > 1e-9) {
      // Stops at the sample's end or the segment's, whichever comes first, so one sample can
      // gather several short segments.
      const double take = std::min(remaining, 1.0 - wave.filled);
      if (cycles_per_sample > 0) {
        const double start = wave.phase_cycles;
        const double end = start + take * cycles_per_sample;
        const double whole = std::floor(end);
        const double end_in_cycle = end - whole;
        // Whole cycles add nothing, so only the end's place in its cycle counts; the division
        // turns cycles into sample periods.
        wave.sum += (CycleIntegral(end_in_cycle) - CycleIntegral(start)) / cycles_per_sample;
        wave.phase_cycles = end_in_cycle;
      }
      remaining -= take;
      wave.filled += take;
      // The tolerance lets a sample that rounding left just short of full still count as complete.
      if (wave.filled >= 1.0 - 1e-9) {
        const double level = std::clamp(wave.sum, -1.0, 1.0) * wave.amplitude;
        out.push_back(static_cast<std::int16_t>(std::lround(level)));
        wave.filled = 0;
        wave.sum = 0;
      }
    }
  }
}

}  // namespace orvanta::sound
