// SPDX-License-Identifier: GPL-2.0-or-later
// The window's time per frame with SDL's offscreen driver: a page handed over is converted
// through its palette, scaled sharply (whole factors, then smoothly) and presented. The time
// counted is the frame's own, not the wait of the frame pacing before it. And the sharp
// scaling alone, on the processor.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/sdl/sdl_window.h"

namespace {

using orvanta::graphics::kHeightPx;
using orvanta::graphics::kWidthPx;

orvanta::graphics::Page TestPage() {
  orvanta::graphics::Page page{};
  for (int y = 0; y < kHeightPx; ++y) {
    for (int x = 0; x < kWidthPx; ++x) {
      page[static_cast<std::size_t>(y * kWidthPx + x)] =
          static_cast<std::uint8_t>((x / 40 + y / 25) % 16);
    }
  }
  return page;
}

void BM_SharpScale(benchmark::State& state) {
  const auto scale = orvanta::sdl::SharpScaleFor(static_cast<int>(state.range(0)),
                                                 static_cast<int>(state.range(1)));
  const orvanta::graphics::Page page = TestPage();
  orvanta::sdl::SharpScaler::Colours colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    colours[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 0x111111u);
  }
  std::vector<std::uint32_t> picture(static_cast<std::size_t>(scale.picture.width_px) *
                                     static_cast<std::size_t>(scale.picture.height_px));
  orvanta::sdl::SharpScaler scaler;
  scaler.Prepare(scale);
  for (auto _ : state) {
    scaler.Scale(page, colours, picture.data(), scale.picture.width_px);
    benchmark::DoNotOptimize(picture.data());
  }
}
BENCHMARK(BM_SharpScale)
    ->ArgNames({"width", "height"})
    ->Args({640, 480})
    ->Args({933, 700})
    ->Args({1280, 960})
    ->Args({1920, 1440})
    ->Unit(benchmark::kMicrosecond);

void BM_WindowFrame(benchmark::State& state) {
  orvanta::sdl::SdlWindow window(orvanta::sdl::VideoTarget::kOffscreen);
  if (!window.Open()) {
    state.SkipWithError("SDL's offscreen video driver did not start");
    return;
  }
  window.SetWindowSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const orvanta::graphics::Page page = TestPage();
  orvanta::graphics::Palette palette = orvanta::graphics::kDefaultPalette;
  for (auto _ : state) {
    palette[11] = palette[11] == 59 ? 62 : 59;  // the blink's colour change
    const orvanta::sdl::FrameStats before = window.frame_stats();
    window.Present(page, palette);
    while (window.frame_stats().frames == before.frames) {
      window.WaitEvents(std::chrono::milliseconds(50));
    }
    const auto spent = window.frame_stats().render_time - before.render_time;
    state.SetIterationTime(std::chrono::duration<double>(spent).count());
  }
  window.Close();
}
BENCHMARK(BM_WindowFrame)
    ->ArgNames({"width", "height"})
    ->Args({640, 480})
    ->Args({933, 700})
    ->Args({1280, 960})
    ->Args({1920, 1440})
    ->UseManualTime()
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
