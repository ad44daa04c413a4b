// SPDX-License-Identifier: GPL-2.0-or-later
// The window's sharp scaling: the 4:3 picture in any output, the whole factors of the
// nearest-neighbour stage, and the window's first size.
#include "platform/sdl/sharp_scale.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace orvanta::sdl {
namespace {

TEST(SharpScale, PictureAndFactorsForOutputSizes) {
  struct Case {
    int width_px, height_px, max_texture_px;
    SharpScale scale;
  };
  const Case cases[] = {
      {640, 480, 0, {1, 2, {0, 0, 640, 480}}},
      {1280, 960, 0, {2, 3, {0, 0, 1280, 960}}},
      {933, 700, 0, {2, 2, {0, 0, 933, 700}}},        // 933.3 wide: the nearest whole width
      {1000, 500, 0, {2, 2, {166, 0, 667, 500}}},     // wider than 4:3: bars left and right
      {800, 1000, 0, {2, 2, {0, 200, 800, 600}}},     // taller: bars above and below
      {1920, 1080, 0, {3, 4, {240, 0, 1440, 1080}}},  // factors round up, never down
      {640, 350, 0, {1, 1, {86, 0, 467, 350}}},       // smaller than the page: one to one
      {1, 1, 0, {1, 1, {0, 0, 1, 1}}},
      {0, 0, 0, {1, 1, {0, 0, 0, 0}}},                 // a minimised window
      {3840, 2880, 2048, {3, 5, {0, 0, 3840, 2880}}},  // factors lowered to the texture limit
      {3840, 2880, 300, {1, 1, {0, 0, 3840, 2880}}},   // never below one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width_px << "x" << c.height_px);
    EXPECT_EQ(SharpScaleFor(c.width_px, c.height_px, c.max_texture_px, c.max_texture_px), c.scale);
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
