// SPDX-License-Identifier: GPL-2.0-or-later
// The chart screen as a picture file, for machines without a display: page 1 as the
// chart screen draws it, in the default palette with the blinking entry at its first
// colour.
#pragma once

#include <string>

#include "biorhythm/chart_pass.h"
#include "platform/graphics/graphics_device.h"

namespace orvanta::chart {

// Draws the chart of the pass in state without any display and returns page 1 with the
// palette it is shown in. Does not block.
struct ChartPicture {
  graphics::Page page;
  graphics::Palette palette;
};
void DrawChartPicture(ChartState& state, ChartPicture& picture);

// Writes the chart of state to path as an indexed PNG; false with the reason in *error
// when the file cannot be written. Blocks while writing.
bool WriteChartPng(ChartState& state, const std::string& path, std::string* error);

}  // namespace orvanta::chart
