// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sound/tone_sweeps.h"

namespace orvanta::sound {

// Plays each sweep in 1 Hz steps and tests for the end after sounding, so both ends are heard and
// equal ends give one tone.
void PlaySweeps(Speaker& speaker, std::span<const ToneSweep> sweeps) {
  for (const ToneSweep& sweep : sweeps) {
    const int step = sweep.to_hz >= sweep.from_hz ? 1 : -1;
    for (int freq_hz = sweep.from_hz;; freq_hz += step) {
      speaker.Sound(freq_hz);
      if (sweep.hold_ms > 0) speaker.Delay(sweep.hold_ms);
      if (freq_hz == sweep.to_hz) break;
    }
  }
}

}  // namespace orvanta::sound
