// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "biorhythm/chart_pass.h"
#include "biorhythm/interpretations.h"
#include "chart/chart_screen.h"
#include "platform/testing/graphics_recorder.h"
#include "tests/chart_program/chart_rig.h"

namespace orvanta::chart {
namespace {

// A person whose three rhythms have the given values, with the day states they give.
CurrentPerson PersonWithValues(int physical, int emotional, int intellectual) {
  CurrentPerson p;
  p.values = {static_cast<std::int16_t>(physical), static_cast<std::int16_t>(emotional),
              static_cast<std::int16_t>(intellectual)};
  p.interpretation =
      SelectInterpretation(p.values.physical, p.values.emotional, p.values.intellectual);
  DeriveDayStates(p, MakeChartDay({{1, 1, 2000}, 6}));
  return p;
}

struct Canvas {
  testing::RecordingGraphicsDevice device;
  std::unique_ptr<graphics::Graphics> graphics = std::make_unique<graphics::Graphics>(device);
  int At(int x, int y) const { return graphics->GetPixel(x, y); }
  // Whether any pixel of the box (inclusive) has the colour.
  bool Any(int x1, int y1, int x2, int y2, int colour) const {
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) {
        if (At(x, y) == colour) return true;
      }
    }
    return false;
  }
  // The first row from the top of the box that holds the colour, or -1.
  int TopRow(int x1, int y1, int x2, int y2, int colour) const {
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) {
        if (At(x, y) == colour) return y;
      }
    }
    return -1;
  }
};

struct Column {
  int x1, x2;
};
constexpr Column kColumns[] = {{58, 124}, {128, 194}, {198, 264}};

TEST(RhythmBars, ExtentsOfTheValuesTheRhythmsTake) {
  // Positive values: the top (the bottom is the zero band's 123); negative: the bottom (the
  // top is 135). 50 and -50 are the exact halves that round away from zero.
  const std::pair<int, int> positive[] = {{13, 114}, {14, 113}, {20, 108}, {25, 105}, {29, 102},
                                          {38, 95},  {40, 94},  {43, 92},  {50, 87},  {57, 81},
                                          {60, 79},  {63, 77},  {71, 71},  {75, 68},  {80, 65},
                                          {86, 60},  {88, 59},  {100, 52}};
  const std::pair<int, int> negative[] = {
      {-13, 146}, {-14, 147}, {-17, 149}, {-25, 155}, {-29, 158}, {-33, 161},
      {-38, 165}, {-43, 168}, {-50, 174}, {-57, 179}, {-63, 183}, {-67, 186},
      {-71, 189}, {-75, 192}, {-83, 198}, {-86, 200}, {-88, 201}, {-100, 210}};
  for (const auto& [value, top] : positive) {
    const BarExtent bar = BarExtentOf(value);
    EXPECT_EQ(bar.top_px, top) << value;
    EXPECT_EQ(bar.bottom_px, 123) << value;
    EXPECT_EQ(bar.outline_colour, 10) << value;
  }
  for (const auto& [value, bottom] : negative) {
    const BarExtent bar = BarExtentOf(value);
    EXPECT_EQ(bar.top_px, 135) << value;
    EXPECT_EQ(bar.bottom_px, bottom) << value;
    EXPECT_EQ(bar.outline_colour, 14) << value;
  }
  const BarExtent zero = BarExtentOf(0);
  EXPECT_EQ(zero.top_px, 125);
  EXPECT_EQ(zero.bottom_px, 135);
  EXPECT_EQ(zero.outline_colour, 12);
}

