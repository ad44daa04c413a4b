// SPDX-License-Identifier: GPL-2.0-or-later
// Where the speaker's sound goes: a sink of tone segments laid end to end.
#pragma once

#include <chrono>
#include <span>

namespace orvanta::sound {

// One stretch of the speaker's output: a square wave of freq_hz, or silence when freq_hz is 0.
struct ToneSegment {
  int freq_hz = 0;
  std::chrono::microseconds duration{0};
  bool operator==(const ToneSegment&) const = default;
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Appends the segments to the sound after everything handed over before; does not block.
  virtual void Play(std::span<const ToneSegment> segments) = 0;
  // Drops the sound not yet played, so that it ends at once; does not block.
  virtual void Stop() {}
};

// No audio device: the sound goes nowhere (the speaker still keeps program time).
class SilentAudioOutput final : public AudioOutput {
 public:
  void Play(std::span<const ToneSegment>) override {}
};

}  // namespace orvanta::sound
