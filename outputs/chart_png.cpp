// SPDX-License-Identifier: GPL-2.0-or-later
#include "outputs/chart_png.h"

#include <memory>

#include "chart/chart_screen.h"
#include "chart/command_keys.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/png_output.h"

namespace orvanta::chart {

namespace {

// Pages are drawn without ever being shown.
class NoDisplay final : public graphics::GraphicsDevice {
 public:
  bool DisplayAvailable() override { return false; }
  bool Open() override { return false; }
  void Present(const graphics::Page&, const graphics::Palette&) override {}
  void Close() override {}
};

}  // namespace

void DrawChartPicture(ChartState& state, ChartPicture& picture) {
  // Declared before graphics, which is built on it, so that it is destroyed after it.
  NoDisplay device;
  graphics::Graphics graphics(device);
  DrawChartScreen(graphics, state);
  // The page is copied into the caller's picture because graphics ends with this function.
  picture.page = graphics.page(1);
  picture.palette = graphics::kDefaultPalette;
  // Must follow the palette assignment, which would otherwise overwrite this entry. Nothing blinks
  // in a still picture, so the entry gets one fixed colour.
  picture.palette[kBlinkingEntry] = static_cast<std::uint8_t>(kBlinkColoursEga[0]);
}

std::vector<std::uint8_t> EncodeChartPng(ChartState& state, std::string* error) {
  const auto picture = std::make_unique<ChartPicture>();
  DrawChartPicture(state, *picture);
  return graphics::EncodePagePng(picture->page, picture->palette, error);
}

}  // namespace orvanta::chart
