// SPDX-License-Identifier: GPL-2.0-or-later
// The speaker as a timeline of tone segments, handed to an audio output while the
// program's time runs along with its sound.
//
// Every Sound() is one step of the program. A step followed by Delay() lasts exactly that
// delay; a step followed at once by another Sound() or NoSound() lasts kSlice. The old
// programs sweep in 1 Hz steps with nothing between, so their sweeps last as long as the
// steps take to issue. kSlice is 10 us, what the two port writes of a tone setting took on
// an AT-class machine, the machines the package was made for. With it a Click (11,001
// steps and 1 ms) lasts 0.111 s, the chart's rising sweep (7,951 steps) 0.080 s, the home
// sweep (35,000) 0.35 s, the closing sound (33,002) 0.33 s and the editor's error warble
// (80,080) 0.80 s: short glides. A step whose frequency the speaker cannot make
// (kLowestToneHz and below) still takes its slice, with the tone as it was.
//
// The program waits for its sound, as it did when the speaker was driven directly, but
// keeps kLead ahead of it: once kChunk of sound has gathered (and at every Delay and
// NoSound) it is handed to the output, and the clock sleeps until the handed-over sound has
// only kLead left to play. So the output always holds enough to play on while the program
// gathers its next chunk, shows a frame or draws the next chart between two cues, and the
// next cue's sound follows the last one's without a gap; tens of thousands of slices cost
// a few hundred sleeps. A program that comes back after its sound has run out starts the
// next sound afresh from now, so the output never lags further behind.
//
// Only the sound the program spends time on is heard: a tone left on while the program
// waits for something other than Delay() stops once its last step has played.
//
// While `sounding` (when given) says no, for instance once its window has been closed,
// the sound ends at once: what the output holds is dropped and every later call does
// nothing and takes no time.
//
// While `cut_short` (when given) says yes, for instance while a key waits to be read, the
// sound stops within a chunk: what the output holds is dropped, and what is issued
// meanwhile is not heard and takes no time, so the program gets to the key at once. Sound
// issued once it says no again plays as ever.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/sound/audio_output.h"
#include "platform/sound/speaker.h"

namespace orvanta::sound {

class TimelineSpeaker final : public Speaker {
 public:
  static constexpr std::chrono::microseconds kSlice{10};  // an AT-class machine's tone setting
  static constexpr std::chrono::microseconds kChunk{10'000};
  static constexpr std::chrono::microseconds kLead{30'000};

  // Plays into output, which must outlive the speaker.
  TimelineSpeaker(AudioOutput& output, clock::Clock& clock, std::function<bool()> sounding = {},
                  std::function<bool()> cut_short = {});
  // Plays into an output the speaker owns.
  TimelineSpeaker(std::unique_ptr<AudioOutput> output, clock::Clock& clock,
                  std::function<bool()> sounding = {}, std::function<bool()> cut_short = {});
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
  // Whether the sound has been ended for good (`sounding` said no); does not block.
  bool silenced() const { return silenced_; }

 private:
  void EndStep();
  void Append(int freq_hz, std::chrono::microseconds duration);
  // Hands the gathered segments to the output and sleeps until only kLead is left to play.
  void HandOverAndWait();
  // Checks `sounding`; when it says no, ends the sound for good. True while sounding.
  bool StillSounding();
  // Checks `cut_short`; when it says yes, drops the sound gathered and held. True then.
  bool CutShort();

  std::unique_ptr<AudioOutput> owned_output_;
  AudioOutput& output_;
  clock::Clock& clock_;
  std::function<bool()> sounding_;
  std::function<bool()> cut_short_;
  bool silenced_ = false;
  bool cut_ = false;  // the output was stopped for `cut_short` and has had nothing since
  int tone_hz_ = 0;
  bool step_open_ = false;  // a Sound() not yet followed by a Delay() or another call
  std::vector<ToneSegment> gathered_;
  std::chrono::microseconds gathered_length_{0};
  std::chrono::microseconds issued_{0};
  std::chrono::microseconds sound_end_{0};  // clock time at which the handed-over sound ends
  bool started_ = false;
};

}  // namespace orvanta::sound
