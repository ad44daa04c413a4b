// SPDX-License-Identifier: GPL-2.0-or-later
// The speaker as a timeline of tone segments, handed to an audio output while the
// program's time runs along with its sound.
//
// Every Sound() is one step of the program. A step followed by Delay() lasts exactly that
// delay; a step followed at once by another Sound() or NoSound() lasts kSlice. The old
// programs sweep in 1 Hz steps with nothing between, so their sweeps last as long as the
// steps take to issue. kSlice is 25 us: the editor's error warble issues 40 x 2002 = 80,080
// steps, which took about two seconds on the old machine, and 2.002 s / 80,080 = 25 us.
// With it the chart's rising sweep (7,951 steps) lasts 0.20 s, the home sweep (35,000)
// 0.875 s and the closing sound (33,002) 0.83 s: glides, all under a second. A step whose
// frequency the speaker cannot make (kLowestToneHz and below) still takes its slice, with
// the tone as it was.
//
// The program waits for its sound, as it did when the speaker was driven directly: once
// kChunk of sound has gathered (and at every Delay and NoSound) it is handed to the output
// and the clock sleeps until the end of what has been handed over. The output is therefore
// never more than about one chunk ahead of the program, and tens of thousands of slices
// cost a few hundred sleeps. A program that comes back to its sound up to kLateLimit late
// (a sleep that overslept, a little work between two cues) catches up by sleeping less,
// so the sound stays continuous; later than that, the sound starts afresh from now.
//
// Only the sound the program spends time on is heard: a tone left on while the program
// waits for something other than Delay() stops once its last step has played.
#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/sound/audio_output.h"
#include "platform/sound/speaker.h"

namespace orvanta::sound {

class TimelineSpeaker final : public Speaker {
 public:
  static constexpr std::chrono::microseconds kSlice{25};
  static constexpr std::chrono::microseconds kChunk{10'000};
  static constexpr std::chrono::microseconds kLateLimit{20'000};

  // Plays into output, which must outlive the speaker.
  TimelineSpeaker(AudioOutput& output, clock::Clock& clock);
  // Plays into an output the speaker owns.
  TimelineSpeaker(std::unique_ptr<AudioOutput> output, clock::Clock& clock);
  // Hands over what is left of the sound; does not wait for it.
  ~TimelineSpeaker() override;

  TimelineSpeaker(const TimelineSpeaker&) = delete;
  TimelineSpeaker& operator=(const TimelineSpeaker&) = delete;

  void Sound(int freq_hz) override;
  void NoSound() override;
  void Delay(int delay_ms) override;

  // The tone sounding now, 0 when silent; does not block.
  int tone_hz() const { return tone_hz_; }
  // All sound issued so far, the current step's slice not yet counted; does not block.
  std::chrono::microseconds issued() const { return issued_; }

 private:
  void EndStep();
  void Append(int freq_hz, std::chrono::microseconds duration);
  // Hands the gathered segments to the output and sleeps until they have played.
  void HandOverAndWait();

  std::unique_ptr<AudioOutput> owned_output_;
  AudioOutput& output_;
  clock::Clock& clock_;
  int tone_hz_ = 0;
  bool step_open_ = false;  // a Sound() not yet followed by a Delay() or another call
  std::vector<ToneSegment> gathered_;
  std::chrono::microseconds gathered_length_{0};
  std::chrono::microseconds issued_{0};
  std::chrono::microseconds sound_end_{0};  // clock time at which the handed-over sound ends
  bool started_ = false;
};

}  // namespace orvanta::sound
