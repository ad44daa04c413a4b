// SPDX-License-Identifier: GPL-2.0-or-later
// Testing audio output: keeps every hand-over of tone segments with the clock time it came at.
#pragma once

#include <chrono>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/sound/audio_output.h"

namespace orvanta::testing {

class RecordingAudioOutput final : public sound::AudioOutput {
 public:
  struct HandOver {
    std::chrono::microseconds at{0};  // the clock's Now() when it came (0 without a clock)
    std::vector<sound::ToneSegment> segments;
  };

  explicit RecordingAudioOutput(clock::Clock* clock = nullptr) : clock_(clock) {}

  void Play(std::span<const sound::ToneSegment> segments) override;
  void Stop() override { ++stops_; }

  const std::vector<HandOver>& hand_overs() const { return hand_overs_; }
  // Everything played, neighbours of the same frequency joined across hand-overs.
  std::vector<sound::ToneSegment> Segments() const;
  std::chrono::microseconds TotalLength() const;
  // How many times the sound was stopped.
  int stops() const { return stops_; }

 private:
  clock::Clock* clock_;
  std::vector<HandOver> hand_overs_;
  int stops_ = 0;
};

}  // namespace orvanta::testing
