// SPDX-License-Identifier: GPL-2.0-or-later
#include "chart/chart_screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/console/pc_colours.h"

namespace orvanta::chart {

namespace {

using graphics::FillStyle;
using graphics::FontId;
using graphics::Graphics;
using graphics::LineStyle;
using graphics::TextDirection;
using enum console::PcColour;

struct Point {
  int x, y;
};
struct Segment {
  Point from, to;
};
struct Box {
  int x1, y1, x2, y2;
};

void Text(Graphics& g, FontId font, int size) {
  g.SetTextStyle(font, TextDirection::kHorizontal, size);
}

void DrawAt(Graphics& g, int colour, int x, int y, std::string_view text) {
  g.SetColour(colour);
  g.DrawText(x, y, text);
}

void Lines(Graphics& g, int colour, std::span<const Segment> segments) {
  g.SetColour(colour);
  for (const Segment& s : segments) g.Line(s.from.x, s.from.y, s.to.x, s.to.y);
}

// The inside of a closed rectangle outline in the border colour, filled as a flood fill
// from the seed would fill it when nothing inside holds the border colour (true of every
// shape of the chart screen, drawn on fresh ground): a seed on the border paints nothing.
void FillInside(Graphics& g, const Box& inside, Point seed, int border_colour) {
  // The pixel is read back from the page, so the outline has to be drawn before this call; the
  // fill colour is the caller's.
  if (g.GetPixel(seed.x, seed.y) == border_colour) return;
  g.Bar(inside.x1, inside.y1, inside.x2, inside.y2);
}

// --- Panels and frame.

constexpr int kZeroBandTopPx = 123;
constexpr int kZeroBandBottomPx = 133;

// A panel filled in its colour inside a thick light-blue border, with a thick blue frame
// reaching two pixels further right and down; bar panels also get the zero band's lines.
void DrawPanel(Graphics& g, const Box& b, int colour, bool zero_band) {
  g.SetFillStyle(FillStyle::kSolid, colour);
  g.SetColour(kLightBlue);
  g.SetLineStyle(LineStyle::kSolid, graphics::kThickWidth);
  g.Rectangle(b.x1, b.y1, b.x2, b.y2);
  // A thick outline covers one pixel either side of its lines.
  FillInside(g, {b.x1 + 2, b.y1 + 2, b.x2 - 2, b.y2 - 2}, {b.x1 + 20, b.y1 + 20}, kLightBlue);
  // The blue frame shares its left and top lines with the light-blue border and paints over them,
  // so light blue survives only along the right and bottom. With x2 = 124 the border covers
  // columns 123 to 125 and the frame 125 to 127, which leaves 123 and 124 light blue.
  g.SetColour(kBlue);
  g.SetLineStyle(LineStyle::kSolid, graphics::kThickWidth);
  g.Rectangle(b.x1, b.y1, b.x2 + 2, b.y2 + 2);
  // Only this branch goes back to thin lines. A panel without the band leaves the thick style set,
  // so callers set the normal width before their next lines.
  if (zero_band) {
    g.SetColour(kDarkGrey);
    g.SetLineStyle(LineStyle::kSolid, graphics::kNormalWidth);
    g.Line(b.x1 + 2, kZeroBandTopPx, b.x2 - 2, kZeroBandTopPx);
    g.Line(b.x1 + 2, kZeroBandBottomPx, b.x2 - 2, kZeroBandBottomPx);
  }
}

constexpr Box kOuterFrame{26, 19, 612, 331};
constexpr std::array<Segment, 5> kFrameLightEdges = {{
    {{26, 19}, {612, 19}},
    {{26, 20}, {612, 20}},
    {{26, 19}, {26, 331}},
    {{27, 19}, {27, 331}},
    {{28, 19}, {28, 331}},
}};
// Drawn after the light edges, so shared corner pixels end up black. At the bottom left the light
// column 27 reaches row 331, but the dark line starting at 27 takes that pixel while column 26
// keeps its own; the staggered starts give a slanted join.
constexpr std::array<Segment, 5> kFrameDarkEdges = {{
    {{27, 331}, {612, 331}},
    {{28, 330}, {612, 330}},
    {{612, 19}, {612, 331}},
    {{611, 20}, {611, 331}},
    {{610, 21}, {610, 331}},
}};

// Each panel begins two pixels past the x2 of the one before, where that one's blue frame runs
// (124 + 2 = 126), so neighbours share an edge; the heading panel joins at 266 in the same way.
// The bar columns and legends hold their own pixel positions and have to move with the panels.
constexpr std::array<Box, 3> kBarPanels = {
    {{56, 50, 124, 210}, {126, 50, 194, 210}, {196, 50, 264, 210}}};
constexpr std::array<Segment, 5> kBarPanelHighlights = {{
    {{55, 48}, {264, 48}},
    {{54, 47}, {262, 47}},
    {{54, 47}, {54, 212}},
    {{53, 48}, {53, 211}},
    {{55, 49}, {55, 49}},
}};
constexpr Box kHeadingPanel{266, 50, 440, 210};
constexpr std::array<Segment, 2> kHeadingHighlights = {
    {{{261, 48}, {440, 48}}, {{261, 47}, {438, 47}}}};

constexpr Box kInterpretationPanel{56, 229, 582, 309};
constexpr std::array<Segment, 5> kInterpretationHighlights = {{
    {{55, 227}, {582, 227}},
    {{54, 226}, {580, 226}},
    {{54, 226}, {54, 311}},
    {{53, 227}, {53, 310}},
    {{55, 228}, {55, 228}},
}};

struct Legend {
  std::string_view text;
  Point at;
};
constexpr std::array<Legend, 3> kLegends = {{
    {"Physical", {68, 213}},
    {"Emotional", {136, 213}},
    {"Intellectual", {199, 213}},
}};

// --- The key help row.

constexpr int kKeyBoxTopPx = 316;
constexpr int kKeyBoxBottomPx = 326;
constexpr int kKeyTextTopPx = 315;

struct KeyHelp {
  int x1, x2;
  std::array<Segment, 3> arrow;  // the key sign when it is an arrow
  // Above 0, this many segments of arrow are drawn and sign is ignored; at 0 the text in sign is
  // drawn at sign_x instead.
  int arrow_lines;
  std::string_view sign;  // the key sign when it is a text
  int sign_x;
  std::string_view label;
};
constexpr std::array<KeyHelp, 5> kKeyHelp = {{
    {57,
     67,
     {{{{59, 321}, {62, 318}}, {{62, 318}, {65, 321}}, {{62, 318}, {62, 324}}}},
     3,
     "",
     0,
     "Previous Day"},
    {151,
     161,
     {{{{153, 321}, {156, 324}}, {{156, 324}, {159, 321}}, {{156, 318}, {156, 324}}}},
     3,
     "",
     0,
     "Following Day"},
    {249, 265, {}, 0, "PU", 252, "Previous Week"},
    {354, 370, {}, 0, "PD", 357, "Following Week"},
    {463, 491, {}, 0, "Home", 466, "Reset To Today"},
}};

// Sets no font and no line style of its own: the small font and the thin lines are what
// DrawBackdrop has set by then, so a call from elsewhere or a new order there changes how the row
// looks.
void DrawKeyHelpRow(Graphics& g) {
  for (const KeyHelp& key : kKeyHelp) {
    g.SetColour(kLightBlue);
    g.Rectangle(key.x1, kKeyBoxTopPx, key.x2, kKeyBoxBottomPx);
    g.SetFillStyle(FillStyle::kSolid, kBlack);
    FillInside(g, {key.x1 + 1, kKeyBoxTopPx + 1, key.x2 - 1, kKeyBoxBottomPx - 1},
               {key.x1 + 2, kKeyBoxTopPx + 2}, kLightBlue);
    if (key.arrow_lines > 0) {
      Lines(g, kLightGreen, std::span(key.arrow.data(), static_cast<std::size_t>(key.arrow_lines)));
    } else {
      DrawAt(g, kLightGreen, key.sign_x, kKeyTextTopPx, key.sign);
    }
    DrawAt(g, kBlack, key.x2 + 9, kKeyBoxTopPx, key.label);
    DrawAt(g, kLightGrey, key.x2 + 8, kKeyTextTopPx, key.label);
  }
}

// --- The heading panel's texts.

enum class HeadingField {
  kWeekday,
  kChartDate,
  kChartFor,
  kName,
  kBornOn,
  kBirthDate,
  kAgeYears,
  kAgeDays,
  kSign,
};

// "Born " takes 5 characters and leaves 9 for the weekday, just enough for Wednesday.
constexpr std::size_t kBornTextChars = 14;
// Black is colour 0 and serves as a real shadow colour in the table, so "no shadow" needs a value
// below the colour range.
constexpr int kNoShadow = -1;

// A text centred at its x: each corner is that x less half the text's width.
struct HeadingText {
  HeadingField field;
  FontId font;
  int size;
  int shadow_colour;
  Point shadow_centre;
  int colour;
  Point centre;
};
constexpr std::array<HeadingText, 9> kHeadingTexts = {{
    {HeadingField::kWeekday, FontId::kTriplex, 1, kDarkGrey, {355, 54}, kWhite, {354, 53}},
    {HeadingField::kChartDate, FontId::kSmall, 5, kDarkGrey, {355, 74}, kWhite, {354, 73}},
    {HeadingField::kChartFor, FontId::kSmall, 4, kNoShadow, {}, kDarkGrey, {356, 94}},
    {HeadingField::kName, FontId::kSmall, 4, kBlack, {356, 113}, kLightCyan, {355, 112}},
    {HeadingField::kBornOn, FontId::kSmall, 4, kNoShadow, {}, kBlack, {354, 123}},
    {HeadingField::kBirthDate, FontId::kSmall, 4, kNoShadow, {}, kBlack, {354, 135}},
    {HeadingField::kAgeYears, FontId::kSmall, 4, kNoShadow, {}, kDarkGrey, {354, 160}},
    {HeadingField::kAgeDays, FontId::kSmall, 4, kNoShadow, {}, kDarkGrey, {354, 175}},
    {HeadingField::kSign, FontId::kSmall, 4, kNoShadow, {}, kDarkGrey, {353, 190}},
}};
// The rules between the heading's groups: the upper one with its shadow first.
constexpr std::array<Segment, 2> kUpperRule = {{{{291, 93}, {416, 93}}, {{290, 92}, {415, 92}}}};
constexpr Segment kLowerRule{{290, 153}, {415, 153}};

std::string HeadingTextOf(HeadingField field, const ChartState& state) {
  const CurrentPerson& p = state.current;
  switch (field) {
    case HeadingField::kWeekday:
      return state.chart_day.weekday_name;
    case HeadingField::kChartDate:
      return p.texts.chart_date_text;
    case HeadingField::kChartFor:
      return "Orvanta chart for";
    case HeadingField::kName:
      return p.person.name;
    case HeadingField::kBornOn:
      return CutToCapacity("Born " + p.texts.birth_weekday_text, kBornTextChars);
    case HeadingField::kBirthDate:
      return p.texts.birth_date_text;
    case HeadingField::kAgeYears:
      return p.texts.age_years_line;
    case HeadingField::kAgeDays:
      return p.texts.age_days_line;
    case HeadingField::kSign:
      return p.texts.sign_line;
  }
  return {};
}

void DrawHeadingText(Graphics& g, const HeadingText& item, const ChartState& state) {
  const std::string text = HeadingTextOf(item.field, state);
  Text(g, item.font, item.size);
  // Both copies use the same half width, so the shadow keeps its exact offset whatever the text. A
  // text 101 pixels wide has a half of 50 and starts at 304 when centred on 354.
  const int half_width = g.TextWidth(text) / 2;
  if (item.shadow_colour != kNoShadow) {
    DrawAt(g, item.shadow_colour, item.shadow_centre.x - half_width, item.shadow_centre.y, text);
  }
  DrawAt(g, item.colour, item.centre.x - half_width, item.centre.y, text);
}

void DrawHeadingTexts(Graphics& g, const ChartState& state) {
  for (const HeadingText& item : kHeadingTexts) {
    DrawHeadingText(g, item, state);
    if (item.field == HeadingField::kChartDate) {
      Lines(g, kDarkGrey, std::span(kUpperRule.data(), 1));
      Lines(g, kWhite, std::span(kUpperRule.data() + 1, 1));
    } else if (item.field == HeadingField::kBirthDate) {
      Lines(g, kBlack, std::span(&kLowerRule, 1));
    }
  }
}

// --- Rhythm bars.

struct BarColumn {
  int x1, x2;
};
constexpr std::array<BarColumn, kRhythmCount> kBarColumns = {{{58, 124}, {128, 194}, {198, 264}}};
constexpr int kFullBarTopPx = 52;
constexpr int kPositiveBaseTopPx = 50;
constexpr int kNegativeBaseBottomPx = 137;
constexpr double kPixelsPerHundred = 73.0;
constexpr int kZeroBoxTopPx = 125;
constexpr int kZeroBoxBottomPx = 135;
constexpr int kPositiveOutline = 10;
constexpr int kCriticalOutline = 12;
constexpr int kNegativeOutline = 14;

int RoundHalfAway(double value) {
  return static_cast<int>(std::lround(value));
}

// --- Companion rows.

struct CompanionRow {
  std::string_view key_label;
  int y1, y2;
};
constexpr std::array<CompanionRow, 3> kCompanionRows = {
    {{"F1", 77, 87}, {"F2", 133, 143}, {"F3", 189, 199}}};
struct CompanionBox {
  int x1, x2;
  std::string_view letter;
};
constexpr std::array<CompanionBox, kRhythmCount> kCompanionBoxes = {
    {{456, 488, "P"}, {503, 535, "E"}, {550, 582, "I"}}};
constexpr int kCompanionRowEndPx = 582;

// --- Wait notice.

constexpr std::array<Legend, 3> kWaitNotice = {
    {{"ONE", {250, 50}}, {"MOMENT", {190, 125}}, {"PLEASE!", {200, 200}}}};

constexpr Point kTopLine{54, 6};
constexpr Point kExitPromptAt{135, 338};

}  // namespace

// The left limit always works out at 117 pixels, since both its terms move with ax; the right one
// is 2 * (623 - ax) and takes over from ax = 565, where it gives 116.
int CompanionNameRoomPx(int ax) {
  const int centre = ax - 41;
  const int first_px = ax - 99;  // a clear column right of the key box, so they do not touch
  // Drawn from centre - width / 2, its last column (and the shadow's, one further) ends at
  // centre + width / 2 rounded up.
  return std::min(2 * (centre - first_px) + 1, 2 * (kCompanionRowEndPx - centre));
}

BarExtent BarExtentOf(int value) {
  // The formula below would put the top of a full bar at 50, on the panel's border, which covers
  // rows 49 to 51; 52 is the first row inside it. Anything above 100 is drawn as 100.
  if (value >= 100) return {kFullBarTopPx, kZeroBandTopPx, kPositiveOutline};
  if (value > 0) {
    // The top rises by 0.73 pixels a point. A value of 50 gives 73 - 36.5 + 50 = 86.5, rounded to
    // 87, and the bottom stays on the zero band's upper line.
    return {
        RoundHalfAway(kPixelsPerHundred - (value / 100.0) * kPixelsPerHundred + kPositiveBaseTopPx),
        kZeroBandTopPx, kPositiveOutline};
  }
  if (value == 0) return {kZeroBoxTopPx, kZeroBoxBottomPx, kCriticalOutline};
  // The two 73s cancel, so the bottom is 137 less 0.73 times the value: -50 gives 173.5, rounded
  // to 174, and -100 gives 210. The top is fixed at 135, so even -1, which ends at 138, has rows
  // inside its outline to fill.
  return {kZeroBoxBottomPx,
          RoundHalfAway(
              kNegativeBaseBottomPx +
              (kPixelsPerHundred - (kPixelsPerHundred + (value / 100.0) * kPixelsPerHundred))),
          kNegativeOutline};
}

void DrawRhythmBars(Graphics& g, const CurrentPerson& person) {
  for (int rhythm = 0; rhythm < kRhythmCount; ++rhythm) {
    const std::size_t r = static_cast<std::size_t>(rhythm);
    const BarColumn& column = kBarColumns[r];
    const DayState& state = person.day_states[r];
    const int value = person.drawn_values[rhythm];
    g.SetLineStyle(LineStyle::kSolid, graphics::kNormalWidth);
    const BarExtent bar = BarExtentOf(value);
    // The two shade lines lie on the rows just above the bar. For a full bar they would be rows 50
    // and 51, on the panel's border, so they are left out.
    if (value != 100) {
      g.SetColour(state.shade_colour);
      g.Line(column.x1, bar.top_px - 2, column.x2 - 2, bar.top_px - 2);
      g.Line(column.x1, bar.top_px - 1, column.x2 - 1, bar.top_px - 1);
    }
    g.SetFillStyle(FillStyle::kSolid, state.fill_colour);
    g.SetColour(bar.outline_colour);
    g.Rectangle(column.x1, bar.top_px, column.x2, bar.bottom_px);
    // A bar too flat for the usual seed is filled from its inside row nearest to it: a seed
    // on or past the outline would fill nothing, or everything around the bar.
    const int seed_y = std::min(bar.top_px + 4, bar.bottom_px - 1);
    // At value 1 the bar covers rows 122 and 123 only; the seed is then 122, the top outline
    // itself, and there is no inside to fill. At value 3 the top is 121 and the single inside row,
    // 122, is filled.
    if (seed_y > bar.top_px) {
      FillInside(g, {column.x1 + 1, bar.top_px + 1, column.x2 - 1, bar.bottom_px - 1},
                 {column.x1 + 4, seed_y}, bar.outline_colour);
    }
    g.SetColour(state.shade_colour);
    Text(g, FontId::kSmall, 4);
    const int x = (column.x1 + column.x2) / 2 - g.TextWidth(state.label) / 2;
    g.DrawText(x, (bar.top_px + bar.bottom_px) / 2 - 6, state.label);
    g.SetLineStyle(LineStyle::kSolid, graphics::kNormalWidth);
  }
}

void DrawCompanionRows(Graphics& g, std::array<CompanionRecord, 3>& companions) {
  for (std::size_t row_index = 0; row_index < kCompanionRows.size(); ++row_index) {
    const CompanionRow& row = kCompanionRows[row_index];
    CompanionRecord& record = companions[row_index];
    int ax = 0, ay = 0;
    for (std::size_t r = 0; r < kCompanionBoxes.size(); ++r) {
      const CompanionBox& box = kCompanionBoxes[r];
      if (record.name.empty()) {
        record.fill_colours[r] = kBlack;
        record.shade_colours[r] = kBlack;
        // The name is filled in only at the last box, because an earlier change would end the
        // empty-name test and leave the remaining boxes without their black. The record itself is
        // changed, and the not_used test below relies on that.
        if (r == kIntellectual) record.name = std::string(kNotUsedName);
      }
      const int fill = record.fill_colours[r];
      const int shade = record.shade_colours[r];
      g.SetFillStyle(FillStyle::kSolid, fill);
      g.SetColour(shade);
      g.SetLineStyle(LineStyle::kSolid, graphics::kNormalWidth);
      g.Rectangle(box.x1, row.y1, box.x2 - 1, row.y2 - 1);
      FillInside(g, {box.x1 + 1, row.y1 + 1, box.x2 - 2, row.y2 - 2}, {box.x1 + 7, row.y1 + 7},
                 shade);
      // This second outline lies one pixel further in and reaches one row lower, and the
      // light-blue one then covers the outer edge. What stays of the shade is one pixel at the
      // left, top and bottom and two at the right.
      g.Rectangle(box.x1 + 1, row.y1 + 1, box.x2 - 2, row.y2);
      g.SetColour(kLightBlue);
      g.Rectangle(box.x1, row.y1, box.x2, row.y2);

      const std::string& mark = record.marks[r];
      g.SetColour(shade);
      Text(g, FontId::kSmall, 4);
      ax = (box.x1 + box.x2) / 2 - g.TextWidth(mark) / 2;
      ay = (row.y1 + row.y2) / 2 - 6 - (mark == "c" ? 1 : 0);
      g.DrawText(ax + 1, ay, mark);
      DrawAt(g, kBlack, ax + 2, ay + 13, box.letter);
      DrawAt(g, kCyan, ax + 1, ay + 12, box.letter);
    }

    const bool not_used = record.name == kNotUsedName;
    if (not_used) ay += 10;
    const int room = CompanionNameRoomPx(ax);
    // Measured with the same room that DrawTextWithin gets; another limit here would put a name
    // that does not fit off centre.
    const int name_half = g.TextWidthWithin(record.name, room) / 2;
    g.SetColour(kBlack);
    g.DrawTextWithin(ax - 40 - name_half, ay - 24, record.name, room);
    g.SetColour(not_used ? kBrown : kLightCyan);
    g.DrawTextWithin(ax - 41 - name_half, ay - 25, record.name, room);
    const int label_half = g.TextWidth(record.birth_label) / 2;
    DrawAt(g, kBlack, ax - 43 - label_half, ay - 12, record.birth_label);
    DrawAt(g, kGreen, ax - 44 - label_half, ay - 13, record.birth_label);
    g.SetColour(kLightBlue);
    g.Rectangle(ax - 117, ay - 24, ax - 101, ay - 14);
    g.SetFillStyle(FillStyle::kSolid, kBlack);
    FillInside(g, {ax - 116, ay - 23, ax - 102, ay - 15}, {ax - 106, ay - 18}, kLightBlue);
    DrawAt(g, not_used ? kBrown : kLightGreen, ax - 114, ay - 25, row.key_label);
  }
}

void DrawInterpretationPanel(Graphics& g) {
  DrawPanel(g, kInterpretationPanel, kCyan, false);
  g.SetLineStyle(LineStyle::kSolid, graphics::kNormalWidth);
  Lines(g, kLightBlue, kInterpretationHighlights);
}

int InterpretationTopPx(const Interpretation& interpretation) {
  int y = 230;
  // A blank line is exactly one space; an empty string does not count. Each blank one among
  // lines[4] and lines[5] lowers the text by 6, half the 12-pixel line step, which keeps a shorter
  // text centred: both blank gives 242.
  if (interpretation.lines[5] == " ") y += 6;
  if (interpretation.lines[4] == " ") y += 6;
  return y;
}

void DrawInterpretationLines(Graphics& g, const Interpretation& interpretation) {
  Text(g, FontId::kSmall, 5);
  g.SetColour(kBlack);
  const int top = InterpretationTopPx(interpretation);
  for (std::size_t n = 0; n < interpretation.lines.size(); ++n) {
    g.DrawText(62, top + 12 * static_cast<int>(n), interpretation.lines[n]);
  }
}

namespace {

// Holds what the code after the backdrop may inherit. The pages and the background are left out,
// since DrawChartScreen sets those itself on each call; a further setting that the backdrop
// changes has to be added here and in Restore.
ChartScreenCache::Settings SettingsOf(const Graphics& g) {
  return {g.colour(),    g.fill_colour(), g.fill_style(), g.line_style(),
          g.thickness(), g.write_mode(),  g.text_style()};
}

void Restore(Graphics& g, const ChartScreenCache::Settings& s) {
  g.SetColour(s.colour);
  g.SetFillStyle(s.fill_style, s.fill_colour);
  g.SetLineStyle(s.line_style, s.thickness);
  g.SetWriteMode(s.write_mode);
  g.SetTextStyle(s.text_style.font, s.text_style.direction, s.text_style.size);
}

// The part of the chart page that no day or person changes, drawn first.
void DrawBackdrop(Graphics& g) {
  // The blue around the frame, which is filled next: the page is not cleared first.
  g.SetFillStyle(FillStyle::kSolid, kBlue);
  g.Bar(0, 0, g.MaxX(), kOuterFrame.y1 - 1);
  g.Bar(0, kOuterFrame.y1, kOuterFrame.x1 - 1, kOuterFrame.y2);
  g.Bar(kOuterFrame.x2 + 1, kOuterFrame.y1, g.MaxX(), kOuterFrame.y2);
  g.Bar(0, kOuterFrame.y2 + 1, g.MaxX(), g.MaxY());

  g.SetFillStyle(FillStyle::kSolid, kDarkGrey);
  g.Bar(kOuterFrame.x1, kOuterFrame.y1, kOuterFrame.x2, kOuterFrame.y2);
  g.SetLineStyle(LineStyle::kSolid, graphics::kNormalWidth);
  Lines(g, kLightGrey, kFrameLightEdges);
  Lines(g, kBlack, kFrameDarkEdges);

  Text(g, FontId::kGothic, 2);
  DrawAt(g, kBlack, 62, 21, kChartTitle);
  DrawAt(g, kLightCyan, 60, 19, kChartTitle);

  g.SetWriteMode(graphics::WriteMode::kCopy);

  DrawPanel(g, kBarPanels[0], kLightGrey, true);
  g.SetLineStyle(LineStyle::kSolid, graphics::kNormalWidth);
  Lines(g, kLightBlue, kBarPanelHighlights);
  DrawPanel(g, kBarPanels[1], kLightGrey, true);
  DrawPanel(g, kBarPanels[2], kLightGrey, true);

  DrawPanel(g, kHeadingPanel, kCyan, false);
  g.SetLineStyle(LineStyle::kSolid, graphics::kNormalWidth);
  Lines(g, kLightBlue, kHeadingHighlights);

  DrawInterpretationPanel(g);

  Text(g, FontId::kSmall, 4);
  for (const Legend& legend : kLegends) {
    DrawAt(g, kBlack, legend.at.x + 1, legend.at.y + 1, legend.text);
    DrawAt(g, kCyan, legend.at.x, legend.at.y, legend.text);
  }
  // These come after the companion rows on the PC, and share no pixel with them.
  DrawKeyHelpRow(g);
  Text(g, FontId::kDefault, 1);
  DrawAt(g, kBlack, kTopLine.x, kTopLine.y, kCopyrightNotice);
  DrawAt(g, kBlack, kExitPromptAt.x, kExitPromptAt.y, kExitPrompt);
}

}  // namespace

// Draws the chart on page 1 while page 0 is shown, flips to it when it is complete, then leaves
// the wait notice on page 0 for the next change. A cached backdrop replaces the drawing of the
// fixed parts. Companion records with an empty name are changed on the way, so state is not const.
void DrawChartScreen(Graphics& g, ChartState& state, ChartScreenCache* cache) {
  g.SetVisualPage(0);
  g.SetActivePage(1);

  if (cache != nullptr && cache->backdrop != nullptr) {
    g.PutPage(*cache->backdrop);
    Restore(g, cache->backdrop_settings);
  } else {
    DrawBackdrop(g);
    if (cache != nullptr) {
      // The copy has to be taken here, before any companion, bar or text of a person is drawn, or
      // these would show through in later charts.
      cache->backdrop = std::make_unique<graphics::Page>(g.page(1));
      cache->backdrop_settings = SettingsOf(g);
    }
  }

  DrawCompanionRows(g, state.companions);
  DrawRhythmBars(g, state.current);
  DrawHeadingTexts(g, state);
  DrawInterpretationLines(g, state.current.interpretation);

  g.SetBackground(kBlack);
  g.SetVisualPage(1);
  g.SetActivePage(0);

  // Nothing else draws on page 0 while the charts follow each other: the notice drawn
  // after the chart before is there still.
  g.SetBackground(kBlack);
  // Set before the early return, so the colour and font left behind are the same whether or not
  // the notice is drawn again.
  g.SetColour(kLightBlue);
  Text(g, FontId::kTriplex, 7);
  // An unchanged count means nothing has touched page 0 since the notice was drawn. Without a
  // cache there is no count to compare, and the notice is drawn each time.
  if (cache != nullptr && cache->notice_page_changes == g.page_changes(0)) return;
  g.ClearActivePage();
  for (const Legend& line : kWaitNotice) g.DrawText(line.at.x, line.at.y, line.text);
  // Read after the notice is drawn, because the clearing and the drawing count as changes too; an
  // earlier reading would not match next time.
  if (cache != nullptr) cache->notice_page_changes = g.page_changes(0);
}

}  // namespace orvanta::chart
