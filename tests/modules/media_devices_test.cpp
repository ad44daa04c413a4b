// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/modules/media_devices.h"
#include "platform/sound/timeline_speaker.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/modules/media.h"
#include "platform/modules/media_loader.h"
#include "platform/testing/virtual_clock.h"

namespace orvanta::modules {
namespace {

using std::chrono::milliseconds;
using RecordedEntry = std::size_t (*)(sound::ToneSegment*, std::size_t, int*);
using ForgetEntry = void (*)();

// The stand-in module takes 400 ms to open its audio device; a call that waited for it
// would take at least that long in real time.
constexpr milliseconds kWaitedForTheDevice{200};
constexpr milliseconds kDeviceOpen{800};

std::chrono::steady_clock::duration RealTimeOf(const auto& action) {
  const auto start = std::chrono::steady_clock::now();
  action();
  return std::chrono::steady_clock::now() - start;
}

// A tone of freq_hz for delay_ms, then silence.
void Beep(sound::Speaker& speaker, int freq_hz, int delay_ms) {
  speaker.Sound(freq_hz);
  speaker.Delay(delay_ms);
  speaker.NoSound();
}

// What the stand-in module's device was handed, with neighbouring segments of one
// frequency joined and silence left out.
struct Heard {
  std::vector<sound::ToneSegment> tones;
  int opened = 0;
};

class SlowModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The same module the loader opens (dlopen gives the same handle), for its record.
    handle_ = dlopen(SLOW_MODULE_DIR "/orvanta-media.so", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr) << dlerror();
    recorded_ = reinterpret_cast<RecordedEntry>(dlsym(handle_, "orvanta_test_recorded"));
    const auto forget = reinterpret_cast<ForgetEntry>(dlsym(handle_, "orvanta_test_forget"));
    ASSERT_NE(recorded_, nullptr);
    ASSERT_NE(forget, nullptr);
    forget();
  }
  void TearDown() override {
    if (handle_ != nullptr) dlclose(handle_);
  }

  Heard WhatWasHeard() const {
    Heard heard;
    std::vector<sound::ToneSegment> segments(recorded_(nullptr, 0, &heard.opened));
    recorded_(segments.data(), segments.size(), &heard.opened);
    for (const sound::ToneSegment& segment : segments) {
      if (segment.freq_hz == 0) continue;
      if (!heard.tones.empty() && heard.tones.back().freq_hz == segment.freq_hz) {
        heard.tones.back().duration += segment.duration;
      } else {
        heard.tones.push_back(segment);
      }
    }
    return heard;
  }

  void* handle_ = nullptr;
  RecordedEntry recorded_ = nullptr;
  testing::VirtualClock clock_;
  MediaLoader loader_{SLOW_MODULE_DIR};
};

TEST_F(SlowModuleTest, TheFirstToneTakesItsOwnTimeNotTheDevicesAndIsHeardWholeOnceItOpens) {
  auto speaker = MakeSystemSpeaker(clock_, loader_);
  const auto real = RealTimeOf([&] { Beep(*speaker, 1000, 50); });
  EXPECT_LT(real, kWaitedForTheDevice);
  EXPECT_EQ(clock_.Now(), milliseconds(50) - sound::TimelineSpeaker::kLead);
  // Once the device is open, the next sound brings the first one with it, in order.
  std::this_thread::sleep_for(kDeviceOpen);
  Beep(*speaker, 2000, 20);
  const Heard heard = WhatWasHeard();
  EXPECT_EQ(heard.opened, 1);
  EXPECT_EQ(heard.tones,
            (std::vector<sound::ToneSegment>{{1000, milliseconds(50)}, {2000, milliseconds(20)}}));
}

TEST_F(SlowModuleTest, SilenceAloneLoadsNothingAndASpeakerEndedWhileOpeningHandsItsSoundOver) {
  {
    auto speaker = MakeSystemSpeaker(clock_, loader_);
    speaker->Delay(30);
    speaker->NoSound();
    std::this_thread::sleep_for(kDeviceOpen);
    EXPECT_EQ(WhatWasHeard().opened, 0);
    Beep(*speaker, 440, 10);
    // The speaker ends before its device is open: the end waits for it, and the tone is
    // heard rather than lost.
  }
  const Heard heard = WhatWasHeard();
  EXPECT_EQ(heard.opened, 1);
  EXPECT_EQ(heard.tones, (std::vector<sound::ToneSegment>{{440, milliseconds(10)}}));
}

// A quiet program's speaker loads no module and opens no device, and its cues take no time.
TEST_F(SlowModuleTest, TheQuietSpeakerOpensNothingAndTakesNoTime) {
  {
    auto speaker = MakeProgramSpeaker(true, clock_, loader_);
    for (int f = 50; f <= 8000; ++f) speaker->Sound(f);
    Beep(*speaker, 1000, 50);
  }
  EXPECT_EQ(clock_.Now(), milliseconds(0));
  EXPECT_EQ(WhatWasHeard().opened, 0);
}

// Without a module that loads, the speaker keeps the program's time in silence and the
// window has no display, gives Esc and reports its input ended; nothing crashes.
class NoModuleTest : public ::testing::TestWithParam<const char*> {};

TEST_P(NoModuleTest, TheSpeakerKeepsTimeAndTheWindowHasNoDisplay) {
  MediaLoader loader{GetParam()};
  EXPECT_EQ(loader.Get(), nullptr);
  testing::VirtualClock clock;
  auto speaker = MakeSystemSpeaker(clock, loader);
  Beep(*speaker, 1000, 50);
  speaker->Delay(20);
  EXPECT_EQ(clock.Now(), milliseconds(70) - sound::TimelineSpeaker::kLead);

  WindowOnDemand window{loader};
  EXPECT_FALSE(window.DisplayAvailable());
  EXPECT_FALSE(window.Open());
  EXPECT_FALSE(window.KeyWaiting());
  EXPECT_TRUE(window.AtEndOfInput());
  EXPECT_EQ(window.WaitKey(), console::Key::Char(console::keys::kEsc));
  EXPECT_FALSE(window.Showing());
}

// The cases by what their folder is, in place of build paths in the test names.
std::string FolderCaseName(const ::testing::TestParamInfo<const char*>& info) {
  constexpr std::array<const char*, 4> kNames = {"NoModuleFile", "NotAModule", "FolderNotTold",
                                                 "RelativeFolder"};
  return info.index < kNames.size() ? kNames[info.index] : std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Folders, NoModuleTest,
                         ::testing::Values(EMPTY_DIR,           // no module file
                                           BROKEN_DIR,          // a file that is not a module
                                           "",                  // the program's folder not told
                                           "relative/folder"),  // never searched
                         FolderCaseName);

TEST(SlowModuleWindowTest, AModuleWithoutAWindowGivesNoDisplay) {
  MediaLoader loader{SLOW_MODULE_DIR};
  ASSERT_NE(loader.Get(), nullptr);
  WindowOnDemand window{loader};
  EXPECT_FALSE(window.DisplayAvailable());
  EXPECT_FALSE(window.Open());
  EXPECT_TRUE(window.AtEndOfInput());
}

}  // namespace
}  // namespace orvanta::modules
