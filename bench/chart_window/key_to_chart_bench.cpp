// SPDX-License-Identifier: GPL-2.0-or-later
// From a key event in the window to the next chart on the screen, on SDL's offscreen video
// driver: the key read by the blinking wait, the step, one pass over four persons, the
// chart drawn, and the frame presented once it has stood for a display refresh, as the
// window paces its frames.
//   BM_KeyToPresentedChart            as with --quiet: the key comes while the chart waits
//   BM_KeyToPresentedChartWithSound   the key comes at a random moment of a blink step, and
//                                     the day step's two clicks take the time their sound
//                                     takes (the speaker of the program, into an output
//                                     that plays nowhere: the program's time is the same)
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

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

class SilentSpeaker final : public sound::Speaker {
 public:
  void Sound(int) override {}
  void NoSound() override {}
  void Delay(int) override {}
};

void PushKeyDown(SDL_Keycode key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = key;
  SDL_PushEvent(&event);
}

void BM_KeyToPresentedChart(benchmark::State& bench) {
  sdl::GraphicsWindow window(sdl::VideoTarget::kOffscreen);
  StartGraphics(window.graphics);
  if (!window.window.Showing()) {
    bench.SkipWithError("SDL's offscreen video driver did not start");
    return;
  }
  testing::TextRig text;
  testing::MemoryFiles files;
  SilentSpeaker speaker;
  ChartDevices devices{text.console, files,           window.clock,
                       speaker,      window.graphics, window.keyboard};
  ChartState state;
  state.slots = {"11071951xUnicorns R. Fictional", "01191960xSecond Person",
                 "12251994xChristmas Child", "02292000xLeap Day"};
  ComputeChartPass(state, window.clock);
  DrawChartScreen(window.graphics, state);
  window.window.WaitEvents(std::chrono::milliseconds(50));

  bool down = true;
  for (auto _ : bench) {
    const std::int64_t frames = window.window.frame_stats().frames;
    const auto start = std::chrono::steady_clock::now();
    PushKeyDown(down ? SDLK_DOWN : SDLK_UP);
    down = !down;
    if (!AwaitCommand(devices, state)) {
      bench.SkipWithError("the key ended the program");
      return;
    }
    ComputeChartPass(state, window.clock);
    DrawChartScreen(window.graphics, state);
    while (window.window.frame_stats().frames == frames) {
      window.window.WaitEvents(std::chrono::milliseconds(1));
    }
    bench.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    // Let the chart stand, so the next key finds the window as a user's would.
    window.window.WaitEvents(std::chrono::milliseconds(20));
  }
}
BENCHMARK(BM_KeyToPresentedChart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_KeyToPresentedChartWithSound(benchmark::State& bench) {
  sdl::GraphicsWindow window(sdl::VideoTarget::kOffscreen);
  StartGraphics(window.graphics);
  if (!window.window.Showing()) {
    bench.SkipWithError("SDL's offscreen video driver did not start");
    return;
  }
  testing::TextRig text;
  testing::MemoryFiles files;
  sound::SilentAudioOutput nowhere;
  sound::TimelineSpeaker speaker{nowhere, window.clock};
  ChartDevices devices{text.console, files,           window.clock,
                       speaker,      window.graphics, window.keyboard};
  ChartState state;
  state.slots = {"11071951xUnicorns R. Fictional", "01191960xSecond Person",
                 "12251994xChristmas Child", "02292000xLeap Day"};
  ComputeChartPass(state, window.clock);
  DrawChartScreen(window.graphics, state);
  window.window.WaitEvents(std::chrono::milliseconds(50));

  std::mt19937 random(25);
  std::uniform_int_distribution<int> into_step_us(0, 150'000);
  bool down = true;
  for (auto _ : bench) {
    const std::int64_t frames = window.window.frame_stats().frames;
    std::atomic<std::int64_t> pressed_ns{0};
    const SDL_Keycode key = down ? SDLK_DOWN : SDLK_UP;
    down = !down;
    std::thread user([&, key, wait_us = into_step_us(random)] {
      std::this_thread::sleep_for(std::chrono::microseconds(wait_us));
      pressed_ns = std::chrono::steady_clock::now().time_since_epoch().count();
      PushKeyDown(key);
    });
    const bool stepped = AwaitCommand(devices, state);
    user.join();
    if (!stepped) {
      bench.SkipWithError("the key ended the program");
      return;
    }
    ComputeChartPass(state, window.clock);
    DrawChartScreen(window.graphics, state);
    while (window.window.frame_stats().frames == frames) {
      window.window.WaitEvents(std::chrono::milliseconds(1));
    }
    const std::chrono::steady_clock::time_point pressed{
        std::chrono::steady_clock::duration(pressed_ns.load())};
    bench.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - pressed).count());
    // The next chart's rising sweep, then the chart stands.
    RisingSweep(speaker);
    window.window.WaitEvents(std::chrono::milliseconds(20));
  }
}
BENCHMARK(BM_KeyToPresentedChartWithSound)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

}  // namespace
}  // namespace orvanta::chart

BENCHMARK_MAIN();
