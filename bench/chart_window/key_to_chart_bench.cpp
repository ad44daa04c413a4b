// SPDX-License-Identifier: GPL-2.0-or-later
// From a key in the window to the next chart on the screen: the key read by the blinking
// wait, the step, one pass over four persons, the chart drawn, and the frame presented as
// the window paces its frames (at once when the program waits for its next key, one
// display refresh after the last frame at the soonest). Each key comes at a
// random moment of the blink (anywhere in two of its steps, from another thread, as a user's
// does), never before the wait begins.
//
// The floor does the same work the simplest way: the same window, the same key at a random
// moment, read by a blocking wait for the key instead of the blink, then the same step, pass,
// drawing and paced frame, without the sound cue after the chart. The two alternate key by key; the
// figures are medians (and the largest) of each. Budget (the goal of a key within a frame): median
// 20 ms, largest 35 ms.
//
// On a desktop display (DISPLAY set, Xvfb for instance) the window is a real one; without,
// SDL's offscreen driver renders the same frames unseen. Pin it to one core:
//   taskset -c 2 build/bin/key_to_chart_bench [KEYS]          (default 60 keys each)
// Also with the day step's two clicks in the time they take (the program's speaker into an
// output that plays nowhere): add --with-sound.
// Prints the figures; exits 1 when over budget, 77 when no window could be opened.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "chart/chart_program.h"
#include "chart/chart_screen.h"
#include "chart/graphics_startup.h"
#include "chart/sound_cues.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sound/timeline_speaker.h"
#include "platform/testing/memory_files.h"
#include "platform/testing/text_rig.h"

namespace orvanta::chart {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kBudgetMedianMs = 20.0;
constexpr double kBudgetMaxMs = 35.0;

void PushKeyDown(SDL_Keycode key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = key;
  SDL_PushEvent(&event);
}

struct Sample {
  double median_ms = 0;
  double max_ms = 0;
};

Sample Summary(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  if (ms.empty()) return {};
  const std::size_t n = ms.size();
  const double median = n % 2 == 1 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
  return {median, ms.back()};
}

class Bench {
 public:
  explicit Bench(bool with_sound)
      : window_(std::getenv("DISPLAY") != nullptr ? sdl::VideoTarget::kDesktop
                                                  : sdl::VideoTarget::kOffscreen),
        speaker_(MakeSpeaker(with_sound)) {
    StartGraphics(window_.graphics);
    state_.slots = {"11071951xUnicorns R. Fictional", "01191960xSecond Person",
                    "12251994xChristmas Child", "02292000xLeap Day"};
    ComputeChartPass(state_, window_.clock);
    DrawChartScreen(window_.graphics, state_, &screen_cache_);
    window_.window.WaitEvents(std::chrono::milliseconds(100));
  }

  bool Showing() const { return window_.window.Showing(); }

 private:
  // The program's speaker (a key stops its sound while it waits), or --quiet's.
  std::unique_ptr<sound::Speaker> MakeSpeaker(bool with_sound) {
    if (!with_sound) return std::make_unique<sound::QuietSpeaker>();
    return std::make_unique<sound::TimelineSpeaker>(nowhere_, window_.clock,
                                                    std::function<bool()>{},
                                                    [this] { return window_.window.KeyWaiting(); });
  }

