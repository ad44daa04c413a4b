// SPDX-License-Identifier: GPL-2.0-or-later
// The speaker's sound through SDL2 audio, with the audio subsystem alone (no window).
//
// Segments are rendered as a square wave, sample-exact (a segment's fraction of a sample
// carries into the next), and queued on the default output device as they come. The
// speaker keeps its sound a few buffers ahead of the device (TimelineSpeaker::kLead), so
// the device's next buffer is always there: a sound that finds the queue dry starts at
// once, with no silence put before it, and one cue follows the last without a gap.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sound/audio_output.h"
#include "platform/sound/square_wave.h"

namespace orvanta::sdl {

class SdlAudioOutput final : public sound::AudioOutput {
 public:
  static constexpr int kSampleRateHz = 48000;
  static constexpr std::chrono::milliseconds kDrainLimit{1000};

  // Opens the default audio device; nullptr when there is no audio (nothing is printed).
  static std::unique_ptr<SdlAudioOutput> Open();
  // Waits up to kDrainLimit for the queued sound to play, then closes the audio subsystem.
  ~SdlAudioOutput() override;

  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  // Renders and queues the segments; does not block.
  void Play(std::span<const sound::ToneSegment> segments) override;
  // Drops the queued sound; the device goes silent within its one buffer. Does not block.
  void Stop() override;

 private:
  SdlAudioOutput(std::uint32_t device, int buffer_samples);

  std::uint32_t device_;
  int buffer_samples_;
  sound::SquareWave wave_;
  std::vector<std::int16_t> samples_;
};

}  // namespace orvanta::sdl
