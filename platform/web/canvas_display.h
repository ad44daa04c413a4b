// SPDX-License-Identifier: GPL-2.0-or-later
// The graphics on the page's canvas, which is the 640 x 350 page itself (the page's style
// scales it), painted through its palette. The browser shows the canvas only when the
// program hands the page back, so a presented page is kept and painted at the next wait
// (Flush, which the page's clock calls): of the pages presented in between, only the last
// is converted and painted. The page's script provides the painting (Module.orvantaPage,
// see web/page.js).
#pragma once

#include <array>
#include <cstdint>

#include "platform/graphics/graphics_device.h"
#include "platform/web/page_pixels.h"

namespace orvanta::web {

class CanvasDisplay final : public graphics::GraphicsDevice {
 public:
  bool DisplayAvailable() override { return true; }
  bool Open() override;
  void Present(const graphics::Page& page, const graphics::Palette& palette) override;
  void Close() override;

  // Paints the last presented page unless it is painted already.
  void Flush();

 private:
  graphics::Page page_{};
  graphics::Palette palette_{};
  bool pending_ = false;
  std::array<std::uint8_t, kRgbaBytes> rgba_{};
  bool open_ = false;
};

}  // namespace orvanta::web
