// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/page_pixels.h"

#include <array>
#include <cstring>

namespace orvanta::web {

void PageToRgba(const graphics::Page& page, const graphics::Palette& palette,
                std::span<std::uint8_t, kRgbaBytes> rgba) {
  // Each entry's four bytes as one word, stored at once: the first frame runs before the
  // browser has optimised the program, where a store a byte costs four times the time.
  std::array<std::array<std::uint8_t, 4>, graphics::kColourCount> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const graphics::Rgb c = graphics::EgaToRgb(palette[i]);
    colours[i] = {c.r, c.g, c.b, 0xFF};
  }
  std::uint8_t* to = rgba.data();
  for (const std::uint8_t pixel : page) {
    std::memcpy(to, colours[pixel % graphics::kColourCount].data(), 4);
    to += 4;
  }
}

}  // namespace orvanta::web
