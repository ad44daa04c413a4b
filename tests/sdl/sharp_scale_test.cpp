// SPDX-License-Identifier: GPL-2.0-or-later
// The window's sharp scaling: the 4:3 picture in any output, the whole factors of the
// nearest-neighbour stage, the scaled picture's lines, and the window's first size.
#include "platform/sdl/sharp_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace orvanta::sdl {
namespace {

TEST(SharpScale, PictureAndFactorsForOutputSizes) {
  struct Case {
    int width_px, height_px;
    SharpScale scale;
  };
  const Case cases[] = {
      {640, 480, {1, 2, {0, 0, 640, 480}}},
      {1280, 960, {2, 3, {0, 0, 1280, 960}}},
      {933, 700, {2, 2, {0, 0, 933, 700}}},        // 933.3 wide: the nearest whole width
      {1000, 500, {2, 2, {166, 0, 667, 500}}},     // wider than 4:3: bars left and right
      {800, 1000, {2, 2, {0, 200, 800, 600}}},     // taller: bars above and below
      {1920, 1080, {3, 4, {240, 0, 1440, 1080}}},  // factors round up, never down
      {640, 350, {1, 1, {86, 0, 467, 350}}},       // smaller than the page: one to one
      {1, 1, {1, 1, {0, 0, 1, 1}}},
      {0, 0, {1, 1, {0, 0, 0, 0}}},  // a minimised window
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width_px << "x" << c.height_px);
    EXPECT_EQ(SharpScaleFor(c.width_px, c.height_px), c.scale);
  }
}

// For every output size: the picture fits, is centred, is 4:3 to the nearest pixel and
// fills one side; the stage covers it, so the smooth step only shrinks, by less than one
// whole step (each page pixel's edge then blends into at most one output pixel).
TEST(SharpScale, EveryOutputGetsAnEvenPictureFromALargerStage) {
  for (int width_px = 1; width_px <= 2000; width_px += 7) {
    for (int height_px = 1; height_px <= 1600; height_px += 11) {
      const SharpScale s = SharpScaleFor(width_px, height_px);
      const PixelRect& p = s.picture;
      SCOPED_TRACE(testing::Message() << width_px << "x" << height_px);
      ASSERT_TRUE(p.x_px >= 0 && p.y_px >= 0 && p.x_px + p.width_px <= width_px &&
                  p.y_px + p.height_px <= height_px);
      ASSERT_LE(std::abs(2 * p.x_px + p.width_px - width_px), 1);
      ASSERT_LE(std::abs(2 * p.y_px + p.height_px - height_px), 1);
      ASSERT_TRUE(p.width_px == width_px || p.height_px == height_px);
      ASSERT_LE(std::abs(3 * p.width_px - 4 * p.height_px), 2);
      ASSERT_GE(s.stage_width_px(), p.width_px);
      ASSERT_GE(s.stage_height_px(), p.height_px);
      ASSERT_LT(s.stage_width_px(), p.width_px + 640);
      ASSERT_LT(s.stage_height_px(), p.height_px + 350);
    }
  }
}

// A page of one-pixel white lines on black, four pixels apart: rows 8, 12, ... 340 across
// and columns 8, 12, ... 632 down.
graphics::Page PageOfLines() {
  graphics::Page page{};
  for (int y = 0; y < graphics::kHeightPx; ++y) {
    for (int x = 0; x < graphics::kWidthPx; ++x) {
      const bool on = (y >= 8 && y <= 340 && y % 4 == 0 && x >= 4 && x < 100) ||
                      (x >= 8 && x <= 632 && x % 4 == 0 && y >= 4 && y < 6);
      page[static_cast<std::size_t>(y * graphics::kWidthPx + x)] = on ? 15 : 0;
    }
  }
  return page;
}

