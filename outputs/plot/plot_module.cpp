// SPDX-License-Identifier: GPL-2.0-or-later
// The plot module's entry: the cairo drawing that orvant25 --plot loads.
#include "outputs/plot/cairo_plot_drawing.h"

extern "C" __attribute__((visibility("default"))) orvanta::chart::PlotDrawing*
orvanta_plot_drawing_v1() {
  static orvanta::chart::plot::CairoPlotDrawing drawing;
  return &drawing;
}
