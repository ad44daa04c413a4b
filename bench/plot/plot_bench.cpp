// SPDX-License-Identifier: GPL-2.0-or-later
// A year of curves for four persons, --plot with --days 366, to each format into memory:
// the person file read, the days reckoned and the file drawn (the budget of the PDF is
// 100 ms). The fonts are loaded before the first round, as a long-running run keeps them.
#include <benchmark/benchmark.h>

#include <sstream>

#include "common/person_file.h"
#include "outputs/command_line.h"
#include "outputs/plot/cairo_plot_drawing.h"
#include "outputs/plot_output.h"
#include "platform/testing/memory_files.h"
#include "platform/testing/virtual_clock.h"

namespace orvanta::chart {
namespace {

testing::MemoryFiles FourPersons() {
  testing::MemoryFiles files;
  std::vector<std::uint8_t> bytes;
  for (const char* record : {"11071951xUnicorns R. Fictional", "12101815xAda Lovelace",
                             "12251994xChristmas Child", "02292000xLeap Day"}) {
    const auto encoded = common::EncodePersonRecord(record);
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
  }
  files.SetFile(common::kPersonFileName, bytes);
  return files;
}

void PlotAYear(benchmark::State& bench, PlotFormat format, const char* file) {
  testing::MemoryFiles files = FourPersons();
  testing::VirtualClock clock({2026, 12, 31, 4});
  ChartCommand command;
  command.action = ChartAction::kPlot;
  command.date = Date{1, 1, 2027};
  command.days = 366;
  command.file = file;
  command.plot_format = format;
  plot::CairoPlotDrawing drawing;
  std::ostringstream err;
  if (RunPlot(command, drawing, files, files, clock, err) != 0) {
    bench.SkipWithError("the plot failed");
    return;
  }
  for (auto _ : bench) {
    if (RunPlot(command, drawing, files, files, clock, err) != 0) {
      bench.SkipWithError("the plot failed");
    }
  }
  bench.counters["bytes"] = static_cast<double>(files.FileBytes(file)->size());
}

void BM_PlotPdfFourPersonsAYear(benchmark::State& bench) {
  PlotAYear(bench, PlotFormat::kPdf, "year.pdf");
}
BENCHMARK(BM_PlotPdfFourPersonsAYear)->Unit(benchmark::kMillisecond);

void BM_PlotSvgFourPersonsAYear(benchmark::State& bench) {
  PlotAYear(bench, PlotFormat::kSvg, "year.svg");
}
BENCHMARK(BM_PlotSvgFourPersonsAYear)->Unit(benchmark::kMillisecond);

void BM_PlotPngFourPersonsAYear(benchmark::State& bench) {
  PlotAYear(bench, PlotFormat::kPng, "year.png");
}
BENCHMARK(BM_PlotPngFourPersonsAYear)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvanta::chart

BENCHMARK_MAIN();
