// SPDX-License-Identifier: GPL-2.0-or-later
#include "outputs/plot_output.h"

#include <exception>
#include <span>

#include "biorhythm/chart_days.h"
#include "platform/core/program_exit.h"

namespace orvanta::chart {
namespace {

constexpr std::string_view kStandardOutput = "-";

// Draws the plot into a sink; a failure to take the bytes, kept as thrown, is thrown again
// once the drawing has stopped (it cannot pass through the drawing library).
void DrawInto(PlotDrawing& drawing, const PlotData& plot, PlotFormat format,
              const std::function<void(std::string_view)>& write, const std::string& target) {
  std::exception_ptr failure;
  const std::string problem = drawing.Draw(plot, format, [&](std::string_view bytes) {
    try {
      write(bytes);
      return true;
    } catch (...) {
      failure = std::current_exception();
      return false;
    }
  });
  if (failure) std::rethrow_exception(failure);
  if (!problem.empty()) {
    throw ProgramExit(
        dos::kDiskWriteError,
        {RuntimeError::ReportLine(dos::kDiskWriteError, target) + " (" + problem + ")"});
  }
}

}  // namespace

int RunPlot(const ChartCommand& command, PlotDrawing& drawing, dos::Files& files,
            dos::FileReplacer& replacer, clock::Clock& clock, std::ostream& out,
            std::ostream& err) {
  try {
    const common::PersonSlots slots = ReadReportPersons(files);
    const PlotData plot = MakePlotData(slots, FirstChartDay(command.date, clock),
                                       command.days.value_or(kPlotDefaultDays));
    const PlotFormat format = command.plot_format.value_or(PlotFormat::kPdf);
    if (command.file == kStandardOutput) {
      DrawInto(
          drawing, plot, format,
          [&](std::string_view bytes) {
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            if (!out) throw RuntimeError(dos::kDiskWriteError, "standard output");
          },
          "standard output");
      out.flush();
      if (!out) throw RuntimeError(dos::kDiskWriteError, "standard output");
    } else {
      const auto file = replacer.Replace(command.file);
      DrawInto(
          drawing, plot, format,
          [&](std::string_view bytes) {
            file->Write(
                std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
          },
          command.file);
      file->Commit();
    }
  } catch (const ProgramExit& exit) {
    // A failed write's report names the file as typed.
    for (const std::string& line : exit.lines()) err << Printable(line) << '\n';
    return exit.exit_code();
  }
  return 0;
}

}  // namespace orvanta::chart
