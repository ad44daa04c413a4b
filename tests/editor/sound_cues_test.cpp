// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/shared_cues.h"
#include "editor/sound_cues.h"
#include "platform/testing/recording_speaker.h"
#include "platform/testing/virtual_clock.h"

namespace orvanta::editor {
namespace {

using testing::SpeakerEvent;
using Events = std::vector<SpeakerEvent>;

// Every whole frequency from `from` to `to`, each followed by a delay of hold_ms (none for 0).
void Sweep(Events& events, int from, int to, int hold_ms) {
  // The loop stops one step past `to`, so both ends are sounded: 1100 to 1250 gives 151 tones and
  // 2000 down to 1700 gives 301. Equal ends give a single tone.
  const int step = to >= from ? 1 : -1;
  for (int f = from; f != to + step; f += step) {
    events.push_back({SpeakerEvent::kSound, f});
    if (hold_ms > 0) events.push_back({SpeakerEvent::kDelay, hold_ms});
  }
}

TEST(SoundCues, EachCuePlaysItsToneSequenceAndEndsSilent) {
  Events chirp;
  Sweep(chirp, 1100, 1250, 1);
  chirp.push_back({SpeakerEvent::kNoSound, 0});

  Events warble;
  // Each round is 1001 tones up and 1001 down, with 1500 sounded twice in a row at the turn and no
  // delay between tones.
  for (int i = 0; i < 40; ++i) {
    Sweep(warble, 500, 1500, 0);
    Sweep(warble, 1500, 500, 0);
  }
  warble.push_back({SpeakerEvent::kNoSound, 0});

  Events closing;
  Sweep(closing, 2000, 1700, 1);
  Sweep(closing, 1500, 1800, 1);
  Sweep(closing, 1400, 2200, 1);
  closing.push_back({SpeakerEvent::kSound, 100});
  closing.push_back({SpeakerEvent::kDelay, 200});
  closing.push_back({SpeakerEvent::kNoSound, 0});

  struct Case {
    const char* cue;
    std::function<void(sound::Speaker&)> play;
    // A reference, so the vectors above must outlive the cases; the warble alone has over 80,000
    // events.
    const Events& expected;
    std::size_t tones;
    int held_ms;
  };
  // Tone counts and held times are stated apart from the sweeps, as a check on Sweep itself. The
  // closing cue holds 1403 tones for 1 ms each and the last one for 200 ms, 1603 ms in all.
  const Case cases[] = {
      {"prompt chirp", common::PlayChirp, chirp, 151, 151},
      {"error warble", common::PlayWarble, warble, 40 * 2002, 0},
      {"closing sweep", PlayClosingSweep, closing, 301 + 301 + 801 + 1, 1403 + 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cue);
    testing::VirtualClock clock;
    testing::RecordingSpeaker speaker(&clock);
    c.play(speaker);
    EXPECT_EQ(speaker.events(), c.expected);
    std::size_t tones = 0;
    // The comparison adds 1 for a tone and 0 for a delay or a switch-off.
    for (const SpeakerEvent& e : speaker.events()) tones += e.kind == SpeakerEvent::kSound;
    EXPECT_EQ(tones, c.tones);
    EXPECT_EQ(clock.slept(), std::chrono::milliseconds(c.held_ms));
    EXPECT_TRUE(speaker.silent());
  }
}

}  // namespace
}  // namespace orvanta::editor
