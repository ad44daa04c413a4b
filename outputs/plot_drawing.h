// SPDX-License-Identifier: GPL-2.0-or-later
// The plot of the rhythms as a PDF, SVG or PNG file, drawn by the plot module
// (outputs/plot) so that only --plot loads the drawing library and the fonts.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "outputs/plot_data.h"

namespace orvanta::chart {

// Takes the next bytes of the file; false stops the drawing (the bytes could not be kept).
using PlotSink = std::function<bool(std::string_view bytes)>;

class PlotDrawing {
 public:
  virtual ~PlotDrawing() = default;
  // Draws plot in format and hands the file's bytes to sink in order as they are made:
  // PDF an A4 landscape page per person, SVG and PNG one picture with the persons one
  // below the other. Returns "" when all of it went to sink, else what went wrong (a
  // refused write among it). Blocks while the sink does.
  virtual std::string Draw(const PlotData& plot, PlotFormat format, const PlotSink& sink) = 0;
};

// The plot module beside the programs, and its entry: a function that returns the module's
// PlotDrawing (which lives as long as the process).
inline constexpr const char* kPlotModuleFile = "orvanta-plot.so";
inline constexpr const char* kPlotEntryName = "orvanta_plot_drawing_v1";
using PlotDrawingEntry = PlotDrawing* (*)();

}  // namespace orvanta::chart