 public:
  // One key at a random moment of the blink to the chart presented; in ms. With floor, the
  // key is read by a blocking wait instead.
  double KeyToChart(bool floor) {
    const SDL_Keycode key = down_ ? SDLK_DOWN : SDLK_UP;
    down_ = !down_;
    std::atomic<Clock::rep> pressed{0};
    std::thread user([&, key, wait_us = into_blink_us_(random_)] {
      std::this_thread::sleep_for(std::chrono::microseconds(wait_us));
      pressed = Clock::now().time_since_epoch().count();
      PushKeyDown(key);
    });
    if (floor) {
      // The simplest wait: block until the key, then the same command.
      window_.graphics.SetPalette(kBlinkingEntry, kBlinkColoursEga[0]);
      window_.keyboard.ReadKey();
      const std::uint8_t scan = window_.keyboard.ReadKey();
      std::string code = scan == console::keys::kDown ? "DN" : "UP";
      CarryOutCommand(code, state_, *speaker_, [this] {
        window_.graphics.SetVisualPage(0);
        window_.graphics.SetActivePage(1);
      });
    } else if (!AwaitCommand(devices_, state_)) {
      std::fprintf(stderr, "the key ended the program\n");
      std::exit(2);
    }
    user.join();
    ComputeChartPass(state_, window_.clock);
    DrawChartScreen(window_.graphics, state_, &screen_cache_);
    // The program then waits for its next key, as here; the chart is on the screen once no
    // frame waits any more (a blink step's frame that went out meanwhile is not the chart).
    if (!floor) RisingSweep(*speaker_);
    while (window_.window.FramePending()) {
      window_.window.WaitForKey(window_.clock, std::chrono::milliseconds(1));
    }
    // The chart's frame is the last one shown: nothing changes after it until the next key.
    const auto pressed_at =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::duration(pressed.load()));
    const double ms = std::chrono::duration<double, std::milli>(
                          window_.window.frame_stats().last_shown - pressed_at)
                          .count();
    // The chart stands a moment, as a user's would.
    window_.window.WaitEvents(std::chrono::milliseconds(30));
    return ms;
  }

 private:
  sdl::GraphicsWindow window_;
  sound::SilentAudioOutput nowhere_;  // made before the speaker that plays into it
  std::unique_ptr<sound::Speaker> speaker_;
  testing::TextRig text_;
  testing::MemoryFiles files_;
  ChartDevices devices_{text_.console, files_,           window_.clock,
                        *speaker_,     window_.graphics, window_.keyboard};
  ChartState state_;
  ChartScreenCache screen_cache_;
  bool down_ = true;
  std::mt19937 random_{25};
  std::uniform_int_distribution<int> into_blink_us_{0, 2 * 150'000};
};

}  // namespace
}  // namespace orvanta::chart

int main(int argc, char** argv) {
  bool with_sound = false;
  int keys = 60;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--with-sound") == 0) {
      with_sound = true;
    } else {
      keys = std::max(1, std::atoi(argv[i]));
    }
  }
  orvanta::chart::Bench bench(with_sound);
  if (!bench.Showing()) {
    std::fprintf(stderr, "no window could be opened\n");
    return 77;
  }
  std::vector<double> figure, floor;
  for (int i = 0; i < keys; ++i) {
    // Alternated, the floor first every other time.
    const bool floor_first = i % 2 == 1;
    (floor_first ? floor : figure).push_back(bench.KeyToChart(floor_first));
    (floor_first ? figure : floor).push_back(bench.KeyToChart(!floor_first));
  }
  const auto f = orvanta::chart::Summary(figure);
  const auto b = orvanta::chart::Summary(floor);
  using orvanta::chart::kBudgetMaxMs;
  using orvanta::chart::kBudgetMedianMs;
  const bool within = f.median_ms <= kBudgetMedianMs && f.max_ms <= kBudgetMaxMs;
  std::printf(
      "key to chart%s, %d keys at random moments of the blink (%s):\n"
      "  figure: median %.1f ms, max %.1f ms\n"
      "  floor (blocking key read, same step, drawing and paced frame): median %.1f ms, "
      "max %.1f ms\n"
      "  budget: median %.0f ms, max %.0f ms: %s\n",
      with_sound ? " with the clicks' sound" : " (quiet)", keys,
      std::getenv("DISPLAY") != nullptr ? "desktop window" : "offscreen", f.median_ms, f.max_ms,
      b.median_ms, b.max_ms, kBudgetMedianMs, kBudgetMaxMs,
      with_sound ? "(not applied with sound)" : (within ? "within" : "OVER"));
  return with_sound || within ? 0 : 1;
}