// What is wrong with the lines a strip of grey levels crosses ("" when nothing): each line
// must have its full white where it is at least two pixels wide, a blend only in its edge
// pixels, and ink worth scale pixels.
std::string LineFaults(const std::vector<int>& levels, double scale, int lines) {
  std::string faults;
  int found = 0;
  for (std::size_t i = 0; i < levels.size();) {
    if (levels[i] == 0) {
      ++i;
      continue;
    }
    std::size_t j = i;
    double ink = 0;
    int full = 0, inner_blends = 0;
    for (; j < levels.size() && levels[j] != 0; ++j) {
      ink += levels[j] / 255.0;
      if (levels[j] == 255) ++full;
      if (levels[j] != 255 && j != i && j + 1 < levels.size() && levels[j + 1] != 0) {
        ++inner_blends;
      }
    }
    ++found;
    if ((scale >= 2 && full == 0) || inner_blends > 0 || ink < scale - 0.35 || ink > scale + 0.35) {
      faults += " line ";
      faults += std::to_string(found);
      faults += ':';
      for (std::size_t k = i; k < j; ++k) {
        faults += ' ';
        faults += std::to_string(levels[k]);
      }
    }
    i = j;
  }
  if (found != lines) {
    faults += ' ';
    faults += std::to_string(found);
    faults += " lines";
  }
  return faults;
}

TEST(SharpScaler, OnePixelLinesStayCrispAndEvenAtEverySize) {
  const graphics::Page page = PageOfLines();
  SharpScaler::Colours colours{};
  colours.fill(0xFF000000u);
  colours[15] = 0xFFFFFFFFu;
  SharpScaler scaler;
  for (const auto& [width_px, height_px] : std::vector<std::pair<int, int>>{{640, 480},
                                                                            {933, 700},
                                                                            {1280, 960},
                                                                            {1000, 500},
                                                                            {1467, 1100},
                                                                            {1920, 1440},
                                                                            {2560, 1920},
                                                                            {700, 525},
                                                                            {1100, 825}}) {
    const SharpScale scale = SharpScaleFor(width_px, height_px);
    const int w = scale.picture.width_px, h = scale.picture.height_px;
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    // Rows a little longer than the picture, as a texture's may be.
    const int pitch_px = w + 3;
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(pitch_px) * h, 0);
    scaler.Prepare(scale);
    scaler.Scale(page, colours, picture.data(), pitch_px);
    auto pixel = [&](int x, int y) { return picture[static_cast<std::size_t>(y) * pitch_px + x]; };
    auto level = [&](int x, int y) { return static_cast<int>(pixel(x, y) & 0xFF); };
    std::vector<int> down, across;
    for (int y = 0; y < h; ++y) down.push_back(level(w * 50 / 640, y));
    for (int x = 0; x < w; ++x) across.push_back(level(x, h * 5 / 350));
    EXPECT_EQ(LineFaults(down, h / 350.0, 84), "") << "lines across";
    EXPECT_EQ(LineFaults(across, w / 640.0, 157), "") << "lines down";
    // Opaque everywhere, grey where blended, and a whole factor gives no blend at all.
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const std::uint32_t p = pixel(x, y);
        ASSERT_EQ(p >> 24, 0xFFu);
        ASSERT_TRUE((p & 0xFF) == ((p >> 8) & 0xFF) && (p & 0xFF) == ((p >> 16) & 0xFF));
      }
    }
    if (w % 640 == 0) {
      for (const int l : across) ASSERT_TRUE(l == 0 || l == 255);
    }
  }
}

