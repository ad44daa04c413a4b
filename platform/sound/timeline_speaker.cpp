// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sound/timeline_speaker.h"

#include <utility>

namespace orvanta::sound {

TimelineSpeaker::TimelineSpeaker(AudioOutput& output, clock::Clock& clock,
                                 std::function<bool()> sounding, std::function<bool()> cut_short)
    : output_(output),
      clock_(clock),
      sounding_(std::move(sounding)),
      cut_short_(std::move(cut_short)) {}

TimelineSpeaker::TimelineSpeaker(std::unique_ptr<AudioOutput> output, clock::Clock& clock,
                                 std::function<bool()> sounding, std::function<bool()> cut_short)
    : owned_output_(std::move(output)),
      output_(*owned_output_),
      clock_(clock),
      sounding_(std::move(sounding)),
      cut_short_(std::move(cut_short)) {}

TimelineSpeaker::~TimelineSpeaker() {
  if (silenced_) return;
  EndStep();
  if (!gathered_.empty()) output_.Play(gathered_);
}

void TimelineSpeaker::Sound(int freq_hz) {
  if (silenced_) return;
  EndStep();
  if (gathered_length_ >= kChunk) HandOverAndWait();
  if (freq_hz > kLowestToneHz) tone_hz_ = freq_hz;
  step_open_ = true;
}

void TimelineSpeaker::NoSound() {
  if (silenced_) return;
  EndStep();
  tone_hz_ = 0;
  // The end of a sound: let it play on, kLead ahead, before the program goes on.
  if (!gathered_.empty()) HandOverAndWait();
}

void TimelineSpeaker::Delay(int delay_ms) {
  if (silenced_) return;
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

bool TimelineSpeaker::StillSounding() {
  if (silenced_) return false;
  if (!sounding_ || sounding_()) return true;
  silenced_ = true;
  step_open_ = false;
  tone_hz_ = 0;
  gathered_.clear();
  gathered_length_ = std::chrono::microseconds(0);
  output_.Stop();
  return false;
}

bool TimelineSpeaker::CutShort() {
  if (!cut_short_ || !cut_short_()) {
    cut_ = false;
    return false;
  }
  gathered_.clear();
  gathered_length_ = std::chrono::microseconds(0);
  if (!cut_) output_.Stop();
  cut_ = true;
  // What was held is not heard: the next sound starts from its own time.
  started_ = false;
  return true;
}

void TimelineSpeaker::HandOverAndWait() {
  if (!StillSounding() || CutShort()) return;
  const std::chrono::microseconds now = clock_.Now();
  // A sound that has run out is over: the next one starts from now, not in the past.
  if (!started_ || now > sound_end_) sound_end_ = now;
  started_ = true;
  if (!gathered_.empty()) {
    output_.Play(gathered_);
    sound_end_ += gathered_length_;
    gathered_.clear();
    gathered_length_ = std::chrono::microseconds(0);
  }
  if (sound_end_ - kLead > now) clock_.Sleep(sound_end_ - kLead - now);
  // The sleep may have seen the window closed or a key come: end the sound now, not a
  // chunk later.
  if (StillSounding()) CutShort();
}

}  // namespace orvanta::sound
