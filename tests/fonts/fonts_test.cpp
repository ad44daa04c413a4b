// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/graphics/fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "biorhythm/interpretations.h"
#include "chart/chart_screen.h"
#include "platform/graphics/font_data.h"
#include "tests/fonts/recording_canvas.h"

namespace orvanta::graphics {
namespace {

using testing::Box;
using testing::RecordingCanvas;

constexpr TextDirection kH = TextDirection::kHorizontal;
constexpr TextDirection kV = TextDirection::kVertical;

struct NamedFont {
  FontId id;
  const font_data::StrokedFont* data;
  const char* name;
};
constexpr NamedFont kStrokedFonts[] = {
    {FontId::kTriplex, &font_data::kTriplex, "Triplex"},
    {FontId::kSmall, &font_data::kSmall, "Small"},
    {FontId::kSansSerif, &font_data::kSansSerif, "SansSerif"},
    {FontId::kGothic, &font_data::kGothic, "Gothic"},
};
constexpr FontId kAllFonts[] = {FontId::kDefault, FontId::kTriplex, FontId::kSmall,
                                FontId::kSansSerif, FontId::kGothic};

std::string AllBytes() {
  std::string text;
  for (int c = 0; c < 256; ++c) text.push_back(static_cast<char>(c));
  return text;
}

Box InkOf(const TextStyle& style, std::string_view text, int x = 0, int y = 0) {
  RecordingCanvas canvas;
  DrawText(canvas, style, x, y, text);
  return canvas.ink;
}

// --- The converted data.

TEST(StrokedFontData, EveryPrintableCharacterHasAGlyphWithinItsBoundsAndTheFontLines) {
  for (const NamedFont& font : kStrokedFonts) {
    SCOPED_TRACE(font.name);
    const font_data::StrokedFont& f = *font.data;
    EXPECT_STREQ(f.name, font.name);
    // A capital stands 21 units from its top to the baseline; the cell holds every glyph.
    EXPECT_EQ(f.baseline - f.cap_top, 21);
    EXPECT_LT(f.top, f.cap_top);
    EXPECT_GT(f.bottom, f.baseline);
    for (int c = 32; c <= 126; ++c) {
      SCOPED_TRACE(c);
      const font_data::Glyph& g = f.glyphs[c];
      const int advance = g.right - g.left;
      EXPECT_GE(advance, 8);
      EXPECT_LE(advance, 40);
      EXPECT_EQ(g.point_count == 0, c == ' ');
      ASSERT_LE(g.first_point + g.point_count, f.point_count);
      int drawn = 0;
      for (int i = 0; i < g.point_count; ++i) {
        const font_data::Point p = f.points[g.first_point + i];
        if (p.x == font_data::kPenUp) continue;
        ++drawn;
        EXPECT_GE(p.x, g.left);
        EXPECT_LE(p.x, g.right);
        EXPECT_GE(p.y, f.top);
        EXPECT_LE(p.y, f.bottom);
      }
      EXPECT_EQ(drawn == 0, c == ' ');
    }
  }
}

TEST(StrokedFontData, BytesWithoutAGlyphFallBackToTheBaseLetterOrABlank) {
  struct Case {
    int code;
    int drawn_as;  // a printable character, or ' ' for a blank
  };
  constexpr Case kCases[] = {
      {130, 'e'}, {129, 'u'}, {142, 'A'}, {154, 'U'}, {164, 'n'}, {165, 'N'},  // accented
      {0, ' '},   {7, ' '},   {27, ' '},  {127, ' '}, {176, ' '}, {196, ' '},  // control, lines
      {219, ' '}, {224, ' '}, {248, ' '}, {255, ' '},                          // blocks, symbols
  };
  for (const NamedFont& font : kStrokedFonts) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(font.name) + " byte " + std::to_string(c.code));
      const font_data::Glyph& g = font.data->glyphs[c.code];
      const font_data::Glyph& expected = font.data->glyphs[c.drawn_as];
      EXPECT_EQ(g.left, expected.left);
      EXPECT_EQ(g.right, expected.right);
      EXPECT_EQ(g.first_point, expected.first_point);
      EXPECT_EQ(g.point_count, expected.point_count);
    }
  }
}

TEST(LinkedFontData, EachFontHasItsOwnCompiledInAddress) {
  std::set<const void*> seen;
  for (const FontId font : kAllFonts) {
    const void* data = LinkedFontData(font);
    EXPECT_NE(data, nullptr);
    seen.insert(data);
  }
  EXPECT_EQ(seen.size(), std::size(kAllFonts));
  for (const NamedFont& font : kStrokedFonts) EXPECT_EQ(LinkedFontData(font.id), font.data);
  EXPECT_EQ(LinkedFontData(FontId::kDefault), &font_data::kBitmap8x8);
  EXPECT_EQ(LinkedFontData(static_cast<FontId>(5)), nullptr);
  EXPECT_EQ(LinkedFontData(static_cast<FontId>(-1)), nullptr);
}