// Every value from -100 to +100, drawn: outline at the extent in the sign's colour, the
// fill, the two edge lines above it in the shade colour (none at +100), nothing around.
TEST(RhythmBars, EveryValueIsDrawnAtItsExtentInItsColours) {
  for (int value = -100; value <= 100; ++value) {
    Canvas c;
    const CurrentPerson p = PersonWithValues(value, value, value);
    DrawRhythmBars(*c.graphics, p);
    const BarExtent bar = BarExtentOf(value);
    const DayState& state = p.day_states[0];
    for (const Column& col : kColumns) {
      const std::string where =
          "value " + std::to_string(value) + " at x " + std::to_string(col.x1);
      // The corners' stretch of the outline: the label may cross the middle of a flat bar.
      for (int dx = 0; dx < 6; ++dx) {
        ASSERT_EQ(c.At(col.x1 + dx, bar.top_px), bar.outline_colour) << where;
        ASSERT_EQ(c.At(col.x2 - dx, bar.bottom_px), bar.outline_colour) << where;
      }
      for (int y = bar.top_px; y <= bar.bottom_px; ++y) {
        ASSERT_EQ(c.At(col.x1, y), bar.outline_colour) << where << " y " << y;
        ASSERT_EQ(c.At(col.x2, y), bar.outline_colour) << where << " y " << y;
      }
      ASSERT_EQ(c.At(col.x1 + 1, bar.top_px + 1), state.fill_colour) << where;
      ASSERT_EQ(c.At(col.x1 + 1, bar.bottom_px - 1), state.fill_colour) << where;
      if (value == 100) {
        ASSERT_EQ(c.At(col.x1, 50), 0) << where;
        ASSERT_EQ(c.At(col.x1, 51), 0) << where;
      } else {
        ASSERT_EQ(c.At(col.x1, bar.top_px - 2), state.shade_colour) << where;
        ASSERT_EQ(c.At(col.x2 - 2, bar.top_px - 2), state.shade_colour) << where;
        ASSERT_EQ(c.At(col.x2 - 1, bar.top_px - 2), 0) << where;
        ASSERT_EQ(c.At(col.x2 - 1, bar.top_px - 1), state.shade_colour) << where;
        ASSERT_EQ(c.At(col.x2, bar.top_px - 1), 0) << where;
        ASSERT_EQ(c.At(col.x1, bar.top_px - 3), 0) << where;
      }
      ASSERT_EQ(c.At(col.x1, bar.bottom_px + 1), 0) << where;
      ASSERT_EQ(c.At(col.x1 - 1, bar.top_px + 1), 0) << where;
    }
  }
}

TEST(RhythmBars, EdgeCases) {
  {  // The birth date: three small red-outlined boxes with their label in red.
    Canvas c;
    DrawRhythmBars(*c.graphics, PersonWithValues(0, 0, 0));
    for (const Column& col : kColumns) {
      EXPECT_EQ(c.At(col.x1, 125), 12);
      EXPECT_EQ(c.At(col.x1 + 1, 126), 12);
      EXPECT_EQ(c.At(col.x1, 123), 4);
      EXPECT_EQ(c.At(col.x1, 124), 4);
      EXPECT_TRUE(c.Any(col.x1 + 2, 124, col.x2 - 2, 135, 4)) << "the label in the box";
      EXPECT_EQ(c.TopRow(col.x1, 136, col.x2, 200, 4), -1) << "nothing hangs below the box";
    }
  }
  {  // Physical +100, Intellectual -100: the full bars, their labels at y 81 and 166.
    Canvas c;
    DrawRhythmBars(*c.graphics, PersonWithValues(100, 50, -100));
    EXPECT_EQ(c.At(58, 52), 10);
    EXPECT_FALSE(c.Any(58, 48, 124, 51, 2)) << "no edge line above a full bar";
    EXPECT_GE(c.TopRow(60, 52, 122, 122, 2), 81);
    EXPECT_LE(c.TopRow(60, 52, 122, 122, 2), 84);
    EXPECT_EQ(c.At(198, 133), 6);
    EXPECT_EQ(c.At(262, 134), 6);
    EXPECT_EQ(c.At(198, 210), 14);
    EXPECT_GE(c.TopRow(200, 136, 262, 209, 6), 166);
    EXPECT_LE(c.TopRow(200, 136, 262, 209, 6), 169);
  }
  {  // Emotional 14: a flat bar whose label reaches above its top edge.
    Canvas c;
    DrawRhythmBars(*c.graphics, PersonWithValues(1, 14, 1));
    EXPECT_EQ(c.At(128, 113), 10);
    EXPECT_EQ(c.At(128, 123), 10);
    EXPECT_TRUE(c.Any(130, 112, 192, 113, 2)) << "the label crosses the top edge";
  }
}

