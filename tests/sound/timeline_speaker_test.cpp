// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sound/timeline_speaker.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/testing/recording_audio.h"
#include "platform/testing/virtual_clock.h"

namespace orvanta::sound {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

struct Rig {
  testing::VirtualClock clock;
  testing::RecordingAudioOutput audio{&clock};
  TimelineSpeaker speaker{audio, clock};
};

constexpr microseconds kLead = TimelineSpeaker::kLead;

// What the program has waited when its sound of `length` has been handed over: all of it
// but the lead that the output plays on.
microseconds Waited(microseconds length) {
  return std::max(microseconds(0), length - kLead);
}

TEST(TimelineSpeakerTest, RisingSweepIsOneSliceAStepAndTheProgramWaitsForIt) {
  Rig rig;
  for (int f = 50; f <= 8000; ++f) rig.speaker.Sound(f);
  rig.speaker.NoSound();

  const std::vector<ToneSegment> segments = rig.audio.Segments();
  ASSERT_EQ(segments.size(), 7951u);
  for (std::size_t i = 0; i < segments.size(); ++i) {
    ASSERT_EQ(segments[i], (ToneSegment{50 + static_cast<int>(i), TimelineSpeaker::kSlice}))
        << "step " << i;
  }
  EXPECT_EQ(rig.audio.TotalLength(), microseconds(79'510));
  EXPECT_EQ(rig.clock.Now(), Waited(microseconds(79'510)));
  EXPECT_EQ(rig.speaker.tone_hz(), 0);
}

// Every hand-over comes exactly when the sound handed over before it has only the lead
// left to play, holds about one chunk, and the program ends a lead before its sound.
TEST(TimelineSpeakerTest, ErrorWarbleLastsFourFifthsOfASecondInChunks) {
  Rig rig;
  for (int repeat = 0; repeat < 40; ++repeat) {
    for (int f = 500; f <= 1500; ++f) rig.speaker.Sound(f);
    for (int f = 1500; f >= 500; --f) rig.speaker.Sound(f);
  }
  rig.speaker.NoSound();

  EXPECT_EQ(rig.audio.TotalLength(), microseconds(800'800));
  EXPECT_EQ(rig.clock.Now(), Waited(microseconds(800'800)));
  const auto& hand_overs = rig.audio.hand_overs();
  EXPECT_LE(hand_overs.size(), 81u);
  microseconds played{0};
  for (const auto& hand_over : hand_overs) {
    ASSERT_EQ(hand_over.at, Waited(played));
    microseconds length{0};
    for (const ToneSegment& segment : hand_over.segments) length += segment.duration;
    ASSERT_LE(length, TimelineSpeaker::kChunk + TimelineSpeaker::kSlice);
    played += length;
  }
}

struct Call {
  enum Kind { kSound, kNoSound, kDelay } kind;
  int value = 0;
};

struct TimelineCase {
  std::string name;
  std::vector<Call> calls;
  std::vector<ToneSegment> expected;
};

// A case prints as its name in test listings, not as raw bytes.
void PrintTo(const TimelineCase& c, std::ostream* os) {
  *os << c.name;
}

constexpr microseconds kSlice = TimelineSpeaker::kSlice;

class TimelineCases : public ::testing::TestWithParam<TimelineCase> {};

TEST_P(TimelineCases, SegmentsAndProgramTime) {
  const TimelineCase& c = GetParam();
  Rig rig;
  for (const Call& call : c.calls) {
    switch (call.kind) {
      case Call::kSound:
        rig.speaker.Sound(call.value);
        break;
      case Call::kNoSound:
        rig.speaker.NoSound();
        break;
      case Call::kDelay:
        rig.speaker.Delay(call.value);
        break;
    }
  }
  EXPECT_EQ(rig.audio.Segments(), c.expected);
  EXPECT_EQ(rig.clock.Now(), Waited(rig.audio.TotalLength())) << "the program waits for its sound";
}

constexpr Call S(int freq_hz) {
  return {Call::kSound, freq_hz};
}
constexpr Call D(int delay_ms) {
  return {Call::kDelay, delay_ms};
}
constexpr Call kOff{Call::kNoSound, 0};

INSTANTIATE_TEST_SUITE_P(
    Calls, TimelineCases,
    ::testing::Values(
        TimelineCase{"LowFrequenciesKeepTheSoundingTone",
                     {S(1000), S(18), S(0), S(-5), kOff},
                     {{1000, 4 * kSlice}}},
        TimelineCase{"LowFrequencyFromSilenceIsASilentStep",
                     {S(18), S(19), kOff},
                     {{0, kSlice}, {19, kSlice}}},
        TimelineCase{"DelayAfterAToneIsItsLength",
                     {S(1000), D(1), S(1100), kOff},
                     {{1000, microseconds(1000)}, {1100, kSlice}}},
        TimelineCase{"DelaysInARowExtendTheTone",
                     {S(100), D(200), D(300), kOff},
                     {{100, microseconds(500'000)}}},
        TimelineCase{"NoSoundThenDelayIsSilence",
                     {S(440), D(5), kOff, D(3)},
                     {{440, microseconds(5000)}, {0, microseconds(3000)}}},
        TimelineCase{"ZeroDelayAndRepeatedNoSoundChangeNothing",
                     {S(440), D(0), kOff, kOff},
                     {{440, kSlice}}},
        TimelineCase{"TheSameToneTwiceIsOneTone", {S(500), S(500), kOff}, {{500, 2 * kSlice}}},
        TimelineCase{"DelayBeforeAnySoundIsSilence", {D(150)}, {{0, microseconds(150'000)}}},
        TimelineCase{"ClosingSweepEnd",
                     {S(2200), D(1), S(100), D(200), kOff},
                     {{2200, microseconds(1000)}, {100, microseconds(200'000)}}}),
    [](const auto& case_info) { return case_info.param.name; });

// Work between two sounds that ends within the lead leaves no gap: the next sound follows
// the last one's end. Work that outlasts the sound starts the next one afresh from now.
TEST(TimelineSpeakerTest, ASoundFollowsTheLastWithinTheLeadLaterStartsAfresh) {
  Rig rig;
  rig.speaker.Sound(1000);
  rig.speaker.Delay(100);
  ASSERT_EQ(rig.clock.Now(), milliseconds(100) - kLead);

  rig.clock.Advance(milliseconds(10));  // drawing the next chart
  rig.speaker.Sound(2000);
  rig.speaker.Delay(100);
  EXPECT_EQ(rig.clock.Now(), milliseconds(200) - kLead) << "the sound ran on without a gap";
  ASSERT_EQ(rig.audio.hand_overs().size(), 2u);
  EXPECT_EQ(rig.audio.hand_overs()[1].at, milliseconds(100) - kLead + milliseconds(10));

  rig.clock.Advance(kLead + milliseconds(50));  // far longer than the sound played on
  rig.speaker.Sound(3000);
  rig.speaker.Delay(100);
  EXPECT_EQ(rig.clock.Now(), milliseconds(200) + milliseconds(50) + milliseconds(100) - kLead);
}

// Once `sounding` says no (its window closed), the output drops what it holds at once and
// later cues neither play nor take time; before that, every hand-over asked it.
TEST(TimelineSpeakerTest, SilencedTheSoundEndsAtOnceAndLaterCuesTakeNoTime) {
  testing::VirtualClock clock;
  testing::RecordingAudioOutput audio{&clock};
  bool window_open = true;
  TimelineSpeaker speaker{audio, clock, [&] { return window_open; }};
  for (int f = 1; f <= 10000; ++f) speaker.Sound(f);
  const std::size_t hand_overs = audio.hand_overs().size();
  ASSERT_GT(hand_overs, 5u);
  EXPECT_EQ(audio.stops(), 0);

  window_open = false;
  const microseconds closed_at = clock.Now();
  for (int f = 25000; f >= 1; --f) speaker.Sound(f);
  speaker.NoSound();
  for (int f = 1; f <= 5000; ++f) speaker.Sound(f);
  speaker.Delay(200);
  speaker.NoSound();
  EXPECT_TRUE(speaker.silenced());
  EXPECT_EQ(audio.stops(), 1);
  EXPECT_EQ(audio.hand_overs().size(), hand_overs) << "nothing played after the close";
  EXPECT_EQ(clock.Now(), closed_at) << "no time spent on sound after the close";
}

// While `cut_short` says yes (a key waits), the sound stops within a chunk, what is issued
// takes no time and is not heard; once it says no the next cue plays whole, from then.
TEST(TimelineSpeakerTest, CutShortTheSoundStopsWithinAChunkAndTheNextCuePlaysWhole) {
  testing::VirtualClock clock;
  testing::RecordingAudioOutput audio{&clock};
  const microseconds key_at = milliseconds(123);
  bool key_read = false;
  TimelineSpeaker speaker{audio, clock, {}, [&] { return !key_read && clock.Now() >= key_at; }};
  for (int f = 25000; f >= 1; --f) speaker.Sound(f);  // 250 ms
  speaker.NoSound();
  EXPECT_EQ(audio.stops(), 1);
  EXPECT_GE(clock.Now(), key_at);
  EXPECT_LE(clock.Now(), key_at + TimelineSpeaker::kChunk) << "the program reached the key";
  const microseconds heard = audio.TotalLength();
  EXPECT_LE(heard, key_at + kLead + TimelineSpeaker::kChunk) << "nothing issued after it";
  for (int f = 1; f <= 5000; ++f) speaker.Sound(f);  // the key still waits
  speaker.NoSound();
  EXPECT_EQ(audio.TotalLength(), heard);
  EXPECT_EQ(audio.stops(), 1) << "stopped once for one key";

  key_read = true;
  const microseconds read_at = clock.Now();
  for (int f = 50; f <= 8000; ++f) speaker.Sound(f);
  speaker.NoSound();
  EXPECT_EQ(audio.TotalLength(), heard + microseconds(79'510)) << "heard whole";
  EXPECT_EQ(clock.Now(), read_at + Waited(microseconds(79'510))) << "from the key's reading on";
}

TEST(TimelineSpeakerTest, TheLastStepIsHandedOverAtTheEnd) {
  testing::VirtualClock clock;
  testing::RecordingAudioOutput audio{&clock};
  {
    TimelineSpeaker speaker{audio, clock};
    speaker.Sound(700);
  }
  EXPECT_EQ(audio.Segments(), (std::vector<ToneSegment>{{700, kSlice}}));
}

}  // namespace
}  // namespace orvanta::sound