// --- Widths.

TEST(TextWidth, IsTheSumOfTheCharactersWidths) {
  const std::string all = AllBytes();
  for (const FontId font : kAllFonts) {
    for (int size = 1; size <= 10; ++size) {
      SCOPED_TRACE(std::to_string(static_cast<int>(font)) + " size " + std::to_string(size));
      const TextStyle style{font, kH, size};
      int sum = 0;
      for (const char c : all) sum += TextWidth(style, std::string_view(&c, 1));
      EXPECT_EQ(TextWidth(style, all), sum);
      EXPECT_EQ(TextWidth(style, "Orvanta"), TextWidth(style, "Orv") + TextWidth(style, "anta"));
      EXPECT_EQ(TextWidth(style, ""), 0);
      EXPECT_EQ(TextWidth({font, kV, size}, all), sum);  // the direction does not matter
    }
  }
}

// Small 5 and Triplex 4 have proportions of their own; every other size is the size-4
// scale times the size's ratio, so it grows with the size.
bool HasOwnScale(FontId font, int size) {
  return (font == FontId::kSmall && size == 5) || (font == FontId::kTriplex && size == 4);
}

TEST(TextWidth, GrowsWithTheSizeAndClampsSizesOutsideOneToTen) {
  const std::string text = "Following Week";
  for (const FontId font : kAllFonts) {
    SCOPED_TRACE(static_cast<int>(font));
    for (int size = 2; size <= 10; ++size) {
      if (HasOwnScale(font, size) || HasOwnScale(font, size - 1)) continue;
      EXPECT_GT(TextWidth({font, kH, size}, text), TextWidth({font, kH, size - 1}, text));
      EXPECT_GE(TextHeight({font, kH, size}), TextHeight({font, kH, size - 1}));
    }
    EXPECT_EQ(TextWidth({font, kH, 0}, text), TextWidth({font, kH, 1}, text));
    EXPECT_EQ(TextWidth({font, kH, 99}, text), TextWidth({font, kH, 10}, text));
  }
}

TEST(BitmapFont, CharactersAreEightDotsTimesTheSize) {
  for (int size = 1; size <= 10; ++size) {
    EXPECT_EQ(TextWidth({FontId::kDefault, kH, size}, "abc"), 24 * size);
    EXPECT_EQ(TextHeight({FontId::kDefault, kH, size}), 8 * size);
  }
}

// The places the chart and title screens give their texts (pixels of the 640 x 350
// screen). Each text must be at most max_width_px wide.
struct Fit {
  const char* place;
  TextStyle style;
  const char* text;
  int max_width_px;
};
constexpr TextStyle kSmall4{FontId::kSmall, kH, 4};
constexpr TextStyle kSmall5{FontId::kSmall, kH, 5};
constexpr TextStyle kTriplex1{FontId::kTriplex, kH, 1};
constexpr TextStyle kTriplex4{FontId::kTriplex, kH, 4};
constexpr TextStyle kTriplex7{FontId::kTriplex, kH, 7};
constexpr TextStyle kGothic2{FontId::kGothic, kH, 2};
constexpr TextStyle kDefault1{FontId::kDefault, kH, 1};
// Interpretation lines start at x 62; the panel's inner right edge is x 580.
constexpr int kPanelRoomPx = 580 - 62;
constexpr Fit kFits[] = {
    {"widest interpretation line", kSmall5,
     "new phase. Take things slow and easy and stay calm, whatever comes.", kPanelRoomPx},
    {"capitals in an interpretation line", kSmall5,
     "TRIPLE HIGH -- TODAY IS YOUR DAY!  Today is an outstanding period of", kPanelRoomPx},
    {"68 characters of wide prose", kSmall5,
     "Mr. Womack's warm welcome made Wilhelmina's momentous move worthwhile", kPanelRoomPx},
    {"68 characters of capitals", kSmall5,
     "WHEN YOU MEMORISE THE WORDS, YOU MAY WOW THEM: WOMEN AND MEN WOULD", kPanelRoomPx},
    {"the longest birth label", kSmall4, "B.D. September 30, 1999", 136},
    {"state label in a 67-pixel bar", kSmall4, "* CRITICAL *", 67},
    {"state label in a 67-pixel bar", kSmall4, "+ HIGH +", 67},
    {"state label in a 67-pixel bar", kSmall4, "- LOW -", 67},
    {"legend in its 68-pixel panel", kSmall4, "Intellectual", 264 - 199},
    {"legend in its 68-pixel panel", kSmall4, "Emotional", 194 - 136},
    {"legend in its 68-pixel panel", kSmall4, "Physical", 124 - 68},
    {"key label up to the next box", kSmall4, "Previous Day", 151 - (67 + 8) - 4},
    {"key label up to the next box", kSmall4, "Following Day", 249 - (161 + 8) - 4},
    {"key label up to the next box", kSmall4, "Previous Week", 354 - (265 + 8) - 4},
    {"key label up to the next box", kSmall4, "Following Week", 463 - (370 + 8) - 4},
    {"key label up to the frame", kSmall4, "Reset To Today", 610 - (491 + 8)},
    {"heading panel line", kSmall4, "Astrological sign: Sagittarius", 440 - 266 - 8},
    {"heading panel name", kSmall4, "DOMINGO HOWARD MONTGOMERY", 440 - 266 - 8},
    {"heading panel date", kSmall5, "September 30, 2026", 440 - 266 - 8},
    {"heading panel weekday", kTriplex1, "Wednesday", 440 - 266 - 8},
    {"chart title above the panels", kGothic2, "Orvanta v2.4", 612 - 60},
    {"title screen title", kTriplex4, "Orvanta", 640 - 180},
    {"title screen notice", kSmall4, chart::kCopyrightNotice.data(), 640 - 215},
    {"exit prompt inside the frame", kDefault1, "-- Press <ANY KEY> to exit Orvanta --", 612 - 135},
};

