// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sound/timeline_speaker.h"

#include <utility>

namespace orvanta::sound {

TimelineSpeaker::TimelineSpeaker(AudioOutput& output, clock::Clock& clock)
    : output_(output), clock_(clock) {}

TimelineSpeaker::TimelineSpeaker(std::unique_ptr<AudioOutput> output, clock::Clock& clock)
    : owned_output_(std::move(output)), output_(*owned_output_), clock_(clock) {}

TimelineSpeaker::~TimelineSpeaker() {
  EndStep();
  if (!gathered_.empty()) output_.Play(gathered_);
}

void TimelineSpeaker::Sound(int freq_hz) {
  EndStep();
  if (gathered_length_ >= kChunk) HandOverAndWait();
  if (freq_hz > kLowestToneHz) tone_hz_ = freq_hz;
  step_open_ = true;
}

void TimelineSpeaker::NoSound() {
  EndStep();
  tone_hz_ = 0;
  // The end of a sound: let it play out before the program goes on.
  if (!gathered_.empty()) HandOverAndWait();
}

void TimelineSpeaker::Delay(int delay_ms) {
  // A zero delay is no delay: the step keeps its slice.
  if (delay_ms > 0) {
    step_open_ = false;
    Append(tone_hz_, std::chrono::milliseconds(delay_ms));
  }
  HandOverAndWait();
}

void TimelineSpeaker::EndStep() {
  if (!step_open_) return;
  step_open_ = false;
  Append(tone_hz_, kSlice);
}

void TimelineSpeaker::Append(int freq_hz, std::chrono::microseconds duration) {
  if (!gathered_.empty() && gathered_.back().freq_hz == freq_hz) {
    gathered_.back().duration += duration;
  } else {
    gathered_.push_back({freq_hz, duration});
  }
  gathered_length_ += duration;
  issued_ += duration;
}

void TimelineSpeaker::HandOverAndWait() {
  const std::chrono::microseconds now = clock_.Now();
  if (!started_ || now > sound_end_ + kLateLimit) sound_end_ = now;
  started_ = true;
  if (!gathered_.empty()) {
    output_.Play(gathered_);
    sound_end_ += gathered_length_;
    gathered_.clear();
    gathered_length_ = std::chrono::microseconds(0);
  }
  if (sound_end_ > now) clock_.Sleep(sound_end_ - now);
}

}  // namespace orvanta::sound
