// SPDX-License-Identifier: GPL-2.0-or-later
#include "outputs/plot_output.h"

#include <exception>
#include <span>

#include "biorhythm/chart_days.h"
#include "outputs/output_file.h"
#include "platform/core/program_exit.h"

namespace orvanta::chart {

// Reads the persons, computes the plot data and passes the drawing's bytes to the output file as
// they are made. The file is opened only after the data is computed, and committed only when
// neither a write nor the drawing has failed.
int RunPlot(const ChartCommand& command, PlotDrawing& drawing, dos::Files& files,
            dos::FileReplacer& replacer, clock::Clock& clock, std::ostream& err) {
  return RunFileOutput(err, [&] {
    const common::PersonSlots slots = ReadReportPersons(files);
    const PlotData plot = MakePlotData(slots, FirstChartDay(command.date, clock),
                                       command.days.value_or(kPlotDefaultDays));
    const auto file = OpenOutputFile(replacer, command.file);
    // A failed write is kept as thrown and thrown again once the drawing has stopped: it
    // cannot pass through the drawing library.
    std::exception_ptr failure;
    const std::string problem = drawing.Draw(
        plot, command.plot_format.value_or(PlotFormat::kPdf), [&](std::string_view bytes) {
          try {
            file->Write(
                std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
            return true;
          } catch (...) {
            failure = std::current_exception();
            return false;
          }
        });
    // Comes before the check of problem, because a refused write makes the drawing report a
    // problem too, and the thrown failure holds the real cause.
    if (failure) std::rethrow_exception(failure);
    if (!problem.empty()) {
      err << "orvant25: cannot draw the plot: " << problem << '\n';
      return 1;
    }
    // Both failure paths leave before this line, so a partly drawn plot is not committed.
    file->Commit();
    return 0;
  });
}

}  // namespace orvanta::chart
