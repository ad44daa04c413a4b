// SPDX-License-Identifier: GPL-2.0-or-later
// Whole chart pages drawn for a table of days and persons, checked against the checksums of
// pages known to be right: any change to the drawing's fast paths (flood fills, bars, cached
// glyph rasters) that moves a single pixel shows here.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "biorhythm/chart_pass.h"
#include "chart/chart_screen.h"
#include "platform/graphics/graphics.h"
#include "platform/testing/graphics_recorder.h"
#include "platform/testing/virtual_clock.h"

namespace orvanta::chart {
namespace {

std::uint64_t Fnv1a(const graphics::Page& page) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const std::uint8_t pixel : page) {
    hash ^= pixel;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

struct PageCase {
  clock::DateOfDay today;
  std::vector<std::string> slots;
  std::uint64_t chart_page;  // page 1: the chart
};

// Page 0 holds the wait notice, the same every time.
constexpr std::uint64_t kNoticePage = 0x9f1e5cdd3b4ad252ull;

const std::vector<PageCase>& Cases() {
  static const std::vector<PageCase> cases = {
      {{2026, 12, 31, 4},
       {"11071951xUnicorns R. Fictional", "01191960xSecond Person", "12251994xChristmas Child",
        "02292000xLeap Day"},
       0x7f483b6575ead6edull},
      {{2000, 2, 29, 2}, {"02292000xLeap Day"}, 0xa9242b4ec387bda8ull},
      {{1999, 12, 31, 5},
       {"07041976xGWENDOLYN MARGARET HOWARD", "", "03151985xAnna"},
       0xdc33d4ff7506b33dull},
      {{2031, 6, 15, 0},
       {"06152031xBorn Today", "01011900xOld Timer", "09091999xNine", "12311969xEve"},
       0xe76ade29a7ab34a3ull},
      {{1985, 3, 1, 5}, {"08311984xOne Day Short"}, 0xef89e5428bfcc9ccull},
  };
  return cases;
}

ChartState StateOf(const PageCase& c, clock::Clock& clock) {
  ChartState state;
  for (std::size_t i = 0; i < c.slots.size() && i < state.slots.size(); ++i) {
    state.slots[i] = c.slots[i];
  }
  ComputeChartPass(state, clock);
  return state;
}

std::string NameOf(const PageCase& c) {
  return std::to_string(c.today.year) + "-" + std::to_string(c.today.month) + "-" +
         std::to_string(c.today.day);
}

TEST(ChartPageChecksumTest, PagesMatchTheKnownPictures) {
  for (const PageCase& c : Cases()) {
    testing::VirtualClock clock(c.today);
    testing::RecordingGraphicsDevice device;
    graphics::Graphics graphics(device);
    ChartState state;
    for (std::size_t i = 0; i < c.slots.size() && i < state.slots.size(); ++i) {
      state.slots[i] = c.slots[i];
    }
    // Drawn twice: the second chart comes from warm caches and must be the same picture.
    for (int round = 0; round < 2; ++round) {
      ComputeChartPass(state, clock);
      DrawChartScreen(graphics, state);
      SCOPED_TRACE(std::to_string(c.today.year) + "-" + std::to_string(c.today.month) + "-" +
                   std::to_string(c.today.day) + " round " + std::to_string(round));
      EXPECT_EQ(Fnv1a(graphics.page(1)), c.chart_page) << std::hex << Fnv1a(graphics.page(1));
      EXPECT_EQ(Fnv1a(graphics.page(0)), kNoticePage) << std::hex << Fnv1a(graphics.page(0));
    }
  }
}

// One graphics and its cache through every case in turn, twice: each chart after the first
// has the unchanging parts and the notice from the charts before, and the same pages. Page 0
// drawn on between two charts gets the notice again.
TEST(ChartPageChecksumTest, TheCacheOfTheChartBeforeGivesTheSamePages) {
  testing::RecordingGraphicsDevice device;
  graphics::Graphics graphics(device);
  ChartScreenCache cache;
  for (int round = 0; round < 2; ++round) {
    for (const PageCase& c : Cases()) {
      testing::VirtualClock clock(c.today);
      ChartState state = StateOf(c, clock);
      if (round == 1 && &c == &Cases()[2]) {
        graphics.SetActivePage(0);
        graphics.SetFillStyle(graphics::FillStyle::kSolid, 14);
        graphics.Bar(300, 100, 340, 140);
      }
      DrawChartScreen(graphics, state, &cache);
      SCOPED_TRACE(NameOf(c) + " round " + std::to_string(round));
      EXPECT_EQ(Fnv1a(graphics.page(1)), c.chart_page) << std::hex << Fnv1a(graphics.page(1));
      EXPECT_EQ(Fnv1a(graphics.page(0)), kNoticePage) << std::hex << Fnv1a(graphics.page(0));
      EXPECT_EQ(graphics.visual_page(), 1);
      EXPECT_EQ(graphics.active_page(), 0);
    }
  }
  ASSERT_NE(cache.backdrop, nullptr);
  EXPECT_EQ(device.colour_presents_of_a_new_page(), 0);
}

}  // namespace
}  // namespace orvanta::chart
