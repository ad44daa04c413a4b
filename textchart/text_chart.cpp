// SPDX-License-Identifier: GPL-2.0-or-later
#include "textchart/text_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "biorhythm/chart_days.h"
#include "chart/chart_screen.h"
#include "platform/console/pc_colours.h"
#include "platform/graphics/graphics_device.h"

namespace orvanta::chart {

namespace {

using console::Attribute;
using console::TextScreen;
using enum console::PcColour;

// PC characters (code page 437).
constexpr char kFullBlock = '\xDB';
constexpr char kLeftHalf = '\xDD';
constexpr char kRightHalf = '\xDE';
// Also marks the unfilled cells in the text from TextBar; DrawBars looks for it to colour them as
// track.
constexpr char kLightShade = '\xB0';
constexpr char kVerticalLine = '\xB3';
constexpr char kHorizontalLine = '\xC4';
// The arrows have codes below 32, which are control characters in ASCII but pictures in the PC
// set.
constexpr char kUpArrow = '\x18';
constexpr char kDownArrow = '\x19';

constexpr int kPageBackground = kBlue;

Attribute Colours(int foreground, int background) {
  Attribute attr;
  // The background goes in bits 4 to 6 and the foreground in bits 0 to 3, so white on blue is
  // 0x1F. Masking the background to three bits keeps bit 7, the PC's blink bit, clear.
  attr.pc = static_cast<std::uint8_t>(((background & 7) << 4) | (foreground & 15));
  return attr;
}

// Writes PC text from a column on, cut at the screen's edge.
void Put(TextScreen& screen, int column, int row, std::string_view text, Attribute attr) {
  for (const char ch : text) {
    // Only the right edge is checked, so callers must start at column 1 or later.
    if (column > TextScreen::kColumns) return;
    screen.Put(column++, row, {static_cast<std::uint8_t>(ch), attr});
  }
}

void PutCentred(TextScreen& screen, int row, std::string_view text, Attribute attr) {
  // Columns count from 1: on 80 columns a text of 10 starts at 36 and ends at 45. A text wider
  // than the screen starts at column 1 and is cut by Put.
  const int column = std::max(1, (TextScreen::kColumns - static_cast<int>(text.size())) / 2 + 1);
  Put(screen, column, row, text, attr);
}

// Fills first to last, both included. Nothing is cut here, so both must lie on the screen.
void FillRow(TextScreen& screen, int row, int first, int last, char ch, Attribute attr) {
  for (int column = first; column <= last; ++column) {
    screen.Put(column, row, {static_cast<std::uint8_t>(ch), attr});
  }
}

// Only lengthens: a text already wider than the width comes back whole.
std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// --- The parts of the screen, top to bottom.

constexpr int kTitleRow = 1;
constexpr int kDateRow = 2;
constexpr int kPersonRow = 4;
// The bars take rows 9 to 11 and the companions rows 13 to 15, with an empty row after each group.
// Adding a row to one part means moving those below it.
constexpr int kFirstBarRow = 9;
constexpr int kFirstCompanionRow = 13;
constexpr int kFirstInterpretationRow = 17;
constexpr int kFirstKeyRow = 24;

constexpr int kBarNameColumn = 3;
constexpr int kBarValueColumn = 16;
constexpr int kBarColumn = 22;  // the bar's first cell; its middle line follows the left half
// The two halves and the middle line take 2 * kTextBarCells + 1 columns, which leaves two blank
// columns before the label.
constexpr int kBarLabelColumn = kBarColumn + 2 * kTextBarCells + 3;

void DrawHeading(TextScreen& screen, const ChartState& state, int blink_colour) {
  const Attribute page = Colours(kLightGrey, kPageBackground);
  Put(screen, 3, kTitleRow, kChartTitle, Colours(blink_colour, kPageBackground));
  // Placed by its length so that it ends at kColumns - 2, the same column as the rule under the
  // date.
  Put(screen, TextScreen::kColumns - static_cast<int>(kCopyrightNotice.size()) - 1, kTitleRow,
      kCopyrightNotice, Colours(kDarkGrey, kPageBackground));
  const CurrentPerson& p = state.current;
  PutCentred(screen, kDateRow, state.chart_day.weekday_name + ", " + p.texts.chart_date_text,
             Colours(kWhite, kPageBackground));
  FillRow(screen, kDateRow + 1, 3, TextScreen::kColumns - 2, kHorizontalLine,
          Colours(kDarkGrey, kPageBackground));

  const std::string chart_for = "Orvanta chart for ";
  Put(screen, 3, kPersonRow, chart_for, page);
  Put(screen, 3 + static_cast<int>(chart_for.size()), kPersonRow, p.person.name,
      Colours(blink_colour, kPageBackground));
  Put(screen, 3, kPersonRow + 1,
      "Born " + p.texts.birth_weekday_text + ", " + p.texts.birth_date_text,
      Colours(kWhite, kPageBackground));
  Put(screen, 3, kPersonRow + 2, p.texts.age_years_line, page);
  // The days start 32 columns after the years, so a longer years text would be partly overwritten.
  Put(screen, 3 + 32, kPersonRow + 2, p.texts.age_days_line, page);
  Put(screen, 3, kPersonRow + 3, p.texts.sign_line, page);
}

void DrawBars(TextScreen& screen, const CurrentPerson& person) {
  for (int rhythm = 0; rhythm < kRhythmCount; ++rhythm) {
    const int row = kFirstBarRow + rhythm;
    const DayState& state = person.day_states[static_cast<std::size_t>(rhythm)];
    const Attribute state_colours = Colours(state.fill_colour, kPageBackground);
    Put(screen, kBarNameColumn, row, kRhythmShapes[static_cast<std::size_t>(rhythm)].name,
        Colours(kCyan, kPageBackground));
    const std::string value = SignedValue(person.values[rhythm]);
    // Right-aligned in four columns: "-5" starts at column 18, and a text of four characters at
    // 16.
    Put(screen, kBarValueColumn + 4 - static_cast<int>(value.size()), row, value, state_colours);
    // The bar is drawn from drawn_values while the number beside it comes from values, so the two
    // can differ.
    const std::string bar = TextBar(person.drawn_values[rhythm]);
    for (std::size_t i = 0; i < bar.size(); ++i) {
      const bool track = bar[i] == kLightShade;
      // Cells of the right half move one column on, which leaves the column between the halves
      // free for the middle line.
      const int column = kBarColumn + static_cast<int>(i) + (i >= kTextBarCells ? 1 : 0);
      screen.Put(column, row,
                 {static_cast<std::uint8_t>(bar[i]),
                  track ? Colours(kDarkGrey, kPageBackground) : state_colours});
    }
    screen.Put(kBarColumn + kTextBarCells, row,
               {static_cast<std::uint8_t>(kVerticalLine), Colours(kLightGrey, kPageBackground)});
    Put(screen, kBarLabelColumn, row, state.label, state_colours);
  }
}

// Indexed by companion number without a check, so it needs an entry for each of the state's
// companions.
constexpr std::array<std::string_view, 3> kCompanionKeys = {"F1", "F2", "F3"};
constexpr std::array<std::string_view, kRhythmCount> kRhythmLetters = {"P", "E", "I"};

void DrawCompanions(TextScreen& screen, const ChartState& state, int blink_colour) {
  for (std::size_t n = 0; n < state.companions.size(); ++n) {
    const CompanionRecord& record = state.companions[n];
    const int row = kFirstCompanionRow + static_cast<int>(n);
    const bool used = !record.name.empty();
    Put(screen, 3, row, kCompanionKeys[n], Colours(used ? kLightGreen : kBrown, kBlack));
    Put(screen, 7, row, used ? std::string_view(record.name) : kNotUsedName,
        Colours(used ? blink_colour : kBrown, kPageBackground));
    // The rest of an unused row needs no clearing, as DrawTextChart has blanked the screen before.
    if (!used) continue;
    Put(screen, 34, row, record.birth_label, Colours(kGreen, kPageBackground));
    for (std::size_t r = 0; r < kRhythmCount; ++r) {
      // The rhythms start at columns 62, 68 and 74, each a letter followed by its marks.
      const int column = 62 + 6 * static_cast<int>(r);
      Put(screen, column, row, kRhythmLetters[r], Colours(kCyan, kPageBackground));
      Put(screen, column + 1, row, Padded(record.marks[r], 2),
          Colours(record.fill_colours[r], kPageBackground));
    }
  }
}

void DrawInterpretation(TextScreen& screen, const Interpretation& interpretation) {
  const Attribute panel = Colours(kBlack, kCyan);
  for (std::size_t n = 0; n < interpretation.lines.size(); ++n) {
    const int row = kFirstInterpretationRow + static_cast<int>(n);
    // The panel is filled to column 78 first, so it keeps its full width behind a short or empty
    // line. Text from column 6 stays inside it up to 73 characters.
    FillRow(screen, row, 3, TextScreen::kColumns - 2, ' ', panel);
    Put(screen, 6, row, interpretation.lines[n], panel);
  }
}

struct KeyHelp {
  std::string_view sign;
  std::string_view label;
  int column, row;
};
// The closing zero is needed because a string_view made from the array finds its length by looking
// for it.
constexpr char kUpSign[] = {kUpArrow, '\0'};
constexpr char kDownSign[] = {kDownArrow, '\0'};
constexpr std::array<KeyHelp, 6> kKeyHelp = {{
    {kUpSign, "Previous Day", 3, kFirstKeyRow},
    {kDownSign, "Following Day", 21, kFirstKeyRow},
    {"PU", "Previous Week", 40, kFirstKeyRow},
    {"PD", "Following Week", 60, kFirstKeyRow},
    {"Home", "Reset To Today", 3, kFirstKeyRow + 1},
    {"F1-F3", "Swap", 24, kFirstKeyRow + 1},
}};

void DrawKeyHelp(TextScreen& screen) {
  for (const KeyHelp& key : kKeyHelp) {
    Put(screen, key.column, key.row, key.sign, Colours(kLightGreen, kBlack));
    // One blank separates the sign from its label: "Home" at column 3 puts its label at column 8.
    Put(screen, key.column + static_cast<int>(key.sign.size()) + 1, key.row, key.label,
        Colours(kLightGrey, kPageBackground));
  }
  // The last cell stays unwritten: a terminal may scroll when its last cell is written.
  Put(screen, TextScreen::kColumns - static_cast<int>(kExitPrompt.size()) - 1, kFirstKeyRow + 1,
      kExitPrompt, Colours(kWhite, kPageBackground));
}

}  // namespace

// Looks an EGA colour value up in the default palette and gives the number of the first entry that
// holds it, so 20 gives 6, brown. A value not in the palette gives light cyan.
int PcColourOfEga(int ega_value) {
  for (int colour = 0; colour < graphics::kColourCount; ++colour) {
    if (graphics::kDefaultPalette[static_cast<std::size_t>(colour)] == ega_value) return colour;
  }
  return kLightCyan;
}

// Returns both halves of the bar as one text without the middle line, which DrawBars adds. Lengths
// are counted in half cells: with 10 cells a side, a value of 25 is 5 halves, drawn as two full
// cells and a half one.
std::string TextBar(int value) {
  // The clamp keeps the indexes below inside the text: at 100 all cells of one side are full and
  // no half is left over. lround rounds halves away from zero, so a value and its negative give
  // bars of equal length.
  const int halves =
      static_cast<int>(std::lround(std::clamp(value, -100, 100) * 2.0 * kTextBarCells / 100.0));
  std::string bar(2 * kTextBarCells, kLightShade);
  const int full = std::abs(halves) / 2;
  const bool half = std::abs(halves) % 2 != 0;
  if (halves > 0) {
    for (int i = 0; i < full; ++i) bar[static_cast<std::size_t>(kTextBarCells + i)] = kFullBlock;
    if (half) bar[static_cast<std::size_t>(kTextBarCells + full)] = kLeftHalf;
  } else if (halves < 0) {
    // Negative bars grow leftwards from the cell next to the middle. The tip uses the right half
    // block so that it joins the full cells on its right.
    for (int i = 0; i < full; ++i)
      bar[static_cast<std::size_t>(kTextBarCells - 1 - i)] = kFullBlock;
    if (half) bar[static_cast<std::size_t>(kTextBarCells - 1 - full)] = kRightHalf;
  }
  return bar;
}

void DrawTextChart(console::TextScreen& screen, const ChartState& state, int blink_colour) {
  const Attribute page = Colours(kLightGrey, kPageBackground);
  // Blanks the whole screen first, because the parts write only their own cells and a longer name
  // or label from an earlier chart would otherwise stay visible.
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    FillRow(screen, row, 1, TextScreen::kColumns, ' ', page);
  }
  DrawHeading(screen, state, blink_colour);
  DrawBars(screen, state.current);
  DrawCompanions(screen, state, blink_colour);
  DrawInterpretation(screen, state.current.interpretation);
  DrawKeyHelp(screen);
}

}  // namespace orvanta::chart
