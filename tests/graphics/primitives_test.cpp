// SPDX-License-Identifier: GPL-2.0-or-later
// Lines, rectangles, bars, pixels and write modes on a page.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/testing/graphics_rig.h"
#include "tests/fonts/recording_canvas.h"
#include "tests/graphics/page_picture.h"

namespace orvanta::graphics {
namespace {

using Rows = std::vector<std::string>;

// Draws lines, rectangles, bars, pixels and text through a Graphics object and compares what lands
// on its pages with expected pixels. GoogleTest builds a new fixture for each test, so colours,
// styles, write mode and page contents do not carry over from one test to the next. Small drawings
// are read back as rows of characters, larger ones by single pixels, colour counts or a comparison
// of two whole pages. None of the tests initialises a driver first, since drawing into the page
// memory works without one.
class PrimitivesTest : public ::testing::Test {
 protected:
  testing::GraphicsRig rig;
  // Refers into rig, so rig has to stay declared above it: members are initialised in declaration
  // order.
  Graphics& g = rig.graphics;
};

struct LineCase {
  const char* name;
  int x0, y0, x1, y1;
  LineStyle style;
  int thickness;
  // Both bounds are inclusive, so a picture has five rows of eight characters. A '.' is colour 0,
  // and the lines, drawn in colour 9, show as '9'.
  Rows picture;  // of the region (0, 0) - (7, 4)
};

// Keeps the test list readable: a case prints as its name, not as raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name;
}

class LineTest : public PrimitivesTest, public ::testing::WithParamInterface<LineCase> {};

// Runs once per LineCase. The whole region is compared, so a stray pixel beside the line fails the
// case just as a missing one does.
TEST_P(LineTest, DrawsItsPixels) {
  const LineCase& c = GetParam();
  g.SetColour(9);
  g.SetLineStyle(c.style, c.thickness);
  g.Line(c.x0, c.y0, c.x1, c.y1);
  EXPECT_EQ(Picture(g, 0, 0, 7, 4), c.picture);
}

// The sloped cases pin the rounding. From (0, 1) to (7, 2) the exact y at x 3 is 1.43 and at x 4
// it is 1.57, so the step falls between them. From (1, 0) to (2, 4) the exact x at y 2 is 1.5, and
// the tie goes to column 2. The dots count from the first end point: drawn from x 7 leftwards,
// pixels 7, 6, 3 and 2 are set. The lambda at the end turns each case's name into its test name,
// so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineTest,
    ::testing::Values(LineCase{"HorizontalCoversBothEnds",
                               1,
                               2,
                               6,
                               2,
                               LineStyle::kSolid,
                               1,
                               {"........", "........", ".999999.", "........", "........"}},
                      LineCase{"ReversedIsTheSame",
                               6,
                               2,
                               1,
                               2,
                               LineStyle::kSolid,
                               1,
                               {"........", "........", ".999999.", "........", "........"}},
                      LineCase{"ShallowSlopeStepsOnce",
                               0,
                               1,
                               7,
                               2,
                               LineStyle::kSolid,
                               1,
                               {"........", "9999....", "....9999", "........", "........"}},
                      LineCase{"SteepSlope",
                               1,
                               0,
                               2,
                               4,
                               LineStyle::kSolid,
                               1,
                               {".9......", ".9......", "..9.....", "..9.....", "..9....."}},
                      LineCase{"SinglePoint",
                               3,
                               2,
                               3,
                               2,
                               LineStyle::kSolid,
                               1,
                               {"........", "........", "...9....", "........", "........"}},
                      LineCase{"ThickHorizontalGrowsUpAndDown",
                               1,
                               2,
                               6,
                               2,
                               LineStyle::kSolid,
                               3,
                               {"........", ".999999.", ".999999.", ".999999.", "........"}},
                      LineCase{"ThickVerticalGrowsSideways",
                               3,
                               1,
                               3,
                               3,
                               LineStyle::kSolid,
                               3,
                               {"........", "..999...", "..999...", "..999...", "........"}},
                      LineCase{"ThickShallowGrowsUpAndDown",
                               0,
                               1,
                               7,
                               2,
                               LineStyle::kSolid,
                               3,
                               {"9999....", "99999999", "99999999", "....9999", "........"}},
                      LineCase{"DottedTwoOnTwoOff",
                               0,
                               2,
                               7,
                               2,
                               LineStyle::kDotted,
                               1,
                               {"........", "........", "99..99..", "........", "........"}},
                      LineCase{"DottedRestartsAtEachLineStart",
                               7,
                               2,
                               0,
                               2,
                               LineStyle::kDotted,
                               1,
                               {"........", "........", "..99..99", "........", "........"}},
                      LineCase{"DottedThick",
                               0,
                               2,
                               7,
                               2,
                               LineStyle::kDotted,
                               3,
                               {"........", "99..99..", "99..99..", "99..99..", "........"}}),
    [](const ::testing::TestParamInfo<LineCase>& param_info) { return param_info.param.name; });

