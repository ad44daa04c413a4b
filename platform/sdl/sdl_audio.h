// SPDX-License-Identifier: GPL-2.0-or-later
// The speaker's sound through SDL2 audio, with the audio subsystem alone (no window).
//
// Segments are rendered as a square wave and queued on the default output device, about
// kCushion ahead of the device: a silence of that length goes in ahead of a sound that
// finds the queue dry, and silence that begins a hand-over is lengthened or shortened to bring
// the queue back to it. So the device never starves between the speaker's hand-overs of
// about 10 ms, and a device clock that runs a little fast or slow never opens gaps in a
// sound or lets it lag further behind; the sound is heard about kCushion after the
// program issued it.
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
  static constexpr std::chrono::milliseconds kCushion{40};
  static constexpr std::chrono::milliseconds kDrainLimit{1000};

  // Opens the default audio device; nullptr when there is no audio (nothing is printed).
  static std::unique_ptr<SdlAudioOutput> Open();
  // Waits up to kDrainLimit for the queued sound to play, then closes the audio subsystem.
  ~SdlAudioOutput() override;

  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  // Renders and queues the segments; does not block.
  void Play(std::span<const sound::ToneSegment> segments) override;

 private:
  SdlAudioOutput(std::uint32_t device, int buffer_samples);

  std::uint32_t device_;
  int buffer_samples_;
  sound::SquareWave wave_;
  std::vector<std::int16_t> samples_;
};

}  // namespace orvanta::sdl
