// Writes sheet PNGs for a person to look at: every font at every size the chart and title
// screens use, the chart's and the title's texts at their places with the longest texts
// they hold, and the line styles, rectangles, bars and fills. Usage: graphics_sheet OUT_DIR
#include <cstdio>
#include <string>
#include <string_view>

#include "chart/interpretations.h"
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

// Sheet 2: the chart screen's texts at their places, with the longest texts they can hold:
// a 25-character name in capitals in every companion slot and the heading, and an entry of
// six interpretation lines. The panels and boxes are drawn as the chart draws them, so a
// text that runs into a frame or a neighbour shows.
void Panel(Graphics& g, int x1, int y1, int x2, int y2, int colour) {
  g.SetFillStyle(FillStyle::kSolid, colour);
  g.SetColour(9);
  g.SetLineStyle(LineStyle::kSolid, kThickWidth);
  g.Rectangle(x1, y1, x2, y2);
  g.FloodFill(x1 + 20, y1 + 20, 9);
  g.SetColour(1);
  g.Rectangle(x1, y1, x2 + 2, y2 + 2);
  g.SetLineStyle(LineStyle::kSolid, kNormalWidth);
}

void Shadowed(Graphics& g, int x, int y, int dx, int dy, int shadow, int colour,
              std::string_view text) {
  g.SetColour(shadow);
  g.DrawText(x + dx, y + dy, text);
  g.SetColour(colour);
  g.DrawText(x, y, text);
}

// Centred on x: the text's left end at x - (width div 2).
int Centred(const Graphics& g, int x, std::string_view text) {
  return x - g.TextWidth(text) / 2;
}