// The line starts at x 0, so the pattern's phase is x modulo 4: 0 and 1 are set, 2 and 3 stay
// empty, and the last pixel, 639, is a gap. A short line could hide a slip in phase that builds up
// over many repeats.
TEST_F(PrimitivesTest, DottedLineAcrossThePageHasThePatternEverywhere) {
  g.SetColour(12);
  g.SetLineStyle(LineStyle::kDotted, kNormalWidth);
  g.Line(0, 280, 639, 280);
  for (int x = 0; x <= 639; ++x) {
    ASSERT_EQ(g.GetPixel(x, 280), x % 4 < 2 ? 12 : 0) << "x " << x;
  }
}

// No line style is set, so this also relies on a solid line of width one being the default. The
// corners (1, 1) and (6, 4) belong to the outline.
TEST_F(PrimitivesTest, RectangleOfWidthOneIsItsOutline) {
  g.SetColour(9);
  g.Rectangle(1, 1, 6, 4);
  EXPECT_EQ(Picture(g, 0, 0, 7, 5),
            (Rows{"........", ".999999.", ".9....9.", ".9....9.", ".999999.", "........"}));
}

TEST_F(PrimitivesTest, ThickRectangleLeavesTheOuterCornersOut) {
  g.SetColour(9);
  g.SetLineStyle(LineStyle::kSolid, kThickWidth);
  // Each edge is a line three pixels wide that ends at the corner points. The top edge covers rows
  // 1 to 3 but only columns 2 to 8, and the left edge covers columns 1 to 3 but only rows 2 to 7,
  // so (1, 1) lies in neither. Columns 4 to 6 of rows 4 and 5 are what remains of the inside.
  g.Rectangle(2, 2, 8, 7);
  EXPECT_EQ(Picture(g, 0, 0, 10, 9), (Rows{
                                         "...........",
                                         "..9999999..",
                                         ".999999999.",
                                         ".999999999.",
                                         ".999...999.",
                                         ".999...999.",
                                         ".999999999.",
                                         ".999999999.",
                                         "..9999999..",
                                         "...........",
                                     }));
}

// Thick lines along a row or a column are filled as bands; the pixels are those the
// general walk puts there (drawn in XOR mode onto an empty page, each pixel once), on the
// page and at its edges.
TEST_F(PrimitivesTest, ThickLinesAlongRowsAndColumnsAreTheWalksPixels) {
  struct Segment {
    int x0, y0, x1, y1;
  };
  // Covers both directions, a single point, lines whose band hangs over a page edge, and lines
  // whose ends lie off the page.
  constexpr Segment kSegments[] = {
      {10, 10, 200, 10},  {200, 12, 10, 12}, {30, 5, 30, 300},    {31, 300, 31, 5},
      {50, 50, 50, 50},   {0, 0, 639, 0},    {0, 349, 639, 349},  {0, 0, 0, 349},
      {639, 10, 639, 20}, {1, 1, 1, 348},    {-5, 100, 700, 100}, {300, -9, 300, 9},
  };
  for (const Segment& line : kSegments) {
    SCOPED_TRACE(std::to_string(line.x0) + "," + std::to_string(line.y0) + " to " +
                 std::to_string(line.x1) + "," + std::to_string(line.y1));
    g.SetColour(6);
    g.SetLineStyle(LineStyle::kSolid, kThickWidth);
    // Has to be set on each pass, because the previous one left XOR mode on.
    g.SetWriteMode(WriteMode::kCopy);
    g.SetActivePage(0);
    g.ClearActivePage();
    g.Line(line.x0, line.y0, line.x1, line.y1);
    // On the cleared page, 0 ^ 6 gives 6, the same as a copy. A pixel visited twice would go back
    // to 0 and show up as a difference between the pages.
    g.SetWriteMode(WriteMode::kXor);
    g.SetActivePage(1);
    g.ClearActivePage();
    g.Line(line.x0, line.y0, line.x1, line.y1);
    EXPECT_EQ(g.page(0), g.page(1));
    // Page 1 is the active page here. Without this check two empty pages would count as equal and
    // the case would pass with nothing drawn.
    EXPECT_GT(CountColour(g, 6), 0);
  }
}

TEST_F(PrimitivesTest, BarFillsInclusiveBoundsWithoutOutline) {
  g.SetColour(9);
  // The bar takes its colour from the fill style, so the drawing colour 9 must not appear anywhere
  // in the picture.
  g.SetFillStyle(FillStyle::kSolid, 3);
  g.Bar(5, 3, 1, 1);  // corners in any order
  EXPECT_EQ(Picture(g, 0, 0, 6, 4), (Rows{".......", ".33333.", ".33333.", ".33333.", "......."}));
}

