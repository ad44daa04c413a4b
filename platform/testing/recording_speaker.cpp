// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/testing/recording_speaker.h"

namespace orvanta::testing {

void RecordingSpeaker::Sound(int freq_hz) {
  // Tones the hardware cannot make leave the tone as it was; the call is recorded all the same.
  events_.push_back({SpeakerEvent::kSound, freq_hz});
}

void RecordingSpeaker::Delay(int delay_ms) {
  events_.push_back({SpeakerEvent::kDelay, delay_ms});
  if (clock_ != nullptr) clock_->SleepMs(delay_ms);
}

bool RecordingSpeaker::silent() const {
  for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
    if (it->kind == SpeakerEvent::kNoSound) return true;
    if (it->kind == SpeakerEvent::kSound && it->value > sound::kLowestToneHz) return false;
  }
  return true;
}

}  // namespace orvanta::testing