TEST(ChartTexts, FitTheirPlaces) {
  for (const Fit& fit : kFits) {
    SCOPED_TRACE(std::string(fit.place) + ": " + fit.text);
    const int width = TextWidth(fit.style, fit.text);
    EXPECT_LE(width, fit.max_width_px);
    // The ink stays inside the measured width, so the width is what the eye sees.
    EXPECT_LT(InkOf(fit.style, fit.text).right, width);
  }
}

// Names of 25 characters, the most a name holds: capitals with many of the widest letters,
// and mixed case with the widest small letters and descenders.
constexpr const char* kLongNames[] = {
    "MAXIMILIAN ALEXANDER SMYT", "MAXIMILIAN WOLFGANG MOORE", "CHRISTOPHER JAMES ANDERSO",
    "JOHANNA ELISABETH MUELLER", "Maximilian Wolfgang Moore", "Wilhelmina Gwendolyn Moor",
    "Peggy-Joy Quigley Yanguez", "WWWWWWWWWWWWWWWWWWWWWWWWW",
};
bool IsOrdinaryName(std::string_view name) {
  return std::any_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// A companion row places its name by the mark of its Intellectual box (x 550 ... 582):
// centred on ax - 41 in the room the chart gives it and shadowed one pixel right and down,
// with the key box's right edge at ax - 101 on the name's rows and the birth label 12
// pixels lower. Names of ordinary letters fit the room as they are; capitals are narrowed.
TEST(ChartTexts, CompanionNamesFitBetweenTheKeyBoxAndTheRowsEnd) {
  constexpr int kBoxTopPx = 77, kBoxBottomPx = 87;  // the first row's boxes
  constexpr int kRowEndPx = 582;
  constexpr const char* kBirthLabel = "B.D. September 30, 1999";
  for (const char* mark : {"+", "-", "c"}) {
    const int ax = (550 + kRowEndPx) / 2 - TextWidth(kSmall4, mark) / 2;
    const int ay = (kBoxTopPx + kBoxBottomPx) / 2 - 6 - (mark == std::string("c") ? 1 : 0);
    const int room = chart::CompanionNameRoomPx(ax);
    for (const char* name : kLongNames) {
      SCOPED_TRACE(std::string(name) + " beside the mark " + mark);
      ASSERT_EQ(std::string_view(name).size(), 25u);
      if (IsOrdinaryName(name)) {
        EXPECT_LE(TextWidth(kSmall4, name), room);
      }
      const int w = TextWidthWithin(kSmall4, name, room) / 2;
      RecordingCanvas drawn, shadow;
      DrawTextWithin(drawn, kSmall4, ax - 41 - w, ay - 25, name, room);
      DrawTextWithin(shadow, kSmall4, ax - 40 - w, ay - 24, name, room);
      Box name_ink = drawn.ink;
      name_ink.Add(shadow.ink.right, shadow.ink.bottom);
      EXPECT_GT(name_ink.left, ax - 101);  // clear of the key box's frame
      EXPECT_LE(name_ink.right, kRowEndPx);
      const int label_w = TextWidth(kSmall4, kBirthLabel) / 2;
      const Box label = InkOf(kSmall4, kBirthLabel, ax - 44 - label_w, ay - 13);
      EXPECT_LT(name_ink.bottom + 1, label.top);  // a clear row between name and label
    }
  }
}

// The centred texts of the title and the wait notice, placed at fixed points.
TEST(ChartTexts, TitleAndWaitNoticeStandRoughlyCentred) {
  struct Line {
    TextStyle style;
    const char* text;
    int x_px;
    int tolerance_px;
  };
  constexpr Line kLines[] = {
      {kTriplex4, "Orvanta", 180, 4},
      {kTriplex7, "ONE", 250, 10},
      {kTriplex7, "MOMENT", 190, 4},
      {kTriplex7, "PLEASE!", 200, 10},
  };
  for (const Line& line : kLines) {
    SCOPED_TRACE(line.text);
    const Box ink = InkOf(line.style, line.text, line.x_px, 0);
    EXPECT_NEAR((ink.left + ink.right) / 2, 320, line.tolerance_px);
    // The wait notice's lines stand 75 pixels apart.
    EXPECT_LT(ink.bottom - ink.top, 75 - 10);
  }
}

// Texts stacked on a screen, the upper one with its shadow: its ink ends above the lower
// one's.
TEST(ChartTexts, StackedTextsKeepApart) {
  struct Stack {
    const char* what;
    TextStyle upper_style;
    const char* upper;
    int upper_y_px;
    int upper_shadow_px;  // the shadow drawn this much lower
    TextStyle lower_style;
    const char* lower;
    int lower_y_px;
  };
  constexpr Stack kStacks[] = {
      {"weekday above the date", kTriplex1, "Wednesday", 53, 1, kSmall5, "September 30, 2026", 73},
      {"weekday above the date", kTriplex1, "Saturday", 53, 1, kSmall5, "January 01, 2027", 73},
      {"primary name above its birth weekday", kSmall4, "Peggy-Joy Quigley Yanguez", 112, 1,
       kSmall4, "Born Friday", 123},
      {"birth weekday above the birth date", kSmall4, "Born Wednesday", 123, 0, kSmall4,
       "September 30, 1999", 135},
      {"title above the version", kTriplex4, "Orvanta", 70, 0, kSmall5, "v2.5", 110},
      {"version above the notice", kSmall5, "v2.5", 110, 0, kSmall4, chart::kCopyrightNotice.data(),
       132},
  };
  for (const Stack& stack : kStacks) {
    SCOPED_TRACE(stack.what);
    const Box upper = InkOf(stack.upper_style, stack.upper, 0, stack.upper_y_px);
    const Box lower = InkOf(stack.lower_style, stack.lower, 0, stack.lower_y_px);
    EXPECT_LT(upper.bottom + stack.upper_shadow_px, lower.top);
  }
}

// The interpretation panel draws an entry's lines 12 pixels apart from x 62, its first line
// at y 242, 236 or 230 for 4, 5 or 6 lines. Every line's ink stays in its own 12 rows with
// a clear row before the next line's, and inside the panel's thick frame (rows 231 ... 307,
// columns up to 580).
TEST(ChartTexts, InterpretationLinesKeepAClearRowBetweenThem) {
  for (const chart::InterpretationEntry& entry : chart::InterpretationEntries()) {
    SCOPED_TRACE(std::string(entry.key));
    const int first_y = 230 + 6 * (6 - entry.line_count);
    int previous_bottom = 0;
    for (int n = 0; n < entry.line_count; ++n) {
      const std::string_view text = chart::EntryLineText(entry, n);
      SCOPED_TRACE(std::string(text));
      const int y = first_y + 12 * n;
      const Box ink = InkOf(kSmall5, text, 62, y);
      EXPECT_GE(ink.top, y);
      EXPECT_LE(ink.bottom, y + 11);
      if (n > 0) {
        EXPECT_GE(ink.top - previous_bottom, 2);
      }
      previous_bottom = ink.bottom;
      EXPECT_GE(ink.top, 231);
      EXPECT_LE(ink.bottom, 307);
      EXPECT_GE(ink.left, 62);
      EXPECT_LT(ink.right, 580);
    }
  }
}

TEST(ChartTexts, VerticalPlacesHoldTheirTexts) {
  struct Place {
    const char* what;
    TextStyle style;
    const char* text;
    int y_px;
    int shadow_px;     // a shadow drawn this much lower
    int min_ink_y_px;  // the first row the ink may use
    int max_ink_y_px;  // the last row the ink may use
  };
  constexpr Place kPlaces[] = {
      // Between the frame's light top lines (y 19, 20) and the panels' edge (y 47).
      {"chart title", kGothic2, "Orvanta v2.4", 19, 2, 21, 46},
      // Above the date's capitals (y 75 for the date at y 73).
      {"weekday name", kTriplex1, "Wednesday", 53, 1, 53, 74},
      // Six lines 12 apart inside the panel's thick frame (y 229 +- 1 .. 309 +- 1).
      {"first interpretation line", kSmall5, "TRIPLE HIGH -- TODAY IS", 230, 0, 231, 307},
      {"last interpretation line", kSmall5, "away, gently, quietly (yes)", 290, 0, 231, 307},
      // Key labels beside their boxes (y 316 .. 326), above the exit prompt at y 338.
      {"key label", kSmall4, "Following Day", 315, 1, 315, 337},
      // A state label in the zero box (y 125 .. 135) of a critical day.
      {"critical label", kSmall4, "* CRITICAL *", 124, 0, 125, 135},
      // Title screen: the title above the version (y 110), the version above the notice.
      {"title screen title", kTriplex4, "Orvanta", 70, 0, 70, 109},
      {"title screen version", kSmall5, "v2.5", 110, 0, 110, 131},
  };
  for (const Place& place : kPlaces) {
    SCOPED_TRACE(place.what);
    const Box ink = InkOf(place.style, place.text, 0, place.y_px);
    EXPECT_GE(ink.top, place.min_ink_y_px);
    EXPECT_LE(ink.bottom + place.shadow_px, place.max_ink_y_px);
  }
}

TEST(ChartTexts, KeySignsStandInsideTheirBoxes) {
  struct Sign {
    const char* text;
    int x_px;
    int box_left_px;
    int box_right_px;
  };
  for (const Sign& sign :
       {Sign{"PU", 252, 249, 265}, Sign{"PD", 357, 354, 370}, Sign{"Home", 466, 463, 491}}) {
    SCOPED_TRACE(sign.text);
    // The box's outline is drawn on rows 316 and 326 and its columns x1 and x2.
    const Box ink = InkOf(kSmall4, sign.text, sign.x_px, 315);
    EXPECT_GT(ink.left, sign.box_left_px);
    EXPECT_LT(ink.right, sign.box_right_px);
    EXPECT_GT(ink.top, 316);
    EXPECT_LT(ink.bottom, 326);
  }
}

// Fitting the lines leaves the capitals legible: 8 rows at size 5, 7 at size 4.
TEST(ChartTexts, SmallCapitalsStandSevenToEightRows) {
  const Box five = InkOf(kSmall5, "H");
  EXPECT_EQ(five.bottom - five.top + 1, 8);
  const Box four = InkOf(kSmall4, "H");
  EXPECT_EQ(four.bottom - four.top + 1, 7);
}

// --- The pixel font of Small 4 and 5.

// A text's pixels as drawn at the origin.
std::set<std::pair<int, int>> PixelsOf(const TextStyle& style, std::string_view text) {
  RecordingCanvas canvas;
  DrawText(canvas, style, 0, 0, text);
  std::set<std::pair<int, int>> pixels;
  for (const auto& d : canvas.dots) pixels.insert({d.x0, d.y0});
  return pixels;
}

TEST(PixelFont, EveryLetterDigitAndSignIsAPictureOfItsOwn) {
  for (const TextStyle& style : {kSmall4, kSmall5}) {
    SCOPED_TRACE("size " + std::to_string(style.size));
    std::map<std::set<std::pair<int, int>>, char> seen;
    for (int c = 33; c <= 126; ++c) {
      const std::string one(1, static_cast<char>(c));
      const auto pixels = PixelsOf(style, one);
      EXPECT_FALSE(pixels.empty()) << one;
      const auto [at, fresh] = seen.emplace(pixels, static_cast<char>(c));
      EXPECT_TRUE(fresh) << one << " looks like " << at->second;
    }
  }
}

// The pixel font keeps the rows of the stroked font it stands in for, so every place the
// chart gives a text holds it as before: capitals, small letters, descenders, the dot of i.
TEST(PixelFont, StandsOnTheRowsOfTheStrokedFont) {
  struct Rows {
    TextStyle style;
    const char* text;
    int top_px, bottom_px;
  };
  constexpr Rows kRows[] = {
      {kSmall4, "HMWO0", 2, 8},     {kSmall4, "aceosnuxz", 4, 8}, {kSmall4, "gpqy", 4, 10},
      {kSmall4, "bdhiklt", 2, 8},   {kSmall4, "j", 2, 10},        {kSmall5, "HMWO0", 2, 9},
      {kSmall5, "aceosnuxz", 4, 9}, {kSmall5, "gpqy", 4, 11},     {kSmall5, "bdhiklt", 2, 9},
      {kSmall5, "j", 2, 11},
  };
  for (const Rows& rows : kRows) {
    SCOPED_TRACE(std::string(rows.text) + " size " + std::to_string(rows.style.size));
    for (const char c : std::string_view(rows.text)) {
      const Box ink = InkOf(rows.style, std::string(1, c));
      EXPECT_EQ(ink.top, rows.top_px) << c;
      EXPECT_EQ(ink.bottom, rows.bottom_px) << c;
    }
  }
  EXPECT_EQ(TextHeight(kSmall4), 11);
  EXPECT_EQ(TextHeight(kSmall5), 12);
  // Each character ends in a blank column, so neighbours never touch.
  for (const TextStyle& style : {kSmall4, kSmall5}) {
    for (int c = 33; c <= 126; ++c) {
      const std::string one(1, static_cast<char>(c));
      EXPECT_EQ(InkOf(style, one).right, TextWidth(style, one) - 2) << one;
    }
  }
}

// A date as "09" must never read as "99", in the small fonts of the particulars and in the
// 8 x 8 font: the 9 leaves its lower left open where the 0 closes, and nearly half of the 0's
// pixels are not the 9's.
TEST(Digits, ZeroAndNineDifferAtAGlance) {
  struct Case {
    const char* name;
    TextStyle style;
  };
  const Case cases[] = {
      {"Small 4", kSmall4},
      {"Small 5", kSmall5},
      {"8 x 8", {FontId::kDefault, kH, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto zero = PixelsOf(c.style, "0");
    const auto nine = PixelsOf(c.style, "9");
    std::set<std::pair<int, int>> differing;
    std::set_symmetric_difference(zero.begin(), zero.end(), nine.begin(), nine.end(),
                                  std::inserter(differing, differing.begin()));
    EXPECT_GE(differing.size() * 100, zero.size() * 45)
        << differing.size() << " of the 0's " << zero.size() << " pixels differ";
    const Box ink = InkOf(c.style, "0");
    const int lowest_third = ink.bottom - (ink.bottom - ink.top + 1) / 3;
    bool zero_closed = false;
    bool nine_open = true;
    for (int y = lowest_third; y < ink.bottom; ++y) {
      zero_closed |= zero.count({ink.left, y}) > 0;
      nine_open &= nine.count({ink.left, y}) == 0 && nine.count({ink.left, y + 1}) == 0;
    }
    EXPECT_TRUE(zero_closed);
    EXPECT_TRUE(nine_open);
  }
}

// The other sizes of Small stay stroked.
TEST(PixelFont, OnlySizesFourAndFiveArePixels) {
  for (int size = 1; size <= 10; ++size) {
    RecordingCanvas canvas;
    DrawText(canvas, {FontId::kSmall, kH, size}, 0, 0, "Ww");
    EXPECT_EQ(canvas.strokes.empty(), size == 4 || size == 5) << size;
    EXPECT_EQ(canvas.dots.empty(), size != 4 && size != 5) << size;
  }
}

// A text wider than its room: a pixel font narrows the blanks, then closes the gaps between
// letters evenly; what is still too wide is cut after a whole character.
TEST(DrawTextWithin, NarrowsAPixelTextThenCutsIt) {
  struct Case {
    const char* what;
    TextStyle style;
    const char* text;
    int narrower_by_px;  // the room: the text's width less this
    bool cut;            // fewer characters drawn
  };
  constexpr Case kCases[] = {
      {"fits as it is", kSmall4, "Ada Lovelace", 0, false},
      {"a blank narrower", kSmall4, "Ada Lovelace", 1, false},
      {"blanks and gaps", kSmall4, "MAXIMILIAN WOLFGANG MOORE", 8, false},
      {"blanks and gaps", kSmall5, "WHEN YOU MEMORISE THE WORDS", 12, false},
      {"a name of W only", kSmall4, "WWWWWWWWWWWWWWWWWWWWWWWWW", 32, true},
      {"no gaps left to close", kSmall4, "Mm", 3, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.what) + ": " + c.text);
    const int plain = TextWidth(c.style, c.text);
    const int room = plain - c.narrower_by_px;
    const int width = TextWidthWithin(c.style, c.text, room);
    EXPECT_LE(width, room);
    RecordingCanvas within;
    DrawTextWithin(within, c.style, 7, 3, c.text, room);
    EXPECT_LT(within.ink.right, 7 + width);
    EXPECT_GE(within.ink.left, 7);
    const auto plain_pixels = PixelsOf(c.style, c.text);
    std::set<std::pair<int, int>> drawn;
    for (const auto& d : within.dots) drawn.insert({d.x0 - 7, d.y0 - 3});
    EXPECT_EQ(drawn.size(), within.dots.size()) << "no character drawn over another";
    if (c.cut) {
      EXPECT_LT(drawn.size(), plain_pixels.size());
      EXPECT_GT(drawn.size(), 0u);
    } else {
      EXPECT_EQ(drawn.size(), plain_pixels.size()) << "every character drawn whole";
    }
    if (c.narrower_by_px == 0) {
      EXPECT_EQ(drawn, plain_pixels);
    }
  }
  // The blank gives way first: the first word stays where it is, the second moves left.
  const int room = TextWidth(kSmall4, "Ada Lovelace") - 1;
  const auto narrowed = [&] {
    RecordingCanvas canvas;
    DrawTextWithin(canvas, kSmall4, 0, 0, "Ada Lovelace", room);
    return canvas.dots;
  }();
  RecordingCanvas first, second;
  DrawText(first, kSmall4, 0, 0, "Ada");
  DrawText(second, kSmall4, TextWidth(kSmall4, "Ada ") - 1, 0, "Lovelace");
  std::vector<testing::Stroke> expected = first.dots;
  expected.insert(expected.end(), second.dots.begin(), second.dots.end());
  EXPECT_EQ(narrowed, expected);
  // Of the gaps between letters, one beside an open side (L's, before H) closes before
  // those between upright stems.
  {
    RecordingCanvas kerned_text, left, right;
    DrawTextWithin(kerned_text, kSmall4, 0, 0, "HHLHH", TextWidth(kSmall4, "HHLHH") - 1);
    DrawText(left, kSmall4, 0, 0, "HHL");
    DrawText(right, kSmall4, TextWidth(kSmall4, "HHL") - 1, 0, "HH");
    std::vector<testing::Stroke> kerned = left.dots;
    kerned.insert(kerned.end(), right.dots.begin(), right.dots.end());
    EXPECT_EQ(kerned_text.dots, kerned);
  }
  // No room: nothing.
  RecordingCanvas none;
  DrawTextWithin(none, kSmall4, 0, 0, "Ada", 0);
  EXPECT_TRUE(none.dots.empty());
  EXPECT_EQ(TextWidthWithin(kSmall4, "Ada", 0), 0);
}

TEST(DrawTextWithin, CutsTheOtherFontsAfterTheLastWholeCharacter) {
  for (const TextStyle style : {TextStyle{FontId::kSmall, kH, 6}, kTriplex1, kDefault1}) {
    SCOPED_TRACE(static_cast<int>(style.font));
    const int room = TextWidth(style, "Orv") + TextWidth(style, "a") - 1;
    RecordingCanvas within, cut;
    DrawTextWithin(within, style, 5, 5, "Orvanta", room);
    DrawText(cut, style, 5, 5, "Orv");
    EXPECT_EQ(within.strokes, cut.strokes);
    EXPECT_EQ(within.dots, cut.dots);
    EXPECT_EQ(TextWidthWithin(style, "Orvanta", room), TextWidth(style, "Orv"));
    EXPECT_EQ(TextWidthWithin(style, "Orvanta", 1000), TextWidth(style, "Orvanta"));
  }
}

// --- Drawing.

TEST(DrawText, StaysInsideTheTextCell) {
  const std::string all = AllBytes();
  const std::string texts[] = {all, "Orvanta v2.4", "gjpqy|}{[]()$", "W", "i"};
  for (const FontId font : kAllFonts) {
    for (int size = 1; size <= 10; ++size) {
      for (const std::string& text : texts) {
        SCOPED_TRACE(std::to_string(static_cast<int>(font)) + " size " + std::to_string(size) +
                     " text " + text.substr(0, 12));
        const TextStyle style{font, kH, size};
        const Box ink = InkOf(style, text, 100, 40);
        ASSERT_FALSE(ink.empty());
        EXPECT_GE(ink.left, 100);
        EXPECT_GE(ink.top, 40);
        EXPECT_LE(ink.right, 100 + TextWidth(style, text) - 1);
        EXPECT_LE(ink.bottom, 40 + TextHeight(style) - 1);
      }
    }
  }
}

TEST(DrawText, EachCharacterStaysInsideItsOwnAdvance) {
  for (const NamedFont& font : kStrokedFonts) {
    for (int size = 1; size <= 10; ++size) {
      const TextStyle style{font.id, kH, size};
      for (int c = 33; c <= 126; ++c) {
        const std::string one(1, static_cast<char>(c));
        const Box ink = InkOf(style, one);
        EXPECT_LT(ink.right, TextWidth(style, one)) << font.name << " size " << size << " " << one;
      }
    }
  }
}

TEST(DrawText, NothingForBlanksAndAnEmptyText) {
  for (const FontId font : kAllFonts) {
    RecordingCanvas canvas;
    DrawText(canvas, {font, kH, 4}, 10, 10, "");
    DrawText(canvas, {font, kH, 4}, 10, 10, "   ");
    DrawText(canvas, {font, kV, 4}, 10, 10, "  ");
    EXPECT_TRUE(canvas.strokes.empty());
    EXPECT_TRUE(canvas.dots.empty());
  }
}

TEST(DrawText, AccentedLettersDrawTheirBaseLetter) {
  for (const NamedFont& font : kStrokedFonts) {
    RecordingCanvas accented, plain;
    DrawText(accented, {font.id, kH, 4}, 5, 5, "M\x81ller Jos\x82");  // PC bytes for u, e
    DrawText(plain, {font.id, kH, 4}, 5, 5, "Muller Jose");
    EXPECT_EQ(accented.strokes, plain.strokes) << font.name;
  }
}

TEST(BitmapFont, DotsOfAFewCharacters) {
  struct Case {
    unsigned char code;
    std::array<std::uint8_t, 8> rows;
  };
  constexpr Case kCases[] = {
      {219, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},  // full block
      {220, {0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},  // lower half block
      {223, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}},  // upper half block
      {221, {0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0}},  // left half block
      {196, {0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00}},  // single horizontal line
      {179, {0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18}},  // single vertical line
      {32, {}},
      {0, {}},
      {255, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.code));
    RecordingCanvas canvas;
    DrawText(canvas, {FontId::kDefault, kH, 1}, 16, 24, std::string(1, static_cast<char>(c.code)));
    std::set<std::pair<int, int>> drawn;
    for (const auto& d : canvas.dots) drawn.insert({d.x0, d.y0});
    EXPECT_EQ(drawn.size(), canvas.dots.size());  // no dot twice
    std::set<std::pair<int, int>> expected;
    for (int row = 0; row < 8; ++row) {
      for (int col = 0; col < 8; ++col) {
        if (c.rows[row] & (0x80 >> col)) expected.insert({16 + col, 24 + row});
      }
    }
    EXPECT_EQ(drawn, expected);
  }
  // A letter has dots, and some of its cell stays clear.
  RecordingCanvas letter;
  DrawText(letter, {FontId::kDefault, kH, 1}, 0, 0, "A");
  EXPECT_GT(letter.dots.size(), 10u);
  EXPECT_LT(letter.dots.size(), 40u);
}

TEST(BitmapFont, SizeNDrawsEachDotAsNByNPixels) {
  RecordingCanvas canvas;
  DrawText(canvas, {FontId::kDefault, kH, 3}, 10, 20, "\xDB\xDB");
  EXPECT_EQ(canvas.dots.size(), 2u * 24 * 24);
  EXPECT_EQ(canvas.ink.left, 10);
  EXPECT_EQ(canvas.ink.top, 20);
  EXPECT_EQ(canvas.ink.right, 10 + 48 - 1);
  EXPECT_EQ(canvas.ink.bottom, 20 + 24 - 1);
}

// Vertical text is the horizontal text turned a quarter counter-clockwise inside the cell
// TextHeight across and TextWidth down: a point (u, v) of the horizontal cell lands at
// (x + v, y + width - 1 - u).
TEST(DrawText, VerticalTextIsTheHorizontalTextTurnedUpward) {
  for (const FontId font : kAllFonts) {
    for (const int size : {1, 2, 4, 7}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(font)) + " size " + std::to_string(size));
      const std::string text = "Up 1-2";
      const int width = TextWidth({font, kH, size}, text);
      RecordingCanvas across, up;
      DrawText(across, {font, kH, size}, 0, 0, text);
      DrawText(up, {font, kV, size}, 30, 50, text);
      auto turn = [&](const testing::Stroke& s) {
        return testing::Stroke{30 + s.y0, 50 + width - 1 - s.x0, 30 + s.y1, 50 + width - 1 - s.x1};
      };
      std::vector<testing::Stroke> turned_strokes, turned_dots;
      for (const auto& s : across.strokes) turned_strokes.push_back(turn(s));
      for (const auto& d : across.dots) turned_dots.push_back(turn(d));
      EXPECT_EQ(up.strokes, turned_strokes);
      EXPECT_EQ(up.dots, turned_dots);
      EXPECT_GE(up.ink.left, 30);
      EXPECT_LE(up.ink.right, 30 + TextHeight({font, kV, size}) - 1);
      EXPECT_GE(up.ink.top, 50);
      EXPECT_LE(up.ink.bottom, 50 + width - 1);
    }
  }
  // The text runs upward: its first character is at the bottom.
  const Box first = InkOf({FontId::kDefault, kV, 1}, "\xDB ", 0, 0);
  EXPECT_EQ(first.top, 8);
  EXPECT_EQ(first.bottom, 15);
}

}  // namespace
}  // namespace orvanta::graphics
