// SPDX-License-Identifier: GPL-2.0-or-later
// The speaker of a text program: what the program wrote shows before a tone or a pause
// begins, as it did on a screen that showed every write at once.
#pragma once

#include "platform/console/console.h"
#include "platform/sound/speaker.h"

namespace orvanta::common {

class ScreenFirstSpeaker final : public sound::Speaker {
 public:
  ScreenFirstSpeaker(console::Console& console, sound::Speaker& speaker)
      : console_(console), speaker_(speaker) {}
  void Sound(int freq_hz) override {
    console_.ShowPending();
    speaker_.Sound(freq_hz);
  }
  void NoSound() override {
    console_.ShowPending();
    speaker_.NoSound();
  }
  void Delay(int delay_ms) override {
    console_.ShowPending();
    speaker_.Delay(delay_ms);
  }

 private:
  console::Console& console_;
  sound::Speaker& speaker_;
};

}  // namespace orvanta::common
