// SPDX-License-Identifier: GPL-2.0-or-later
// The speaker's sound through the browser's WebAudio: the tone segments rendered as the
// window renders them (platform/sound/square_wave.h) and handed to the page's script,
// which queues them as audio buffers one behind the other. The browser lets a page sound
// only after a key or a click; until then, and while the page's mute button is on, the
// script drops them (the program keeps its time all the same).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/sound/audio_output.h"
#include "platform/sound/square_wave.h"

namespace orvanta::web {

class WebAudioOutput final : public sound::AudioOutput {
 public:
  static constexpr int kSampleRateHz = 48000;

  WebAudioOutput() { wave_.sample_rate_hz = kSampleRateHz; }
  void Play(std::span<const sound::ToneSegment> segments) override;

 private:
  sound::SquareWave wave_;
  std::vector<std::int16_t> samples_;
};

}  // namespace orvanta::web
