// SPDX-License-Identifier: GPL-2.0-or-later
// The chart's redraw as the program does it for a new day: one pass over four persons and
// the whole chart screen drawn into its page (with the program's cache of the chart before:
// the unchanging parts copied, the wait notice left standing), against the floor of copying a ready
// page (all that showing a chart could cost if nothing were drawn). The budget is 60 us.
//   redraw_bench [RUNS]     (default 2001; run it pinned: taskset -c N)
// Each run is timed alone, the two alternated; prints the medians; exits 1 over the budget.
#include <cstdlib>
#include <cstring>
#include <memory>

#include "bench/common/compare.h"
#include "biorhythm/chart_pass.h"
#include "chart/chart_screen.h"
#include "platform/graphics/graphics.h"
#include "platform/testing/graphics_recorder.h"
#include "platform/testing/virtual_clock.h"

namespace orvanta::chart {
namespace {

constexpr double kBudgetUs = 60;

int Main(int runs) {
  testing::VirtualClock clock({2026, 12, 31, 4});
  testing::RecordingGraphicsDevice device;
  graphics::Graphics graphics(device);
  ChartState state;
  state.slots = {"11071951xUnicorns R. Fictional", "01191960xSecond Person",
                 "12251994xChristmas Child", "02292000xLeap Day"};
  ChartScreenCache cache;
  ComputeChartPass(state, clock);
  DrawChartScreen(graphics, state, &cache);
  const graphics::Page ready = graphics.page(1);
  auto copy = std::make_unique<graphics::Page>();
  const bench::Medians m = bench::AlternateMedians(
      runs,
      [&] {
        ComputeChartPass(state, clock);
        DrawChartScreen(graphics, state, &cache);
      },
      [&] {
        std::memcpy(copy->data(), ready.data(), ready.size());
        asm volatile("" : : "r"(copy->data()) : "memory");
      });
  return bench::ReportTime("chart redraw, four persons", m, kBudgetUs);
}

}  // namespace
}  // namespace orvanta::chart

int main(int argc, char** argv) {
  return orvanta::chart::Main(argc > 1 ? std::max(1, std::atoi(argv[1])) : 2001);
}