TEST_F(PrimitivesTest, EmptyFillPaintsTheBackgroundColour) {
  g.SetFillStyle(FillStyle::kSolid, 14);
  g.Bar(0, 0, 639, 349);
  g.SetBackground(2);
  g.SetFillStyle(FillStyle::kEmpty, 14);
  // An empty fill ignores the 14 it was given and paints background colour 2. Rows 174 and 340,
  // just outside the bar, must keep the 14 from the first fill.
  g.Bar(0, 175, 639, 339);
  EXPECT_EQ(g.GetPixel(320, 174), 14);
  EXPECT_EQ(g.GetPixel(0, 175), 2);
  EXPECT_EQ(g.GetPixel(639, 339), 2);
  EXPECT_EQ(g.GetPixel(320, 340), 14);
}

TEST_F(PrimitivesTest, XorModeInvertsLinesAndRectanglesButNotBarsOrPixels) {
  g.SetFillStyle(FillStyle::kSolid, 3);
  g.Bar(0, 0, 20, 20);
  g.SetWriteMode(WriteMode::kXor);
  g.SetColour(9);
  g.Line(0, 5, 20, 5);
  // 3 ^ 9 is 10. Drawing the same line again gives 10 ^ 9, which is 3, so a second pass restores
  // what was there.
  EXPECT_EQ(g.GetPixel(10, 5), 3 ^ 9);
  g.Line(0, 5, 20, 5);
  EXPECT_EQ(g.GetPixel(10, 5), 3);

  g.Rectangle(2, 2, 10, 10);
  // Both probes sit in the middle of an edge, so they do not depend on what happens at a corner,
  // where two edges meet.
  EXPECT_EQ(g.GetPixel(6, 2), 3 ^ 9);
  EXPECT_EQ(g.GetPixel(2, 6), 3 ^ 9);

  // XOR mode is still on. A combined pixel would read 10 here, and the bar below would read 3 ^ 4,
  // which is 7; both must instead store their colour unchanged.
  g.PutPixel(15, 15, 9);
  EXPECT_EQ(g.GetPixel(15, 15), 9);
  g.SetFillStyle(FillStyle::kSolid, 4);
  g.Bar(18, 18, 19, 19);
  EXPECT_EQ(g.GetPixel(18, 18), 4);
}

TEST_F(PrimitivesTest, ColourNumbersAreTakenModuloSixteen) {
  g.PutPixel(1, 1, 16 + 5);
  EXPECT_EQ(g.GetPixel(1, 1), 5);
  // The number is reduced when it is set, not when something is drawn: 31 modulo 16 already reads
  // back as 15.
  g.SetColour(31);
  EXPECT_EQ(g.colour(), 15);
}

TEST_F(PrimitivesTest, EverythingIsClippedAtThePageEdge) {
  g.SetColour(10);
  g.SetLineStyle(LineStyle::kSolid, kThickWidth);
  // Width three around row 0 means rows -1, 0 and 1. Rows 0 and 1 must be painted right up to
  // column 639, and row 2 stays empty.
  g.Line(-100, 0, 700, 0);  // the row above the page is dropped
  EXPECT_EQ(g.GetPixel(0, 0), 10);
  EXPECT_EQ(g.GetPixel(639, 1), 10);
  EXPECT_EQ(g.GetPixel(320, 2), 0);

  g.SetLineStyle(LineStyle::kSolid, kNormalWidth);
  // On this line y is x + 349, so x 0 falls on the last row and x 1 would need row 350. The empty
  // pixel at (1, 349) shows that points beyond the edge are dropped, not pushed back onto it.
  g.Line(-10, 339, 10, 359);  // a diagonal through the bottom-left corner
  EXPECT_EQ(g.GetPixel(0, 349), 10);
  EXPECT_EQ(g.GetPixel(1, 349), 0);

  // Far off the page: nothing drawn, and no walk over billions of points.
  g.Line(-2000000000, -2000000000, 2000000000, -1999999999);
  g.Line(2000000000, 5, 2000000000, 6);

  g.SetFillStyle(FillStyle::kSolid, 7);
  g.Bar(630, 340, 700, 400);
  EXPECT_EQ(g.GetPixel(639, 349), 7);
  // This bar and the two pixels lie wholly outside the page. Reading outside the page gives 0.
  g.Bar(-50, -50, -1, -1);
  g.PutPixel(640, 0, 7);
  g.PutPixel(0, -1, 7);
  EXPECT_EQ(g.GetPixel(640, 0), 0);
  EXPECT_EQ(g.GetPixel(-1, -1), 0);

  // The right and bottom edges fall off the page, while the left and top ones must still reach its
  // last row and last column.
  g.Rectangle(600, 300, 800, 500);
  EXPECT_EQ(g.GetPixel(600, 349), 10);
  EXPECT_EQ(g.GetPixel(639, 300), 10);
}

