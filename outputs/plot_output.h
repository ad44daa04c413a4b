// SPDX-License-Identifier: GPL-2.0-or-later
// The rhythms of every person of the person file as curves over many days:
//   orvant25 --plot FILE [--date YYYY-MM-DD] [--days N]
// FILE ends in .pdf (an A4 landscape page per person, to print), .svg or .png (one picture,
// the persons one below the other); "-" writes the PDF, or the format --plot-format names,
// on standard output. The days run from the chart day (today unless --date gives one) for
// N days (35 unless --days gives a number).
//
// The file is written as every output is (outputs/output_file.h): replaced only when whole,
// so a full disk or any other failure leaves an earlier file of that name as it was.
#pragma once

#include <ostream>

#include "outputs/command_line.h"
#include "outputs/plot_drawing.h"
#include "platform/clock/clock.h"
#include "platform/dos/file_replacer.h"
#include "platform/dos/files.h"

namespace orvanta::chart {

// Writes the plot that command (kPlot) asks for with drawing and returns the exit code: 0,
// or that of a program failure after its line on err (the errors of --report, a file that
// cannot be written, a drawing that fails: 1). Reads the person file and writes the plot;
// may block on the disk or on the standard output.
int RunPlot(const ChartCommand& command, PlotDrawing& drawing, dos::Files& files,
            dos::FileReplacer& replacer, clock::Clock& clock, std::ostream& err);

}  // namespace orvanta::chart
