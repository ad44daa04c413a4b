// SPDX-License-Identifier: GPL-2.0-or-later
// Speaker cues made of sweeps: the tone set to each whole frequency of a range in turn.
#pragma once

#include <span>

#include "platform/sound/speaker.h"

namespace orvanta::sound {

// Every whole frequency from from_hz to to_hz, either direction, each held hold_ms; a hold
// of 0 replaces the tone by the next one at once, so the sweep lasts as long as those
// settings take.
struct ToneSweep {
  int from_hz;
  int to_hz;
  int hold_ms = 0;
};

// Plays the sweeps in order, leaving the last tone sounding; may block while sound plays.
void PlaySweeps(Speaker& speaker, std::span<const ToneSweep> sweeps);

}  // namespace orvanta::sound
