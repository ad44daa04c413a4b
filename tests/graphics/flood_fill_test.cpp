// SPDX-License-Identifier: GPL-2.0-or-later
// Flood fill: what it paints, what stops it, and that it never runs out of stack.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/testing/graphics_rig.h"
#include "tests/graphics/page_picture.h"

namespace orvanta::graphics {
namespace {

using Rows = std::vector<std::string>;

class FloodFillTest : public ::testing::Test {
 protected:
  void Box(int left, int top, int right, int bottom) {
    g.SetColour(9);
    g.Rectangle(left, top, right, bottom);
  }
  testing::GraphicsRig rig;
  Graphics& g = rig.graphics;
};

TEST_F(FloodFillTest, PaintsTheInsideWhateverColoursItHoldsAlready) {
  Box(0, 0, 7, 5);
  g.SetFillStyle(FillStyle::kSolid, 3);
  g.Bar(1, 1, 3, 4);  // half the inside is the fill colour already
  g.PutPixel(5, 2, 4);
  g.PutPixel(6, 4, 3);
  g.FloodFill(2, 2, 9);  // the seed holds the fill colour
  EXPECT_EQ(Picture(g, 0, 0, 8, 6), (Rows{
                                        "99999999.",
                                        "93333339.",
                                        "93333339.",
                                        "93333339.",
                                        "93333339.",
                                        "99999999.",
                                        ".........",
                                    }));
}

TEST_F(FloodFillTest, ASeedOnTheBorderPaintsNothing) {
  Box(0, 0, 7, 5);
  g.SetFillStyle(FillStyle::kSolid, 3);
  g.FloodFill(0, 3, 9);
  g.FloodFill(-1, 3, 9);  // off the page
  EXPECT_EQ(CountColour(g, 3), 0);
  EXPECT_EQ(CountColour(g, 9), 8 * 2 + 4 * 2);
}

TEST_F(FloodFillTest, ARegionOpenToThePageEdgeFillsUpToTheEdges) {
  // A box flush with the left edge, and a wall with a gap: the outside floods everywhere
  // around both, through the gap, but never inside the closed box.
  Box(0, 100, 50, 150);
  g.SetColour(9);
  g.Line(300, 0, 300, 200);
  g.Line(300, 202, 300, 349);
  g.SetFillStyle(FillStyle::kSolid, 2);
  g.FloodFill(639, 0, 9);
  EXPECT_EQ(g.GetPixel(0, 0), 2);
  EXPECT_EQ(g.GetPixel(0, 349), 2);
  EXPECT_EQ(g.GetPixel(299, 0), 2);  // reached through the gap at y 201
  EXPECT_EQ(g.GetPixel(300, 201), 2);
  EXPECT_EQ(g.GetPixel(25, 125), 0);
  EXPECT_EQ(CountColour(g, 2), 640 * 350 - 51 * 51 - 349);
}

TEST_F(FloodFillTest, WithoutABorderTheWholePageIsPainted) {
  // A checkerboard of two colours, neither the border: the fill goes everywhere, and the
  // worst case for seeds does not overflow anything.
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) g.PutPixel(x, y, (x + y) % 2 == 0 ? 4 : 5);
  }
  g.SetFillStyle(FillStyle::kSolid, 6);
  g.FloodFill(320, 175, 9);
  EXPECT_EQ(CountColour(g, 6), 640 * 350);
}

TEST_F(FloodFillTest, FollowsWindingPassagesUpAndDown) {
  // A comb of walls open alternately at the top and the bottom: the fill must turn back
  // through every passage.
  g.SetColour(9);
  for (int x = 10; x < 630; x += 4) {
    if ((x / 4) % 2 == 0) {
      g.Line(x, 0, x, 340);
    } else {
      g.Line(x, 9, x, 349);
    }
  }
  g.SetFillStyle(FillStyle::kSolid, 3);
  g.FloodFill(0, 0, 9);
  EXPECT_EQ(CountColour(g, 0), 0);
}

TEST_F(FloodFillTest, ADiagonalLineIsATightBorder) {
  // Four-way filling does not leak between the corners of a diagonal's pixels.
  g.SetColour(9);
  g.Line(0, 0, 349, 349);
  g.SetFillStyle(FillStyle::kSolid, 3);
  g.FloodFill(0, 349, 9);
  EXPECT_EQ(g.GetPixel(1, 0), 0);
  EXPECT_EQ(g.GetPixel(349, 348), 0);
  EXPECT_EQ(g.GetPixel(0, 1), 3);
  EXPECT_EQ(g.GetPixel(348, 349), 3);
}

TEST_F(FloodFillTest, EmptyFillPaintsTheBackgroundAndRepeatsCleanly) {
  Box(10, 10, 30, 30);
  g.SetBackground(6);
  g.SetFillStyle(FillStyle::kEmpty, 3);
  for (int i = 0; i < 3; ++i) g.FloodFill(20, 20, 9);  // later fills see fresh visit marks
  EXPECT_EQ(CountColour(g, 6), 19 * 19);
  g.SetFillStyle(FillStyle::kSolid, 3);
  g.FloodFill(20, 20, 9);
  EXPECT_EQ(CountColour(g, 3), 19 * 19);
}

TEST_F(FloodFillTest, RepeatedFillsLeaveOnlyColourNumbers) {
  // A fill marks what it has painted while it works; none of that may stay on the page.
  Box(10, 10, 30, 30);
  g.SetColour(9);
  g.Line(0, 100, 639, 101);
  for (int i = 0; i < 50; ++i) {
    g.SetFillStyle(FillStyle::kSolid, i % 2 == 0 ? 3 : 4);
    g.FloodFill(12, 12, 9);
    g.FloodFill(320, 300, 9);
  }
  EXPECT_EQ(CountColour(g, 4), 19 * 19 + 640 * 248 + 320);  // below the line, and its gap
  const Page& page = g.page(0);
  EXPECT_TRUE(std::all_of(page.begin(), page.end(), [](std::uint8_t p) { return p < 16; }));
}

}  // namespace
}  // namespace orvanta::graphics
