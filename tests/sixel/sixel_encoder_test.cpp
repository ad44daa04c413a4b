// SPDX-License-Identifier: GPL-2.0-or-later
// The image's size for a text area, and the encoded page decoded again with libsixel.
#include "platform/terminal/sixel_encoder.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/sixel/sixel_decoder.h"

namespace orvanta::terminal {
namespace {

TEST(FitImage, TheLargestPictureOfThePagesShapeThatTheTextAreaHolds) {
  struct Case {
    const char* what;
    TextArea area;
    ImageLayout layout;
  };
  const Case cases[] = {
      {"nothing known", {0, 0, 0}, {640, 350, 23}},
      {"80 x 25 cells of 8 x 16", {640, 400, 25, 80}, {640, 350, 22, 80, 8, 16}},
      {"rows but no columns", {640, 400, 25}, {640, 350, 22}},
      {"a large window: twice the page", {1280, 1024, 64, 160}, {1280, 700, 44, 160, 8, 16}},
      {"two and a bit, across the whole width",
       {2000, 1400, 70, 200},
       {2000, 1093, 55, 200, 10, 20}},
      {"just too low for twice: the height decides",
       {1280, 700, 50, 160},
       {1254, 686, 49, 157, 8, 14}},
      {"kitty at 1100 x 800", {1100, 800, 40, 110}, {1100, 601, 31, 110, 10, 20}},
      {"xterm at 500 x 400: smaller than the page", {500, 400, 26, 62}, {500, 273, 19, 63, 8, 15}},
      {"80 x 24 cells of 6 x 13", {480, 312, 24, 80}, {480, 262, 21, 80, 6, 13}},
      {"too low: one row stays free below", {1000, 300, 20}, {521, 285, 19}},
      {"only the width known", {320, 0, 30}, {320, 175, 29}},
  };
  for (const Case& c : cases) EXPECT_EQ(FitImage(c.area), c.layout) << c.what;
}

// Vertical stripes of all sixteen colours with a diagonal of colour 15 across them.
std::unique_ptr<graphics::Page> StripedPage() {
  auto page = std::make_unique<graphics::Page>();
  for (int y = 0; y < graphics::kHeightPx; ++y) {
    for (int x = 0; x < graphics::kWidthPx; ++x) {
      (*page)[static_cast<std::size_t>(y * graphics::kWidthPx + x)] =
          static_cast<std::uint8_t>(x == y ? 15 : x / 40);
    }
  }
  return page;
}

TEST(SixelEncoder, DecodesToThePagesPixelsInItsPalettesColours) {
  graphics::Palette palette = graphics::kDefaultPalette;
  palette[1] = 36;  // entries need not hold their default colours
  palette[11] = 62;
  const auto page = StripedPage();
  SixelEncoder encoder;
  std::string out;
  encoder.Encode(*page, palette, ImageLayout{}, out);
  ASSERT_EQ(testing::DcsStrings(out).size(), 1u);
  const testing::DecodedImage image = testing::Decode(out);
  ASSERT_EQ(image.width_px, 640);
  ASSERT_EQ(image.height_px, 350);
  int wrong = 0;
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      const graphics::Rgb expected = graphics::EgaToRgb(palette[graphics::PixelOf(*page, x, y)]);
      if (!testing::Near(image.At(x, y), expected) && wrong++ < 5) {
        ADD_FAILURE() << "pixel " << x << "," << y;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(SixelEncoder, AScaledImageKeepsThePagesColoursAtTheirPlaces) {
  const auto page = StripedPage();
  SixelEncoder encoder;
  std::string out;
  encoder.Encode(*page, graphics::kDefaultPalette, ImageLayout{320, 175, 11}, out);
  const testing::DecodedImage image = testing::Decode(out);
  ASSERT_EQ(image.width_px, 320);
  ASSERT_EQ(image.height_px, 175);
  for (int stripe = 0; stripe < 16; ++stripe) {
    const graphics::Rgb expected = graphics::EgaToRgb(graphics::kDefaultPalette[stripe]);
    EXPECT_TRUE(testing::Near(image.At(stripe * 20 + 10, 100), expected)) << "stripe " << stripe;
  }
}

}  // namespace
}  // namespace orvanta::terminal
