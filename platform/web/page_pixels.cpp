// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/page_pixels.h"

#include <array>

namespace orvanta::web {

void PageToRgba(const graphics::Page& page, const graphics::Palette& palette,
                std::span<std::uint8_t, kRgbaBytes> rgba) {
  std::array<graphics::Rgb, graphics::kColourCount> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = graphics::EgaToRgb(palette[i]);
  std::size_t at = 0;
  for (const std::uint8_t pixel : page) {
    const graphics::Rgb& c = colours[pixel % graphics::kColourCount];
    rgba[at++] = c.r;
    rgba[at++] = c.g;
    rgba[at++] = c.b;
    rgba[at++] = 0xFF;
  }
}

}  // namespace orvanta::web
