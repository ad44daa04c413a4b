// SPDX-License-Identifier: GPL-2.0-or-later
// The graphics library's share of the drawing budgets: a screen built like the chart
// screen (panels with thick frames and flood fills, boxes, about forty texts in the
// stroked fonts) and one title-screen frame (960 pixels, a dotted line, the band
// cleared, the page flip), both on the testing device.
#include <benchmark/benchmark.h>

#include "platform/graphics/graphics.h"
#include "platform/testing/graphics_recorder.h"

namespace {

using orvanta::graphics::FillStyle;
using orvanta::graphics::FontId;
using orvanta::graphics::Graphics;
using orvanta::graphics::kNormalWidth;
using orvanta::graphics::kThickWidth;
using orvanta::graphics::LineStyle;
using orvanta::graphics::TextDirection;

// Draws two made-up screens through Graphics and times each one: a chart followed by a waiting
// message, and an animated title frame. Graphics keeps its colour, fill, line and text settings
// between calls, so the helpers set what they need before they draw, and the order of calls
// decides how a shape looks. Both screens use two pages, drawing on one while the other is the
// visible one. The device and the Graphics live through all rounds, so each round starts from the
// pages and settings the last one left.
void Panel(Graphics& g, int x1, int y1, int x2, int y2, int colour) {
  g.SetFillStyle(FillStyle::kSolid, colour);
  g.SetColour(9);
  g.SetLineStyle(LineStyle::kSolid, kThickWidth);
  g.Rectangle(x1, y1, x2, y2);
  // The seed lies 20 pixels inside the corner, clear of the thick frame, and the fill stops at
  // colour 9, the colour the frame was just drawn in. The two values must stay equal or the fill
  // runs out of the panel.
  g.FloodFill(x1 + 20, y1 + 20, 9);
  g.SetColour(1);
  // This frame shares the top left corner and so paints over the top and left edges in colour 1.
  // It must follow the fill, which needs those edges still in 9.
  g.Rectangle(x1, y1, x2 + 2, y2 + 2);
  // Without this the box outlines and lines drawn later would come out thick as well.
  g.SetLineStyle(LineStyle::kSolid, kNormalWidth);
}

// Leaves its colour set, so a shape drawn after a text has to choose its own again.
void Text(Graphics& g, FontId font, int size, int colour, int x, int y, const char* text) {
  g.SetTextStyle(font, TextDirection::kHorizontal, size);
  g.SetColour(colour);
  g.DrawText(x, y, text);
}

void DrawChartLikeScreen(Graphics& g) {
  g.SetActivePage(1);
  g.SetFillStyle(FillStyle::kSolid, 1);
  // Covers the whole page, so the flood fills of a later round do not meet the picture of the
  // round before.
  g.Bar(0, 0, g.MaxX(), g.MaxY());
  g.SetFillStyle(FillStyle::kSolid, 8);
  g.Bar(26, 19, 612, 331);
  for (int i = 0; i < 10; ++i) g.Line(26, 19 + i, 612, 19 + i);
  Text(g, FontId::kGothic, 2, 0, 62, 21, "Orvanta v2.4");
  Text(g, FontId::kGothic, 2, 11, 60, 19, "Orvanta v2.4");
  Panel(g, 56, 50, 124, 210, 7);
  Panel(g, 126, 50, 194, 210, 7);
  Panel(g, 196, 50, 264, 210, 7);
  Panel(g, 266, 50, 440, 210, 3);
  Panel(g, 56, 229, 582, 309, 3);
  for (int x : {69, 137, 200}) Text(g, FontId::kSmall, 4, 3, x, 213, "Intellectual");
  for (int row = 0; row < 3; ++row) {
    for (int box = 0; box < 3; ++box) {
      // Boxes are 47 pixels apart and rows 56: the last one (box 2, row 2) starts at x = 550, y =
      // 189.
      const int x1 = 456 + 47 * box;
      const int y1 = 77 + 56 * row;
      g.SetFillStyle(FillStyle::kSolid, 10);
      g.SetColour(2);
      g.Rectangle(x1, y1, x1 + 31, y1 + 9);
      // The box is only 9 pixels high, so the seed sits 7 in: for the first box (463, 84), inside
      // 456 to 487 and 77 to 86.
      g.FloodFill(x1 + 7, y1 + 7, 2);
      g.SetColour(9);
      g.Rectangle(x1, y1, x1 + 32, y1 + 10);
      Text(g, FontId::kSmall, 4, 2, x1 + 14, y1 - 1, "+");
      Text(g, FontId::kSmall, 4, 3, x1 + 15, y1 + 12, "P");
    }
    Text(g, FontId::kSmall, 4, 11, 480, 51 + 56 * row, "Maximilian Alexanderson X");
    Text(g, FontId::kSmall, 4, 2, 480, 63 + 56 * row, "B.D. September 30, 1999");
  }
  for (int bar = 0; bar < 3; ++bar) {
    g.SetFillStyle(FillStyle::kSolid, 10);
    g.SetColour(10);
    g.Rectangle(58 + 70 * bar, 60, 124 + 70 * bar, 123);
    // Fill and border are both 10 here, so outline and inside become one solid block.
    g.FloodFill(62 + 70 * bar, 64, 10);
    Text(g, FontId::kSmall, 4, 2, 70 + 70 * bar, 85, "+ HIGH +");
  }
  Text(g, FontId::kTriplex, 1, 15, 320, 53, "Wednesday");
  Text(g, FontId::kSmall, 5, 15, 300, 73, "December 31, 2026");
  for (int y = 94; y <= 190; y += 16) Text(g, FontId::kSmall, 4, 0, 300, y, "Age: 75 Years");
  for (int y = 230; y <= 290; y += 12) {
    Text(g, FontId::kSmall, 5, 0, 62, y,
         "TRIPLE HIGH -- TODAY IS YOUR DAY!  Today is an outstanding period of");
  }
  Text(g, FontId::kDefault, 1, 0, 54, 6, "(c) Orvanta chart program");
  Text(g, FontId::kDefault, 1, 0, 135, 338, "-- Press <ANY KEY> to exit Orvanta --");
  // The finished chart is shown before page 0 is touched. The message is then built on the hidden
  // page and shown only when complete.
  g.SetVisualPage(1);
  g.SetActivePage(0);
  g.SetBackground(0);
  g.ClearActivePage();
  Text(g, FontId::kTriplex, 7, 9, 250, 50, "ONE");
  Text(g, FontId::kTriplex, 7, 9, 190, 125, "MOMENT");
  Text(g, FontId::kTriplex, 7, 9, 200, 200, "PLEASE!");
  g.SetVisualPage(0);
}

void BM_ChartLikeScreen(benchmark::State& state) {
  orvanta::testing::RecordingGraphicsDevice device;
  Graphics g(device);
  for (auto _ : state) {
    DrawChartLikeScreen(g);
    benchmark::DoNotOptimize(g.page(1).data());
  }
}
BENCHMARK(BM_ChartLikeScreen)->Unit(benchmark::kMicrosecond);

void BM_TitleFrame(benchmark::State& state) {
  orvanta::testing::RecordingGraphicsDevice device;
  Graphics g(device);
  int rows[640];
  // The remainder runs from 0 to 109, so rows stay between 225 and 334. It is the same on every
  // run: i = 0 gives 225, i = 1 gives 334, and each further step is one row higher up until it
  // wraps.
  for (int i = 0; i < 640; ++i) rows[i] = 280 + (i * 7919) % 110 - 55;
  int visual = 0;
  for (auto _ : state) {
    // The pages swap roles each frame: the one drawn last time is shown and the other is drawn on.
    // The first frame shows page 1 and draws on page 0.
    visual = 1 - visual;
    g.SetVisualPage(visual);
    g.SetActivePage(1 - visual);
    for (int x = 0; x <= 638; x += 2) {
      g.PutPixel(x, rows[x], 11);
      // Reads the same curve at a smaller index, which stretches it sideways: x = 100 takes
      // rows[100], rows[80] and rows[70]. The indices never pass x, so they stay inside the array.
      g.PutPixel(x, rows[(x * 8) / 10], 9);
      g.PutPixel(x, rows[(x * 7) / 10], 10);
    }
    g.SetColour(12);
    g.SetLineStyle(LineStyle::kDotted, kNormalWidth);
    g.Line(0, 280, 639, 280);
    g.SetFillStyle(FillStyle::kEmpty, 0);
    // The band from 175 to 339 holds all the pixels and the line at 280, so nothing piles up on a
    // page from one of its turns to the next.
    g.Bar(0, 175, 639, 339);
    benchmark::DoNotOptimize(g.page(0).data());
  }
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
