// SPDX-License-Identifier: GPL-2.0-or-later
// The speaker cues the text programs share. Each ends with the speaker off.
#pragma once

#include "platform/sound/speaker.h"

namespace orvanta::common {

// A short rising chirp, 1100 Hz up to 1250 Hz, each frequency held 1 ms: the editor's
// before every wait for an answer or a key, the launcher's before and after the chart.
void PlayChirp(sound::Speaker& speaker);
// Forty up-and-down sweeps between 500 Hz and 1500 Hz with no delay between steps, so its
// length is the speaker's step length times 80,080 steps: after a refused answer, or a
// chart that could not be started.
void PlayWarble(sound::Speaker& speaker);

}  // namespace orvanta::common
