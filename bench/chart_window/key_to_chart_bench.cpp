// SPDX-License-Identifier: GPL-2.0-or-later
// From a key event in the window to the next chart on the screen, on SDL's offscreen video
// driver: the key read by the blinking wait, the step, one pass over four persons, the
// chart drawn, and the frame presented once it has stood for a display refresh, as the
// window paces its frames. The clicks of a day step are left out: their sound lasts as long
// as the sweeps take whatever the program does.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>

#include "chart/chart_program.h"
#include "chart/chart_screen.h"
#include "chart/graphics_startup.h"
#include "platform/sdl/sdl_window.h"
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

}  // namespace
}  // namespace orvanta::chart

BENCHMARK_MAIN();
