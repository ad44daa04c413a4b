// SPDX-License-Identifier: GPL-2.0-or-later
// The PC speaker as program logic sees it: one tone at a time, silence, waits.
#pragma once

namespace orvanta::sound {

// Frequencies at or below this leave the tone as it was (the timer cannot divide lower).
inline constexpr int kLowestToneHz = 18;

class Speaker {
 public:
  virtual ~Speaker() = default;
  // Replaces the sounding tone by freq_hz (at or below kLowestToneHz: no change); a tone
  // replaced with no Delay after it still sounds for a short fixed slice, so it may block
  // while the sound issued before it plays.
  virtual void Sound(int freq_hz) = 0;
  // Silences the speaker; blocks until the sound issued before it has played (all but a
  // few milliseconds that play on while the program goes to its next step).
  virtual void NoSound() = 0;
  // Waits delay_ms milliseconds while the current tone (or silence) goes on; blocks.
  virtual void Delay(int delay_ms) = 0;
};

// No sound and no time: the speaker of a program asked to be quiet. Its cues take no time,
// and no audio device is opened.
class QuietSpeaker final : public Speaker {
 public:
  void Sound(int) override {}
  void NoSound() override {}
  void Delay(int) override {}
};

}  // namespace orvanta::sound
