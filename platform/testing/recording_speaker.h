// SPDX-License-Identifier: GPL-2.0-or-later
// Testing speaker: records every tone change and delay in order; delays advance
// the virtual clock.
#pragma once

#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/sound/speaker.h"

namespace orvanta::testing {

struct SpeakerEvent {
  enum Kind { kSound, kNoSound, kDelay } kind;
  int value = 0;  // freq_hz for kSound, delay_ms for kDelay
  bool operator==(const SpeakerEvent&) const = default;
};

class RecordingSpeaker final : public sound::Speaker {
 public:
  explicit RecordingSpeaker(clock::Clock* clock = nullptr) : clock_(clock) {}

  void Sound(int freq_hz) override;
  void NoSound() override { events_.push_back({SpeakerEvent::kNoSound, 0}); }
  void Delay(int delay_ms) override;

  const std::vector<SpeakerEvent>& events() const { return events_; }
  void Clear() { events_.clear(); }
  // Whether the speaker is silent now (tone off, or never on).
  bool silent() const;

 private:
  clock::Clock* clock_;
  std::vector<SpeakerEvent> events_;
};

}  // namespace orvanta::testing