CompanionRecord Companion(int physical, int emotional, int intellectual, std::string name) {
  CurrentPerson p = PersonWithValues(physical, emotional, intellectual);
  p.person.name = std::move(name);
  p.texts.birth_date_text = "June 23, 1912";
  return CompanionOf(p);
}

TEST(CompanionRows, UsedRowsShowStatesAndUnusedRowsSayNotUsed) {
  Canvas c;
  std::array<CompanionRecord, 3> companions = {Companion(50, -50, 0, "Alan Turing"), {}, {}};
  DrawCompanionRows(*c.graphics, companions);

  // Row 1: the boxes in the state colours, the name in the blinking colour, the key in green.
  EXPECT_EQ(c.At(456 + 7, 77 + 7), 10);
  EXPECT_EQ(c.At(503 + 7, 77 + 7), 14);
  EXPECT_EQ(c.At(550 + 7, 77 + 7), 12);
  EXPECT_EQ(c.At(456, 77), 9) << "the light-blue frame";
  EXPECT_TRUE(c.Any(470, 46, 575, 64, 11)) << "the name";
  EXPECT_TRUE(c.Any(470, 58, 575, 73, 2)) << "the birth label";
  EXPECT_TRUE(c.Any(446, 46, 462, 62, 10)) << "the key label";

  // Rows 2 and 3: black boxes, the words in brown ten pixels lower, no birth label.
  for (std::size_t row = 1; row < 3; ++row) {
    EXPECT_EQ(companions[row].name, "- NOT USED -");
    EXPECT_EQ(companions[row].fill_colours, (std::array<int, 3>{0, 0, 0}));
    const int y1 = row == 1 ? 133 : 189;
    EXPECT_EQ(c.At(456 + 7, y1 + 7), 0);
    EXPECT_EQ(c.At(456, y1), 9);
    const int name_top = y1 + 5 - 6 - 25 + 10;  // ay - 25 with ay moved down by 10
    EXPECT_TRUE(c.Any(470, name_top, 575, name_top + 12, 6)) << row;
    EXPECT_FALSE(c.Any(446, y1 - 40, 582, y1 - 1, 11)) << row;
    EXPECT_FALSE(c.Any(446, y1 - 40, 582, y1 - 1, 2)) << row;
    EXPECT_TRUE(c.Any(446, name_top, 462, name_top + 12, 6)) << "the key label in brown";
    EXPECT_FALSE(c.Any(446, name_top, 462, name_top + 12, 10)) << row;
  }

  // A second drawing draws the unused rows the same way.
  Canvas again;
  DrawCompanionRows(*again.graphics, companions);
  EXPECT_EQ(again.graphics->page(0), c.graphics->page(0));
}

TEST(CompanionRows, ACriticalIntellectualMarkRaisesTheNameByOnePixel) {
  Canvas plus, critical;
  std::array<CompanionRecord, 3> a = {Companion(50, 50, 50, "Grace Hopper"), {}, {}};
  std::array<CompanionRecord, 3> b = {Companion(50, 50, 0, "Grace Hopper"), {}, {}};
  DrawCompanionRows(*plus.graphics, a);
  DrawCompanionRows(*critical.graphics, b);
  const int plus_top = plus.TopRow(446, 40, 582, 70, 11);
  ASSERT_GT(plus_top, 0);
  EXPECT_EQ(critical.TopRow(446, 40, 582, 70, 11), plus_top - 1);
}

TEST(CompanionRows, ACompanionOnItsBirthDateHasCriticalBoxes) {
  Canvas c;
  std::array<CompanionRecord, 3> companions = {Companion(0, 0, 0, "Edsger Dijkstra"), {}, {}};
  DrawCompanionRows(*c.graphics, companions);
  for (const int x1 : {456, 503, 550}) {
    EXPECT_EQ(c.At(x1 + 7, 77 + 7), 12) << x1;
    EXPECT_EQ(c.At(x1 + 1, 77 + 1), 4) << "the inner outline";
    EXPECT_EQ(c.At(x1, 77), 9) << "the frame";
    EXPECT_TRUE(c.Any(x1 + 8, 79, x1 + 24, 86, 4)) << "the mark c";
  }
}

