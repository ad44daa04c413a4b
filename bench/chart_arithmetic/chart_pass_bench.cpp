// SPDX-License-Identifier: GPL-2.0-or-later
// The computation of one chart pass for four persons, and the day step of the command
// loop; the drawing of the chart screen is measured with the screen.
#include <benchmark/benchmark.h>

#include "biorhythm/chart_pass.h"
#include "platform/testing/virtual_clock.h"

namespace orvanta::chart {
namespace {

void BM_ComputeChartPassFourPersons(benchmark::State& bench) {
  testing::VirtualClock clock({2026, 12, 31, 4});
  ChartState state;
  state.slots = {"11071951xUnicorns R. Fictional", "01191960xSecond Person",
                 "12251994xChristmas Child", "02292000xLeap Day"};
  for (auto _ : bench) {
    ComputeChartPass(state, clock);
    benchmark::DoNotOptimize(state.current.values);
  }
}
BENCHMARK(BM_ComputeChartPassFourPersons);

void BM_FollowingWeek(benchmark::State& bench) {
  Date date{12, 31, 2026};
  for (auto _ : bench) {
    date = FollowingWeek(date).date;
    benchmark::DoNotOptimize(date);
  }
}
BENCHMARK(BM_FollowingWeek);

}  // namespace
}  // namespace orvanta::chart

BENCHMARK_MAIN();
