// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "chart/title_screen.h"
#include "tests/chart_program/chart_rig.h"

namespace orvanta::chart {
namespace {

using test::ChartRig;
using test::Runs;
namespace keys = console::keys;

struct TitleRun {
  std::chrono::milliseconds duration;
  int frames;  // presents of a page with waves
  std::vector<std::string> runs;
};

TitleRun ShowTitle(ChartRig& rig) {
  test::EnterGraphics(rig.graphics);
  rig.graphics.SetActivePage(1);
  rig.device.shown.clear();
  // A pixel of the title's ink, to see which page is shown.
  const auto start = rig.text.clock.Now();
  ShowTitleScreen(rig.graphics, rig.keyboard, rig.text.clock, rig.text.speaker);
  EXPECT_EQ(rig.graphics.visual_page(), 0);
  EXPECT_EQ(rig.graphics.active_page(), 1);
  return {std::chrono::duration_cast<std::chrono::milliseconds>(rig.text.clock.Now() - start),
          static_cast<int>(rig.device.shown.size()), Runs(rig.text.speaker.events())};
}

TEST(TitleScreen, EndsByItselfAbout300TicksAfterItStarted) {
  ChartRig rig;
  rig.keys.Idle(1'000'000);
  const TitleRun run = ShowTitle(rig);
  // 300 ticks of 1/18.2 s, and at most the two ticks of one frame more.
  EXPECT_GE(run.duration.count(), 16'400);
  EXPECT_LE(run.duration.count(), 16'700);
  EXPECT_EQ(run.runs, test::Concat({test::kHomeRuns, test::kClosingRuns}));
  EXPECT_GT(run.frames, 140) << "about 9 frames a second";
  EXPECT_LT(run.frames, 170);
}

TEST(TitleScreen, AKeyEndsItAndIsConsumedWhole) {
  ChartRig rig;
  rig.keys.Idle(5).PressExtended(keys::kF1);
  const TitleRun run = ShowTitle(rig);
  EXPECT_LT(run.duration.count(), 1000);
  EXPECT_EQ(rig.keys.keys_read(), 1);
  EXPECT_EQ(rig.keyboard.ReadKey(), keys::kEsc) << "no second code of F1 is left";
}

// A key that comes while the title waits for its next frame ends the wait, and the title
// with it, at that moment; the key is consumed whole.
TEST(TitleScreen, AKeyDuringAFrameWaitEndsItThen) {
  for (const int key_at_ms : {3, 1234, 9999}) {
    ChartRig rig;
    rig.keys.At(rig.text.clock.Now() + std::chrono::milliseconds(key_at_ms))
        .PressExtended(keys::kF1);
    const TitleRun run = ShowTitle(rig);
    EXPECT_EQ(run.duration.count(), key_at_ms);
    EXPECT_EQ(rig.keys.keys_read(), 1);
    EXPECT_EQ(rig.keyboard.ReadKey(), keys::kEsc) << "no second code of F1 is left";
  }
}

TEST(TitleScreen, MidnightEndsItAtTheNextFrame) {
  ChartRig rig;
  rig.text.clock = testing::VirtualClock({2026, 12, 31, 4}, 86400.0 - 1.0);
  rig.keys.Idle(1'000'000);
  const TitleRun run = ShowTitle(rig);
  EXPECT_LT(run.duration.count(), 1300) << "one second to midnight, then one frame";
}

// The two pages hold the title in alternating colours, and the shown page changes every
// frame; the waves scroll one sample a frame and close on themselves.
TEST(TitleScreen, PagesAlternateAndWavesScroll) {
  ChartRig rig;
  rig.keys.Idle(40).Type(" ");
  ShowTitle(rig);
  const graphics::Page& page0 = rig.graphics.page(0);
  const graphics::Page& page1 = rig.graphics.page(1);
  int cyan_on_1 = 0, light_blue_on_0 = 0;
  for (int y = 70; y < 108; ++y) {
    for (int x = 180; x < 460; ++x) {
      cyan_on_1 += graphics::PixelOf(page1, x, y) == 3;
      light_blue_on_0 += graphics::PixelOf(page0, x, y) == 9;
    }
  }
  EXPECT_GT(cyan_on_1, 100);
  EXPECT_EQ(cyan_on_1, light_blue_on_0);

  TitleWaves waves;
  waves.Fill();
  EXPECT_EQ(waves.tables[0][0], 280);
  EXPECT_EQ(waves.tables[0][10],
            static_cast<std::int16_t>(std::lround(280 + 55 * std::sin(-0.41))));
  const TitleWaves first = waves;
  waves.Scroll();
  EXPECT_EQ(waves.tables[0][0], first.tables[0][1]);
  EXPECT_EQ(waves.tables[0][639], first.tables[0][27]) << "closed from one period back";
  EXPECT_EQ(waves.tables[1][639], first.tables[1][309]);
  EXPECT_EQ(waves.tables[2][639], first.tables[2][455]);
  // Each wave repeats after the whole periods its closing spans, so scrolling that far
  // brings the table back to where it started.
  const int periods[] = {613, 331, 185};
  for (std::size_t t = 0; t < 3; ++t) {
    TitleWaves w = first;
    for (int n = 0; n < periods[t]; ++n) w.Scroll();
    for (int i = 0; i < 640; ++i) {
      const auto u = static_cast<std::size_t>(i);
      if (i >= 640 - periods[t]) {
        ASSERT_EQ(w.tables[t][u], first.tables[t][u]) << t << " " << i;
      } else {
        ASSERT_NEAR(w.tables[t][u], first.tables[t][u], 1) << t << " " << i;
      }
    }
  }
}

}  // namespace
}  // namespace orvanta::chart