void DrawFits(Graphics& g) {
  g.SetFillStyle(FillStyle::kSolid, 1);
  g.Bar(0, 0, g.MaxX(), g.MaxY());
  g.SetFillStyle(FillStyle::kSolid, 8);
  g.Bar(26, 19, 612, 331);
  g.SetColour(7);
  g.Line(26, 19, 612, 19);
  g.Line(26, 20, 612, 20);
  g.SetTextStyle(FontId::kGothic, TextDirection::kHorizontal, 2);
  Shadowed(g, 60, 19, 2, 2, 0, 11, "Orvanta v2.4");

  // Bar panels with a bar of each kind and its state label.
  struct Bar {
    int x1, x2;
    int top, bottom;
    int fill, shade;
    const char* label;
  };
  const Bar bars[] = {{58, 124, 68, 123, 10, 2, "+ HIGH +"},
                      {128, 194, 125, 135, 12, 4, "* CRITICAL *"},
                      {198, 264, 135, 174, 14, 6, "- LOW -"}};
  for (const Bar& bar : bars) {
    Panel(g, bar.x1 - 2, 50, bar.x2, 210, 7);
    g.SetColour(8);
    g.Line(bar.x1, 123, bar.x2 - 2, 123);
    g.Line(bar.x1, 133, bar.x2 - 2, 133);
  }
  Panel(g, 266, 50, 440, 210, 3);
  Panel(g, 56, 229, 582, 309, 3);
  for (const Bar& bar : bars) {
    g.SetFillStyle(FillStyle::kSolid, bar.fill);
    g.SetColour(bar.fill);
    g.Rectangle(bar.x1, bar.top, bar.x2, bar.bottom);
    g.FloodFill(bar.x1 + 4, bar.top + 4, bar.fill);
    g.SetColour(bar.shade);
    g.SetTextStyle(FontId::kSmall, TextDirection::kHorizontal, 4);
    g.DrawText(Centred(g, (bar.x1 + bar.x2) / 2, bar.label), (bar.top + bar.bottom) / 2 - 6,
               bar.label);
  }

  g.SetTextStyle(FontId::kSmall, TextDirection::kHorizontal, 4);
  Shadowed(g, 68, 213, 1, 1, 0, 3, "Physical");
  Shadowed(g, 136, 213, 1, 1, 0, 3, "Emotional");
  Shadowed(g, 199, 213, 1, 1, 0, 3, "Intellectual");

  // Companion rows: the name is centred by the Intellectual box's mark.
  const char* names[] = {"DOMINGO HOWARD MONTGOMERY", "MAXIMILIAN ALEXANDER SMYT",
                         "Peggy-Joy Quigley Yanguez"};
  const char* marks[] = {"+", "-", "c"};
  const char* keys[] = {"F1", "F2", "F3"};
  for (int row = 0; row < 3; ++row) {
    const int y1 = 77 + 56 * row, y2 = y1 + 10;
    int ax = 0, ay = 0;
    for (int box = 0; box < 3; ++box) {
      const int x1 = 456 + 47 * box, x2 = x1 + 32;
      const char* mark = marks[(row + box) % 3];
      g.SetFillStyle(FillStyle::kSolid, 10 + box);
      g.SetColour(2);
      g.Rectangle(x1, y1, x2 - 1, y2 - 1);
      g.FloodFill(x1 + 7, y1 + 7, 2);
      g.SetColour(9);
      g.Rectangle(x1, y1, x2, y2);
      ax = (x1 + x2) / 2 - g.TextWidth(mark) / 2;
      ay = (y1 + y2) / 2 - 6 - (mark == std::string_view("c") ? 1 : 0);
      g.SetColour(0);
      g.DrawText(ax + 1, ay, mark);
      Shadowed(g, ax + 1, ay + 12, 1, 1, 0, 3, std::string(1, "PEI"[box]));
    }
    const int w = g.TextWidth(names[row]) / 2;
    Shadowed(g, ax - 41 - w, ay - 25, 1, 1, 0, 11, names[row]);
    const std::string birth = "B.D. September 30, 1999";
    Shadowed(g, ax - 44 - g.TextWidth(birth) / 2, ay - 13, 1, 1, 0, 2, birth);
    g.SetColour(9);
    g.Rectangle(ax - 117, ay - 24, ax - 101, ay - 14);
    g.SetFillStyle(FillStyle::kSolid, 0);
    g.FloodFill(ax - 106, ay - 18, 9);
    g.SetColour(10);
    g.DrawText(ax - 114, ay - 25, keys[row]);
  }

  // Key help row.
  struct Key {
    int x1, x2;
    const char* sign;
    const char* label;
  };
  const Key key_boxes[] = {{57, 67, "", "Previous Day"},
                           {151, 161, "", "Following Day"},
                           {249, 265, "PU", "Previous Week"},
                           {354, 370, "PD", "Following Week"},
                           {463, 491, "Home", "Reset To Today"}};
  for (const Key& key : key_boxes) {
    g.SetColour(9);
    g.Rectangle(key.x1, 316, key.x2, 326);
    g.SetFillStyle(FillStyle::kSolid, 0);
    g.FloodFill(key.x1 + 2, 318, 9);
    g.SetColour(10);
    g.DrawText(key.x1 + 3, 315, key.sign);
    Shadowed(g, key.x2 + 8, 315, 1, 1, 0, 7, key.label);
  }

  // Heading texts, centred on x 354.
  g.SetTextStyle(FontId::kTriplex, TextDirection::kHorizontal, 1);
  Shadowed(g, Centred(g, 354, "Wednesday"), 53, 1, 1, 8, 15, "Wednesday");
  g.SetTextStyle(FontId::kSmall, TextDirection::kHorizontal, 5);
  Shadowed(g, Centred(g, 354, "September 30, 2026"), 73, 1, 1, 8, 15, "September 30, 2026");
  g.SetColour(15);
  g.Line(290, 92, 415, 92);
  g.SetTextStyle(FontId::kSmall, TextDirection::kHorizontal, 4);
  g.SetColour(8);
  g.DrawText(Centred(g, 356, "Orvanta chart for"), 94, "Orvanta chart for");
  Shadowed(g, Centred(g, 355, names[0]), 112, 1, 1, 0, 11, names[0]);
  const char* particulars[][2] = {{"123", "Born Wednesday"},
                                  {"135", "September 30, 1999"},
                                  {"160", "Age in years = 27.00"},
                                  {"175", "Age in days = 9,862"},
                                  {"190", "Astrological sign: Sagittarius"}};
  for (const auto& [y, text] : particulars) {
    g.SetColour(std::stoi(y) < 150 ? 0 : 8);
    g.DrawText(Centred(g, 354, text), std::stoi(y), text);
  }
  g.SetColour(0);
  g.Line(290, 153, 415, 153);

  // A six-line interpretation, from y 230, 12 pixels apart.
  g.SetColour(0);
  g.SetTextStyle(FontId::kSmall, TextDirection::kHorizontal, 5);
  for (const orvanta::chart::InterpretationEntry& entry : orvanta::chart::InterpretationEntries()) {
    if (entry.line_count != 6) continue;
    for (int n = 0; n < 6; ++n) {
      g.DrawText(62, 230 + 12 * n, orvanta::chart::EntryLineText(entry, n));
    }
    break;
  }

  g.SetTextStyle(FontId::kDefault, TextDirection::kHorizontal, 1);
  g.DrawText(54, 6, "Orvanta (c) 1991-2026 Orvanta Software");
  g.DrawText(135, 338, "-- Press <ANY KEY> to exit Orvanta --");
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
  g.DrawText(215, 132, "Copyright (c) 1991-2026 Orvanta Software");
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
                          {DrawFits, "graphics_sheet_fits.png"},
                          {DrawTitle, "graphics_sheet_title.png"},
                          {DrawPrimitives, "graphics_sheet_primitives.png"},
                          {DrawWaitNotice, "graphics_sheet_wait_notice.png"}};
  for (const Sheet& sheet : sheets) {
    g.ResetSettings();
    sheet.draw(g);
    if (!Write(g, 0, out_dir + "/" + sheet.name)) return 1;
  }
  return 0;
}
