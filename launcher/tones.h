// SPDX-License-Identifier: GPL-2.0-or-later
// The launcher's two speaker cues. Each ends with the speaker off.
#pragma once

#include "platform/sound/speaker.h"

namespace orvanta::launcher {

// A short rising tone before the chart starts and after it ran: 1100 Hz up to 1250 Hz,
// each frequency held 1 ms.
void PlayReadyTone(sound::Speaker& speaker);
// Forty up-and-down sweeps between 500 Hz and 1500 Hz with no delay between steps, so its
// length is the speaker's step length times 80,080 steps.
void PlayAlarm(sound::Speaker& speaker);

}  // namespace orvanta::launcher
