// SPDX-License-Identifier: GPL-2.0-or-later
// The chart screen as a picture file, for machines without a display: page 1 as the
// chart screen draws it, in the default palette with the blinking entry at its first
// colour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// The chart of state as the bytes of an indexed PNG file; empty with the reason in *error
// when the encoder fails. Does not block.
std::vector<std::uint8_t> EncodeChartPng(ChartState& state, std::string* error);

}  // namespace orvanta::chart
