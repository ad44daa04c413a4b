// SPDX-License-Identifier: GPL-2.0-or-later
// The image's size for a text area, and the encoded page decoded again with libsixel.
#include "platform/terminal/sixel_encoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "tests/sixel/picture_decoder.h"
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
      {"xterm at 500 x 400 with its border: smaller than the page, within whole cells",
       {500, 400, 26, 62},
       {496, 271, 19, 62, 8, 15}},
      {"xterm at 560 x 380: 69 cells of 8 and a border",
       {560, 380, 22, 69},
       {552, 301, 18, 69, 8, 17}},
      {"80 x 24 cells of 6 x 13", {480, 312, 24, 80}, {480, 262, 21, 80, 6, 13}},
      {"too low: one row stays free below", {1000, 300, 20}, {521, 285, 19}},
      {"only the width known", {320, 0, 30}, {320, 175, 29}},
      {"a large window, pictures of up to 1000 x 1000",
       {1600, 900, 50, 200, 1000, 1000},
       {1000, 546, 31, 125, 8, 18}},
      {"pictures of up to 800 x 480", {1600, 900, 50, 200, 800, 480}, {800, 437, 25, 100, 8, 18}},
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

// Every colour at every pixel: runs of one to a few, and bands of many colours.
std::unique_ptr<graphics::Page> NoisePage() {
  auto page = std::make_unique<graphics::Page>();
  std::uint32_t state = 12345;
  for (std::uint8_t& pixel : *page) {
    state = state * 1664525u + 1013904223u;
    pixel = static_cast<std::uint8_t>(state >> 28);
  }
  return page;
}

// The image decodes, pixel for pixel, to the page scaled as the layout says, in the
// palette's colours, whatever the size; entries need not hold their default colours.
TEST(SixelEncoder, DecodesToTheScaledPagesPixelsInItsPalettesColours) {
  graphics::Palette palette = graphics::kDefaultPalette;
  palette[1] = 36;
  palette[11] = 62;
  const auto striped = StripedPage();
  const auto noise = NoisePage();
  struct Case {
    const char* what;
    const graphics::Page* page;
    ImageLayout layout;
  };
  const Case cases[] = {
      {"stripes at the page's size", striped.get(), ImageLayout{}},
      {"stripes at twice the size", striped.get(), {1280, 700, 44, 160, 8, 16}},
      {"stripes smaller, a fraction", striped.get(), {480, 262, 21, 80, 6, 13}},
      {"noise at the page's size", noise.get(), ImageLayout{}},
      {"noise at twice the size", noise.get(), {1280, 700, 44, 160, 8, 16}},
      {"noise larger, a fraction", noise.get(), {1254, 686, 49, 157, 8, 14}},
      {"noise at half the size", noise.get(), {320, 175, 11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SixelEncoder encoder;
    std::string out;
    encoder.Encode(*c.page, palette, c.layout, out);
    ASSERT_EQ(testing::DcsStrings(out).size(), 1u);
    const testing::DecodedImage image = testing::Decode(out);
    ASSERT_EQ(image.width_px, c.layout.width_px);
    ASSERT_EQ(image.height_px, c.layout.height_px);
    // libsixel fills what no bit sets with register 0; drawn over a colour no entry has,
    // a pixel left out shows too.
    testing::DecodedImage drawn{image.width_px, image.height_px, {}};
    drawn.pixels.assign(image.pixels.size(), graphics::Rgb{7, 77, 177});
    testing::DrawSixel(out, 0, 0, drawn);
    std::vector<std::uint8_t> scaled;
    ScalePage(*c.page, c.layout, scaled);
    int wrong = 0;
    for (int y = 0; y < image.height_px; ++y) {
      for (int x = 0; x < image.width_px; ++x) {
        const std::uint8_t entry = scaled[static_cast<std::size_t>(y * image.width_px + x)];
        const graphics::Rgb expected = graphics::EgaToRgb(palette[entry]);
        if ((!testing::Near(image.At(x, y), expected) ||
             !testing::Near(drawn.At(x, y), expected)) &&
            wrong++ < 5) {
          ADD_FAILURE() << "pixel " << x << "," << y;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

// The same encoder, a page after a page: nothing of the one before is left in the next.
TEST(SixelEncoder, APageAfterAnotherIsItsOwn) {
  const auto striped = StripedPage();
  const auto noise = NoisePage();
  SixelEncoder encoder, fresh;
  std::string out, fresh_out;
  encoder.Encode(*noise, graphics::kDefaultPalette, ImageLayout{}, out);
  out.clear();
  encoder.Encode(*striped, graphics::kDefaultPalette, ImageLayout{}, out);
  fresh.Encode(*striped, graphics::kDefaultPalette, ImageLayout{}, fresh_out);
  EXPECT_EQ(out, fresh_out);
}

}  // namespace
}  // namespace orvanta::terminal
