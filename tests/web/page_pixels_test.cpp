// SPDX-License-Identifier: GPL-2.0-or-later
// The canvas's pixels of a page: every colour number through the palette in force, at its
// place, opaque.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/web/page_pixels.h"

namespace orvanta::web {
namespace {

TEST(PagePixels, EachPixelIsItsPaletteEntrysColourInPlace) {
  auto page = std::make_unique<graphics::Page>();
  page->fill(0);
  // Every colour number once along the top row, the last pixel of the page in 15.
  for (int c = 0; c < graphics::kColourCount; ++c) {
    (*page)[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c);
  }
  page->back() = 15;
  graphics::Palette palette = graphics::kDefaultPalette;
  palette[11] = 62;  // the chart's blinking entry at yellow
  std::vector<std::uint8_t> rgba(kRgbaBytes, 0x11);
  PageToRgba(*page, palette, std::span<std::uint8_t, kRgbaBytes>(rgba.data(), kRgbaBytes));

  struct Expected {
    std::size_t pixel;
    std::uint8_t r, g, b;
  };
  const Expected expected[] = {
      {0, 0x00, 0x00, 0x00},   // black
      {1, 0x00, 0x00, 0xAA},   // blue
      {6, 0xAA, 0x55, 0x00},   // brown (EGA 20)
      {7, 0xAA, 0xAA, 0xAA},   // light grey
      {8, 0x55, 0x55, 0x55},   // dark grey (EGA 56)
      {11, 0xFF, 0xFF, 0x55},  // the changed entry: yellow
      {14, 0xFF, 0xFF, 0x55},  // yellow
      {15, 0xFF, 0xFF, 0xFF},  // white
      {16, 0x00, 0x00, 0x00},  // back to colour 0
      {graphics::kWidthPx * graphics::kHeightPx - 1, 0xFF, 0xFF, 0xFF},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.pixel);
    EXPECT_EQ(rgba[4 * e.pixel], e.r);
    EXPECT_EQ(rgba[4 * e.pixel + 1], e.g);
    EXPECT_EQ(rgba[4 * e.pixel + 2], e.b);
    EXPECT_EQ(rgba[4 * e.pixel + 3], 0xFF);
  }
}

}  // namespace
}  // namespace orvanta::web