// A blink recolours one palette entry: the rows found showing it, scaled again, make the
// picture that a whole new scale makes, and every row that changes is among them.
TEST(SharpScaler, RowsOfAChangedColourRepaintTheWholeChange) {
  graphics::Page page = PageOfLines();
  // Colour 11 in a few spans: a name, a one-pixel line, the last page row.
  auto paint = [&](int x0, int x1, int y0, int y1) {
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x)
        page[static_cast<std::size_t>(y * graphics::kWidthPx + x)] = 11;
    }
  };
  paint(300, 400, 112, 117);
  paint(500, 560, 200, 200);
  paint(0, 639, 349, 349);
  SharpScaler::Colours before{}, after{};
  for (std::size_t i = 0; i < before.size(); ++i)
    before[i] = 0xFF000000u | (0x111111u * static_cast<std::uint32_t>(i));
  after = before;
  after[11] = 0xFF55FF55u;
  SharpScaler scaler;
  for (const auto& [width_px, height_px] :
       std::vector<std::pair<int, int>>{{1280, 960}, {933, 700}, {640, 480}, {1000, 500}}) {
    const SharpScale scale = SharpScaleFor(width_px, height_px);
    const int w = scale.picture.width_px, h = scale.picture.height_px;
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    const int pitch_px = w + 3;
    std::vector<std::uint32_t> old_picture(static_cast<std::size_t>(pitch_px) * h, 0);
    std::vector<std::uint32_t> new_picture = old_picture;
    scaler.Prepare(scale);
    scaler.Scale(page, before, old_picture.data(), pitch_px);
    scaler.Scale(page, after, new_picture.data(), pitch_px);

    const std::vector<SharpScaler::RowRun> runs =
        scaler.RowsShowing(SharpScaler::ColoursOfRows(page), 1u << 11);
    ASSERT_EQ(runs.size(), 3u);
    std::vector<bool> covered(static_cast<std::size_t>(h), false);
    std::vector<std::uint32_t> repainted = old_picture;
    scaler.Scale(page, before, repainted.data(),
                 pitch_px);  // the scaler's rows as a blink finds them
    for (const SharpScaler::RowRun run : runs) {
      for (int y = run.first; y < run.end; ++y) covered[static_cast<std::size_t>(y)] = true;
      scaler.ScaleRows(page, after, run,
                       repainted.data() + static_cast<std::size_t>(run.first) * pitch_px, pitch_px);
    }
    for (int y = 0; y < h; ++y) {
      const auto row = static_cast<std::size_t>(y) * pitch_px;
      const bool changed = !std::equal(old_picture.begin() + row, old_picture.begin() + row + w,
                                       new_picture.begin() + row);
      if (changed) {
        ASSERT_TRUE(covered[static_cast<std::size_t>(y)]) << "row " << y;
      }
      ASSERT_TRUE(std::equal(repainted.begin() + row, repainted.begin() + row + w,
                             new_picture.begin() + row))
          << "row " << y;
    }
    // The same with each run cut to the columns that show the colour: the rectangles make
    // the new picture too, and the name's is narrower than the picture.
    std::vector<std::uint32_t> rects = old_picture;
    for (const SharpScaler::RowRun run : runs) {
      const SharpScaler::ColumnRun columns = scaler.ColumnsShowing(page, 1u << 11, run);
      ASSERT_LT(columns.first, columns.end);
      scaler.ScaleRows(page, after, run, columns,
                       rects.data() + static_cast<std::size_t>(run.first) * pitch_px, pitch_px);
    }
    EXPECT_TRUE(rects == new_picture);
    const SharpScaler::ColumnRun name = scaler.ColumnsShowing(page, 1u << 11, runs[0]);
    EXPECT_GT(name.first, w * 300 / 640 - 2);
    EXPECT_LT(name.end, w * 401 / 640 + 3);
    EXPECT_EQ(scaler.ColumnsShowing(page, 1u << 9, runs[0]), SharpScaler::ColumnRun{})
        << "no pixel of colour 9 there";
    EXPECT_TRUE(scaler.RowsShowing(SharpScaler::ColoursOfRows(page), 1u << 9).empty())
        << "no pixel of colour 9";
  }
}

TEST(SharpScale, FirstWindowSizeIsTheLargestSharpSizeThatFits) {
  struct Case {
    int usable_width_px, usable_height_px;
    WindowSize size;
  };
  const Case cases[] = {
      {1920, 1080, {1280, 960}}, {1280, 1024, {1280, 960}}, {1280, 1000, {1280, 960}},
      {1280, 999, {933, 700}},   {1279, 1024, {933, 700}},  {1366, 740, {933, 700}},
      {1024, 768, {933, 700}},   {1024, 739, {640, 480}},   {800, 600, {640, 480}},
      {320, 200, {640, 480}},  // smaller than the smallest: the window manager fits it
      {0, 0, {640, 480}},      // unknown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.usable_width_px << "x" << c.usable_height_px);
    EXPECT_EQ(DefaultWindowSize(c.usable_width_px, c.usable_height_px), c.size);
  }
}

}  // namespace
}  // namespace orvanta::sdl
