// SPDX-License-Identifier: GPL-2.0-or-later
// A whole chart redraw (one pass over four persons and the chart screen drawn into a page)
// and one frame of the title's waves, on the testing display.
#include <benchmark/benchmark.h>

#include "biorhythm/chart_pass.h"
#include "chart/chart_screen.h"
#include "chart/title_screen.h"
#include "platform/graphics/graphics.h"
#include "platform/testing/graphics_recorder.h"
#include "platform/testing/virtual_clock.h"

namespace orvanta::chart {
namespace {

void BM_PassAndChartScreenFourPersons(benchmark::State& bench) {
  testing::VirtualClock clock({2026, 12, 31, 4});
  testing::RecordingGraphicsDevice device;
  graphics::Graphics graphics(device);
  ChartState state;
  state.slots = {"11071951xUnicorns R. Fictional", "01191960xSecond Person",
                 "12251994xChristmas Child", "02292000xLeap Day"};
  for (auto _ : bench) {
    ComputeChartPass(state, clock);
    DrawChartScreen(graphics, state);
    benchmark::DoNotOptimize(graphics.page(1).data());
  }
}
BENCHMARK(BM_PassAndChartScreenFourPersons)->Unit(benchmark::kMicrosecond);

// One frame of the animation: the tables scrolled, the band cleared, the waves drawn.
void BM_TitleFrame(benchmark::State& bench) {
  testing::RecordingGraphicsDevice device;
  graphics::Graphics graphics(device);
  TitleWaves waves;
  waves.Fill();
  graphics.SetFillStyle(graphics::FillStyle::kEmpty, 0);
  graphics.SetLineStyle(graphics::LineStyle::kDotted, graphics::kNormalWidth);
  for (auto _ : bench) {
    waves.Scroll();
    graphics.Bar(0, 175, 639, 339);
    DrawTitleWaves(graphics, waves);
    benchmark::DoNotOptimize(graphics.page(0).data());
  }
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvanta::chart

BENCHMARK_MAIN();