// Text on the page is its font's pixels in the current colour, clipped at every edge:
// the pixel font (drawn a glyph row at a time) and the bitmap font (dot by dot), upright
// and turned.
TEST_F(PrimitivesTest, TextIsItsFontsPixelsClippedAtThePageEdge) {
  struct Place {
    int x_px, y_px;
  };
  // One place well inside the page, then one across each of its four corners.
  constexpr Place kPlaces[] = {{300, 100}, {-5, -3}, {628, 343}, {-7, 340}, {634, -4}};
  const TextStyle kStyles[] = {{FontId::kSmall, TextDirection::kHorizontal, 4},
                               {FontId::kSmall, TextDirection::kHorizontal, 5},
                               {FontId::kSmall, TextDirection::kVertical, 4},
                               {FontId::kDefault, TextDirection::kHorizontal, 1}};
  for (const TextStyle& style : kStyles) {
    for (const Place& place : kPlaces) {
      SCOPED_TRACE(std::to_string(static_cast<int>(style.font)) + " size " +
                   std::to_string(style.size) + " at " + std::to_string(place.x_px) + ", " +
                   std::to_string(place.y_px));
      g.SetBackground(0);
      g.ClearActivePage();
      g.SetColour(13);
      g.SetTextStyle(style.font, style.direction, style.size);
      g.DrawText(place.x_px, place.y_px, "Wm0");
      testing::RecordingCanvas canvas;
      // Sends the same text to a canvas that records the dots without clipping them, which gives
      // the expected pixels independently of the page.
      DrawText(canvas, style, place.x_px, place.y_px, "Wm0");
      int on_page = 0;
      for (const auto& d : canvas.dots) {
        if (d.x0 < 0 || d.x0 > g.MaxX() || d.y0 < 0 || d.y0 > g.MaxY()) continue;
        ++on_page;
        ASSERT_EQ(g.GetPixel(d.x0, d.y0), 13) << d.x0 << ", " << d.y0;
      }
      EXPECT_GT(on_page, 0);
      // The loop above shows that no dot is missing; equal counts show that nothing else was
      // painted. The check before it keeps a text that falls wholly off the page from passing.
      EXPECT_EQ(CountColour(g, 13), on_page);
    }
  }
}

TEST_F(PrimitivesTest, AClippedLineKeepsThePixelsOfTheWholeLine) {
  // The visible part of a clipped line lies exactly where the unclipped line puts it.
  g.SetColour(1);
  g.Line(3, 10, 603, 200);
  // Kept as a copy, because the line is then erased by drawing it again in colour 0 and the page
  // is reused for the longer line.
  std::vector<std::string> whole = Picture(g, 0, 0, 639, 349);
  g.SetColour(0);
  g.Line(3, 10, 603, 200);
  g.SetColour(1);
  g.Line(-597, -180, 603, 200);  // the same direction and rounding, started off the page
  // Both lines pass through (3, 10) with slope 190/600; the shifted start keeps the rounding
  // of every step, so the on-page pixels match from x 3 on.
  for (int x = 3; x <= 603; ++x) {
    // The slope is below one, so a column holds one pixel of the line; -1 means that none was
    // found.
    int y_whole = -1;
    int y_long = -1;
    for (int y = 0; y < 350; ++y) {
      if (whole[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] != '.') y_whole = y;
      if (g.GetPixel(x, y) != 0) y_long = y;
    }
    ASSERT_EQ(y_long, y_whole) << "x " << x;
  }
}

TEST_F(PrimitivesTest, ClearPaintsTheActivePageInTheBackgroundColour) {
  g.SetActivePage(1);
  g.SetBackground(4);
  g.ClearActivePage();
  // Page 1 must be filled completely, all 224000 pixels, while page 0 keeps its zeros.
  EXPECT_EQ(CountColour(g, 4), 640 * 350);
  g.SetActivePage(0);
  EXPECT_EQ(CountColour(g, 0), 640 * 350);
}

TEST_F(PrimitivesTest, PagesAreSeparate) {
  g.SetActivePage(1);
  g.PutPixel(5, 5, 9);
  g.SetActivePage(0);
  EXPECT_EQ(g.GetPixel(5, 5), 0);
  // GetPixel reads the active page, now page 0, so the pixel on page 1 is read from that page
  // directly.
  EXPECT_EQ(PixelOf(g.page(1), 5, 5), 9);
  EXPECT_EQ(g.MaxX(), 639);
  EXPECT_EQ(g.MaxY(), 349);
}

}  // namespace
}  // namespace orvanta::graphics