// A long name stays in its room: every pixel left of the companion row's room (the key box
// and what lies left of it) and right of the companion column is as a short name leaves it,
// while the name itself is drawn. In every row, beside each of the marks.
TEST(CompanionRows, ALongNameLeavesEverythingOutsideItsRoomAsAShortNameDoes) {
  constexpr const char* kLongNames[] = {
      "Wilhelmina Gwendolyn Moor", "MAXIMILIAN WOLFGANG MOORE", "Wolfgang M. Whitmore-Wynn",
      "WWWWWWWWWWWWWWWWWWWWWWWWW", "mmmmmmmmmmmmmmmmmmmmmmmmm",
  };
  constexpr int kRowTopsPx[] = {77, 133, 189};
  constexpr int kColumnEndPx = 582;
  // Values whose Intellectual marks are "+", "-" and "c".
  constexpr int kIntellectual[] = {50, -50, 0};
  for (const int intellectual : kIntellectual) {
    const auto rows = [&](const std::string& name) {
      return std::array<CompanionRecord, 3>{Companion(50, -50, intellectual, name),
                                            Companion(-50, 50, intellectual, name),
                                            Companion(0, 0, intellectual, name)};
    };
    Canvas plain;
    auto short_rows = rows("Al");
    DrawCompanionRows(*plain.graphics, short_rows);
    for (const char* name : kLongNames) {
      SCOPED_TRACE(std::string(name) + " beside Intellectual " + std::to_string(intellectual));
      ASSERT_EQ(std::string_view(name).size(), 25u);
      Canvas c;
      auto long_rows = rows(name);
      DrawCompanionRows(*c.graphics, long_rows);
      for (const int row_top : kRowTopsPx) {
        // The key box: the rightmost light-blue column left of the boxes, above the row.
        int key_box_right = -1;
        for (int x = 400; x < 456; ++x) {
          if (plain.Any(x, row_top - 40, x, row_top - 1, 9)) key_box_right = x;
        }
        ASSERT_GT(key_box_right, 400);
        EXPECT_TRUE(c.Any(key_box_right + 1, row_top - 40, kColumnEndPx, row_top - 1, 11))
            << "the name is drawn";
        for (int y = row_top - 40; y < row_top; ++y) {
          for (int x = 0; x < 640; ++x) {
            if (x > key_box_right && x <= kColumnEndPx) continue;
            ASSERT_EQ(c.At(x, y), plain.At(x, y)) << "x " << x << " y " << y;
          }
        }
      }
    }
  }
}

// The first line of a block of 4, 5 and 6 lines at 242, 236 and 230: the ink of the drawn
// panel starts where the line's own ink starts below that point.
TEST(InterpretationPanel, BlocksStandCentredByTheirLineCount) {
  const struct {
    int physical, emotional, intellectual;
    int lines;
    int top;
  } cases[] = {{50, 50, 50, 4, 242}, {50, 50, 0, 5, 236}, {0, 50, -50, 6, 230}};
  for (const auto& k : cases) {
    const Interpretation in = SelectInterpretation(static_cast<std::int16_t>(k.physical),
                                                   static_cast<std::int16_t>(k.emotional),
                                                   static_cast<std::int16_t>(k.intellectual));
    ASSERT_EQ(in.line_count, k.lines);
    EXPECT_EQ(InterpretationTopPx(in), k.top);

    Canvas alone;
    alone.graphics->SetTextStyle(graphics::FontId::kSmall, graphics::TextDirection::kHorizontal, 5);
    alone.graphics->SetColour(15);
    alone.graphics->DrawText(62, 100, in.lines[0]);
    const int ink_offset = alone.TopRow(0, 100, 639, 140, 15) - 100;

    Canvas panel;
    DrawInterpretationPanel(*panel.graphics);
    DrawInterpretationLines(*panel.graphics, in);
    EXPECT_EQ(panel.TopRow(58, 231, 580, 307, 0), k.top + ink_offset) << k.lines << " lines";
    // Nothing of the block below its last line's 12 pixels.
    EXPECT_FALSE(panel.Any(58, k.top + 12 * k.lines, 580, 306, 0)) << k.lines << " lines";
    EXPECT_TRUE(panel.Any(58, k.top + 12 * (k.lines - 1), 580, k.top + 12 * k.lines - 1, 0));
  }
}

