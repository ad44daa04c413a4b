// SPDX-License-Identifier: GPL-2.0-or-later
// Writes sheet PNGs for a person to look at: every font at every size the chart and title
// screens use, the chart's and the title's texts at their places with the longest texts
// they hold, and the line styles, rectangles, bars and fills. Usage: graphics_sheet OUT_DIR
#include <cstdio>
#include <memory>
#include <string>

#include "biorhythm/chart_pass.h"
#include "chart/chart_screen.h"
#include "outputs/chart_png.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/png_output.h"
#include "platform/testing/graphics_recorder.h"

namespace {

using orvanta::graphics::FillStyle;
using orvanta::graphics::FontId;
using orvanta::graphics::Graphics;
using orvanta::graphics::kNormalWidth;
using orvanta::graphics::kThickWidth;
using orvanta::graphics::LineStyle;
using orvanta::graphics::TextDirection;

struct FontSample {
  const char* label;
  FontId font;
  int size;
  const char* text;
};

constexpr FontSample kFontSamples[] = {
    {"Gothic 2", FontId::kGothic, 2, "Orvanta v2.4"},
    {"Triplex 1", FontId::kTriplex, 1, "Wednesday Saturday"},
    {"Triplex 4", FontId::kTriplex, 4, "Orvanta"},
    {"Triplex 7", FontId::kTriplex, 7, "MOMENT"},
    {"Small 4", FontId::kSmall, 4, "Physical Emotional Intellectual + HIGH + * CRITICAL *"},
    {"Small 5", FontId::kSmall, 5, "v2.5  December 31, 2026  Age: 40 Years"},
    {"SansSerif 1", FontId::kSansSerif, 1, "SansSerif is registered, never drawn: ABC abc 123"},
    {"default 1", FontId::kDefault, 1, "-- Press <ANY KEY> to exit Orvanta -- 0123456789"},
};

// Sheet 1: the fonts, each with its label, its text cell outlined in dark grey.
void DrawFonts(Graphics& g) {
  g.SetBackground(0);
  g.ClearActivePage();
  int y = 4;
  for (const FontSample& sample : kFontSamples) {
    g.SetColour(7);
    g.SetTextStyle(FontId::kDefault, TextDirection::kHorizontal, 1);
    g.DrawText(4, y, sample.label);
    g.SetTextStyle(sample.font, TextDirection::kHorizontal, sample.size);
    const int width = g.TextWidth(sample.text);
    const int height = g.TextHeight(sample.text);
    g.SetColour(8);
    g.Rectangle(100, y, 100 + width - 1, y + height - 1);
    g.SetColour(14);
    g.DrawText(100, y, sample.text);
    y += height + 4;
  }
}

// Sheet 2: the chart screen as the chart program draws it, with the longest texts it
// holds: a 25-character name in every slot (capitals of the widest letters among them)
// and a day whose interpretation has six lines.
bool WriteChartSheet(const std::string& path) {
  using namespace orvanta::chart;
  ChartState state;
  state.slots = {"09301999xGWENDOLYN MARGARET HOWARD", "02291960xMAXIMILIAN ALEXANDER SMYT",
                 "12251987xPeggy-Joy Quigley Yanguez", "07041976xDOMINGO HOWARD MONTGOMERY"};
  DateAndWeekday day{{1, 1, 2027}, 5};
  for (int n = 0; n < 400; ++n, day = StepDate(day.date, 1)) {
    state.chart_day = MakeChartDay(day);
    ComputePersons(state);
    if (state.current.interpretation.line_count == 6) break;
  }
  const auto picture = std::make_unique<ChartPicture>();
  DrawChartPicture(state, *picture);
  std::string error;
  if (!orvanta::graphics::WritePagePng(picture->page, picture->palette, path, &error)) {
    std::fprintf(stderr, "graphics_sheet: %s\n", error.c_str());
    return false;
  }
  std::printf("%s\n", path.c_str());
  return true;
}

// Sheet 3: the title screen's texts, meant to stand roughly centred on x 320 (the grey
// line).
void DrawTitle(Graphics& g) {
  g.SetBackground(0);
  g.ClearActivePage();
  g.SetColour(8);
  g.Line(320, 0, 320, 349);
  g.SetColour(3);
  g.SetTextStyle(FontId::kTriplex, TextDirection::kHorizontal, 4);
  g.DrawText(180, 70, "Orvanta");
  g.SetColour(9);
  g.SetTextStyle(FontId::kSmall, TextDirection::kHorizontal, 5);
  g.DrawText(293, 110, "v2.5");
  g.SetTextStyle(FontId::kSmall, TextDirection::kHorizontal, 4);
  g.DrawText(215, 132, orvanta::chart::kCopyrightNotice);
}

// Sheet 4: line styles, rectangles of both widths, bars and flood fills bounded by a colour.
void DrawPrimitives(Graphics& g) {
  g.SetBackground(0);
  g.ClearActivePage();
  struct LineSample {
    LineStyle style;
    int thickness;
  };
  const LineSample lines[] = {{LineStyle::kSolid, kNormalWidth},
                              {LineStyle::kSolid, kThickWidth},
                              {LineStyle::kDotted, kNormalWidth},
                              {LineStyle::kDotted, kThickWidth}};
  int y = 20;
  for (const LineSample& line : lines) {
    g.SetColour(15);
    g.SetLineStyle(line.style, line.thickness);
    g.Line(20, y, 300, y);
    g.Line(320, y - 8, 600, y + 8);
    g.Line(610 + y / 10, 10, 620 + y / 10, 100);
    y += 25;
  }

  g.SetLineStyle(LineStyle::kSolid, kNormalWidth);
  g.SetColour(14);
  g.Rectangle(20, 150, 120, 220);
  g.SetLineStyle(LineStyle::kSolid, kThickWidth);
  g.Rectangle(140, 150, 240, 220);
  g.SetFillStyle(FillStyle::kSolid, 12);
  g.FloodFill(190, 185, 14);
  g.SetFillStyle(FillStyle::kSolid, 10);
  g.Bar(260, 150, 360, 220);
  g.SetBackground(4);
  g.SetFillStyle(FillStyle::kEmpty, 10);
  g.Bar(280, 170, 340, 200);
  g.SetLineStyle(LineStyle::kSolid, kNormalWidth);
  g.SetColour(13);
  g.Line(380, 150, 480, 220);
  g.Line(380, 220, 480, 150);
  g.Rectangle(380, 150, 480, 220);
  g.SetFillStyle(FillStyle::kSolid, 6);
  g.FloodFill(430, 160, 13);
  g.SetFillStyle(FillStyle::kSolid, 5);
  g.FloodFill(390, 185, 13);

  // The chart's panel style: a thick frame flood-filled, a shifted thick frame around it.
  g.SetFillStyle(FillStyle::kSolid, 7);
  g.SetColour(9);
  g.SetLineStyle(LineStyle::kSolid, kThickWidth);
  g.Rectangle(56, 250, 124, 330);
  g.FloodFill(76, 270, 9);
  g.SetColour(1);
  g.Rectangle(56, 250, 126, 332);
  g.SetColour(8);
  g.SetLineStyle(LineStyle::kSolid, kNormalWidth);
  g.Line(58, 290, 122, 290);
  g.Line(58, 300, 122, 300);
}

// Sheet 5: the wait notice in Triplex 7 as the chart draws it, meant to sit roughly centred
// on x 320 (the grey line).
void DrawWaitNotice(Graphics& g) {
  g.SetBackground(0);
  g.ClearActivePage();
  g.SetColour(8);
  g.Line(320, 0, 320, 349);
  g.SetColour(9);
  g.SetTextStyle(FontId::kTriplex, TextDirection::kHorizontal, 7);
  g.DrawText(250, 50, "ONE");
  g.DrawText(190, 125, "MOMENT");
  g.DrawText(200, 200, "PLEASE!");
}

bool Write(const Graphics& g, int page, const std::string& path) {
  std::string error;
  if (!orvanta::graphics::WritePagePng(g.page(page), g.palette(), path, &error)) {
    std::fprintf(stderr, "graphics_sheet: %s\n", error.c_str());
    return false;
  }
  std::printf("%s\n", path.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string out_dir = argc > 1 ? argv[1] : ".";
  orvanta::testing::RecordingGraphicsDevice device;
  Graphics g(device);
  struct Sheet {
    void (*draw)(Graphics&);
    const char* name;
  };
  const Sheet sheets[] = {{DrawFonts, "graphics_sheet_fonts.png"},
                          {DrawTitle, "graphics_sheet_title.png"},
                          {DrawPrimitives, "graphics_sheet_primitives.png"},
                          {DrawWaitNotice, "graphics_sheet_wait_notice.png"}};
  for (const Sheet& sheet : sheets) {
    g.ResetSettings();
    sheet.draw(g);
    if (!Write(g, 0, out_dir + "/" + sheet.name)) return 1;
  }
  return WriteChartSheet(out_dir + "/graphics_sheet_chart.png") ? 0 : 1;
}
