// SPDX-License-Identifier: GPL-2.0-or-later
// The plot drawn with cairo, its texts in DejaVu Sans: cairo keeps them as text in the PDF
// and embeds the part of the font that they use; the SVG has them as <text> elements in that
// family (the viewer's fonts draw them), the PNG as pixels.
#pragma once

#include "outputs/plot_drawing.h"

namespace orvanta::chart::plot {

class CairoPlotDrawing final : public PlotDrawing {
 public:
  std::string Draw(const PlotData& plot, PlotFormat format, const PlotSink& sink) override;
};

}  // namespace orvanta::chart::plot
