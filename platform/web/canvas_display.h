// SPDX-License-Identifier: GPL-2.0-or-later
// The graphics on the page's canvas, which is the 640 x 350 page itself (the page's style
// scales it): each presented page is painted at once through its palette. The page's
// script provides the painting (Module.orvantaPage, see web/page.js).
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

 private:
  std::array<std::uint8_t, kRgbaBytes> rgba_{};
  bool open_ = false;
};

}  // namespace orvanta::web