ChartState StateForDay(std::initializer_list<std::string_view> records, Date day) {
  ChartState state;
  std::size_t slot = 0;
  for (const std::string_view r : records) state.slots[slot++] = std::string(r);
  state.chart_day = MakeChartDay(StepDate(day, 0));
  ComputePersons(state);
  return state;
}

// Every value's bars on the whole chart page, over the panel, its zero band and its border
// column: inside the outline nothing is left but the fill and the label in the shade colour,
// as a flood fill from the seed would leave it.
TEST(ChartScreen, EveryBarIsFilledOverThePanelBeneathIt) {
  ChartState state = StateForDay({"12101815xAda Lovelace"}, {3, 3, 2000});
  for (int value = -100; value <= 100; ++value) {
    testing::RecordingGraphicsDevice device;
    graphics::Graphics g(device);
    test::EnterGraphics(g);
    state.current = PersonWithValues(value, -value, value / 2);
    DrawChartScreen(g, state);
    const graphics::Page& page = g.page(1);
    for (std::size_t r = 0; r < std::size(kColumns); ++r) {
      const BarExtent bar = BarExtentOf(state.current.drawn_values[static_cast<int>(r)]);
      const DayState& day_state = state.current.day_states[r];
      for (int y = bar.top_px + 1; y < bar.bottom_px; ++y) {
        for (int x = kColumns[r].x1 + 1; x < kColumns[r].x2; ++x) {
          const int pixel = graphics::PixelOf(page, x, y);
          ASSERT_TRUE(pixel == day_state.fill_colour || pixel == day_state.shade_colour)
              << "value " << value << " rhythm " << r << " at " << x << "," << y << ": " << pixel;
        }
      }
    }
  }
}

TEST(ChartScreen, DrawsOnPageOneAndLeavesTheWaitNoticeOnPageZero) {
  testing::RecordingGraphicsDevice device;
  graphics::Graphics g(device);
  test::EnterGraphics(g);
  ChartState state = StateForDay({"12101815xAda Lovelace", "06231912xAlan Turing"}, {3, 3, 2000});
  DrawChartScreen(g, state);
  EXPECT_EQ(g.visual_page(), 1);
  EXPECT_EQ(g.active_page(), 0);
  EXPECT_EQ(device.shown_page(), g.page(1));
  EXPECT_EQ(device.colour_presents_of_a_new_page(), 0) << "a page drawn shown as a blink";

  const graphics::Page& chart = g.page(1);
  EXPECT_EQ(graphics::PixelOf(chart, 0, 0), 1) << "the blue background";
  EXPECT_EQ(graphics::PixelOf(chart, 40, 40), 8) << "the frame";
  EXPECT_EQ(graphics::PixelOf(chart, 26, 100), 7) << "its light left edge";
  EXPECT_EQ(graphics::PixelOf(chart, 611, 100), 0) << "its dark right edge";
  EXPECT_EQ(graphics::PixelOf(chart, 272, 60), 3) << "the heading panel";
  EXPECT_EQ(graphics::PixelOf(chart, 60, 306), 3) << "the interpretation panel";

  const graphics::Page& notice = g.page(0);
  int light_blue = 0;
  for (const std::uint8_t pixel : notice) {
    ASSERT_TRUE(pixel == 0 || pixel == 9);
    light_blue += pixel == 9;
  }
  EXPECT_GT(light_blue, 1000) << "ONE MOMENT PLEASE!";
}

}  // namespace
}  // namespace orvanta::chart
