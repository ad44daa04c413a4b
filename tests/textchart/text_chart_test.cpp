// SPDX-License-Identifier: GPL-2.0-or-later
// The chart as text: the bars, the screen of a chart day against its pass, the program's
// keys, sounds and ending on the testing backend, and the characters it draws against the
// Linux console's default font.
#include "textchart/text_chart.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <set>
#include <string>
#include <vector>

#include "chart/chart_screen.h"
#include "common/person_file.h"
#include "platform/console/cp437.h"
#include "platform/console/run_program.h"
#include "platform/testing/memory_files.h"
#include "platform/testing/text_rig.h"
#include "platform/testing/virtual_clock.h"
#include "tests/chart_program/chart_rig.h"
#include "textchart/text_chart_program.h"

namespace orvanta::chart {
namespace {

namespace keys = console::keys;

// Tests the text chart at three levels: a single bar, a screen drawn from a computed pass, and the
// whole program run on scripted keys. PassOf computes a chart state for a fixed day, and the
// drawing tests look for that state's own texts on the screen. TextChartRig puts person records in
// an in-memory file and runs the program, after which the screen, the keys left and the sounds can
// be read. The last test gathers the characters drawn and looks each up in a console font's
// Unicode table.
constexpr std::string_view kAda = "12101815xAda Lovelace";
// A record opens with the birth date as month, day and year, so 06231912 is June 23, 1912; the
// name follows the x.
constexpr std::string_view kAlan = "06231912xAlan Turing";

std::string Utf8Row(const console::TextScreen& screen, int row) {
  return console::Cp437AsUtf8(screen.RowText(row));
}

// Missing slots are filled with empty strings up to four, the number the loop copies. Slot 0
// becomes the current person and slot 1 the companion shown at F1. The last field of the day is
// its weekday: 1 for Monday, 5 for Friday, 6 for Saturday.
ChartState PassOf(std::vector<std::string> slots, clock::DateOfDay day) {
  testing::VirtualClock clock(day);
  ChartState state;
  slots.resize(4);
  for (std::size_t i = 0; i < 4; ++i) state.slots[i] = slots[i];
  ComputeChartPass(state, clock);
  return state;
}

// Each side has 20 cells, or 40 half cells, so a half cell stands for 2.5 and the value is rounded
// to the nearest one. 3 gives 1.2, hence one half cell; -4 gives 1.6, hence two, a full cell; -38
// gives 15.2, hence seven full cells and a half. The half block is the one that touches the middle
// side, which is why the two directions use different characters.
TEST(TextBar, HalfCellsFromTheMiddleOutward) {
  const struct {
    int value;
    std::string left, right;  // the cells left and right of the middle, in UTF-8
  } cases[] = {
      {0, "░░░░░░░░░░░░░░░░░░░░", "░░░░░░░░░░░░░░░░░░░░"},
      {100, "░░░░░░░░░░░░░░░░░░░░", "████████████████████"},
      {-100, "████████████████████", "░░░░░░░░░░░░░░░░░░░░"},
      {5, "░░░░░░░░░░░░░░░░░░░░", "█░░░░░░░░░░░░░░░░░░░"},
      {3, "░░░░░░░░░░░░░░░░░░░░", "▌░░░░░░░░░░░░░░░░░░░"},
      {1, "░░░░░░░░░░░░░░░░░░░░", "░░░░░░░░░░░░░░░░░░░░"},  // under half a half cell
      {-3, "░░░░░░░░░░░░░░░░░░░▐", "░░░░░░░░░░░░░░░░░░░░"},
      {-4, "░░░░░░░░░░░░░░░░░░░█", "░░░░░░░░░░░░░░░░░░░░"},
      {-38, "░░░░░░░░░░░░▐███████", "░░░░░░░░░░░░░░░░░░░░"},
      {97, "░░░░░░░░░░░░░░░░░░░░", "███████████████████▌"},
      {250, "░░░░░░░░░░░░░░░░░░░░", "████████████████████"},  // out of range: clamped
  };
  for (const auto& c : cases) {
    const std::string bar = console::Cp437AsUtf8(TextBar(c.value));
    EXPECT_EQ(bar, c.left + c.right) << c.value;
  }
}

TEST(TextChart, ShowsThePassesDayPersonsAndReading) {
  const ChartState state = PassOf({std::string(kAda), std::string(kAlan)}, {2027, 3, 1, 1});
  console::TextScreen screen;
  // 14 is the colour of the title and the names, the part that blinks; it does not affect the text
  // checked here.
  DrawTextChart(screen, state, 14);
  const CurrentPerson& p = state.current;
  EXPECT_NE(Utf8Row(screen, 2).find("Monday, March 1, 2027"), std::string::npos)
      << Utf8Row(screen, 2);
  EXPECT_NE(Utf8Row(screen, 4).find("Orvanta chart for Ada Lovelace"), std::string::npos);
  EXPECT_NE(Utf8Row(screen, 5).find("Born " + p.texts.birth_weekday_text), std::string::npos);
  EXPECT_NE(Utf8Row(screen, 6).find(p.texts.age_years_line), std::string::npos);
  EXPECT_NE(Utf8Row(screen, 6).find(p.texts.age_days_line), std::string::npos);
  EXPECT_NE(Utf8Row(screen, 7).find(p.texts.sign_line), std::string::npos);
  // 2027-03-01 for Ada: +100, +86, -75 (the report's table).
  const struct {
    // The name and the signed value together fill 17 characters, so the spaces between them shrink
    // as either grows: five before +100, two before -75.
    int row;
    std::string text;
  } bars[] = {{9, "Physical     +100"}, {10, "Emotional     +86"}, {11, "Intellectual  -75"}};
  for (int r = 0; r < kRhythmCount; ++r) {
    const std::string row = Utf8Row(screen, bars[r].row);
    EXPECT_NE(row.find(bars[r].text), std::string::npos) << row;
    EXPECT_NE(row.find(p.day_states[static_cast<std::size_t>(r)].label), std::string::npos) << row;
  }
  EXPECT_NE(Utf8Row(screen, 13).find("F1  Alan Turing"), std::string::npos);
  EXPECT_NE(Utf8Row(screen, 13).find(state.companions[0].birth_label), std::string::npos);
  // Slot 2 was left empty by PassOf, and an empty slot still gets its row.
  EXPECT_NE(Utf8Row(screen, 14).find("F2  - NOT USED -"), std::string::npos);
  for (std::size_t n = 0; n < p.interpretation.lines.size(); ++n) {
    EXPECT_NE(Utf8Row(screen, 17 + static_cast<int>(n)).find(p.interpretation.lines[n]),
              std::string::npos);
  }
  EXPECT_NE(Utf8Row(screen, 24).find("Previous Day"), std::string::npos);
  EXPECT_NE(Utf8Row(screen, 25).find("Reset To Today"), std::string::npos);
}

TEST(TextChart, TheBlinkRecoloursTheTitleAndTheNamesOnly) {
  const ChartState state = PassOf({std::string(kAda), std::string(kAlan)}, {2027, 3, 1, 1});
  console::TextScreen yellow, cyan;
  DrawTextChart(yellow, state, PcColourOfEga(62));
  DrawTextChart(cyan, state, PcColourOfEga(59));
  // For these three the PC colour is the EGA number less 48, as in 62 - 48 = 14.
  EXPECT_EQ(PcColourOfEga(62), 14);
  EXPECT_EQ(PcColourOfEga(59), 11);
  EXPECT_EQ(PcColourOfEga(58), 10);
  std::set<int> rows_changed;
  int cells_changed = 0;
  for (int row = 1; row <= console::TextScreen::kRows; ++row) {
    for (int column = 1; column <= console::TextScreen::kColumns; ++column) {
      const console::Cell& a = yellow.At(column, row);
      const console::Cell& b = cyan.At(column, row);
      EXPECT_EQ(a.ch, b.ch);
      if (a.attr == b.attr) continue;
      EXPECT_EQ(a.attr.foreground(), 14);
      EXPECT_EQ(b.attr.foreground(), 11);
      rows_changed.insert(row);
      ++cells_changed;
    }
  }
  // Row 1 holds the title, row 4 the current person's name and row 13 the first companion's.
  EXPECT_EQ(rows_changed, (std::set<int>{1, 4, 13}));
  // The rows alone would not show that the words around a name keep their colour. The count does:
  // the title's length plus 12 and 11 cells for the names, their spaces included.
  const int expected = static_cast<int>(kChartTitle.size() + std::string("Ada Lovelace").size() +
                                        std::string("Alan Turing").size());
  EXPECT_EQ(cells_changed, expected);
}

// The devices are built from the console, files, clock and speaker, so they must stay declared
// after text and files: members are initialised in declaration order. The records are joined
// without a separator, and their order decides the slots.
struct TextChartRig {
  testing::TextRig text;
  testing::MemoryFiles files;
  TextChartDevices devices{text.console, files, text.clock, text.speaker};
  explicit TextChartRig(std::initializer_list<std::string_view> records) {
    std::vector<std::uint8_t> bytes;
    for (const std::string_view record : records) {
      const auto encoded = common::EncodePersonRecord(record);
      bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    }
    files.SetFile("25ORVAN.CFG", bytes);
  }
  // Returns the program's exit code: 0 once a chart was shown and ended, 1 when there was none to
  // show.
  int Run() {
    return console::RunProgram(text.console, [&] { RunTextChart(devices); });
  }
  std::string Row(int row) { return Utf8Row(text.console.screen(), row); }
};

// All keys are queued before the run, so the program never waits for one. Down moves one day
// forward, and the result is January 1, 2027, so the rig's clock starts on December 31, 2026. The
// swaps leave the date alone.
TEST(TextChartProgram, StepsSwapsAndEndsWithTheChartLeftOnTheScreen) {
  TextChartRig rig({kAda, kAlan});
  // Down, an empty slot's swap (nothing), the swap with Alan, then any other key.
  rig.text.keys.PressExtended(keys::kDown)
      .PressExtended(keys::kF2)
      .PressExtended(keys::kF1)
      .Type("x");
  EXPECT_EQ(rig.Run(), 0);
  EXPECT_EQ(rig.text.keys.keys_left(), 0u);
  EXPECT_NE(rig.Row(2).find("Friday, January 1, 2027"), std::string::npos) << rig.Row(2);
  EXPECT_NE(rig.Row(4).find("Orvanta chart for Alan Turing"), std::string::npos) << rig.Row(4);
  EXPECT_NE(rig.Row(13).find("F1  Ada Lovelace"), std::string::npos) << rig.Row(13);
  // The swap exchanges the two slots, so the expected pass is computed afresh with Alan first.
  const ChartState expected = PassOf({std::string(kAlan), std::string(kAda)}, {2027, 1, 1, 5});
  for (int r = 0; r < kRhythmCount; ++r) {
    const int value = expected.current.values[r];
    std::string text(value > 0 ? "+" : "");
    text += std::to_string(value);
    // The trailing spaces stop a short value from matching the start of a longer one, as +8 would
    // in +86.
    text += "  ";
    EXPECT_NE(rig.Row(9 + r).find(text), std::string::npos) << rig.Row(9 + r);
  }
  EXPECT_EQ(rig.text.console.WhereY(), console::TextScreen::kRows);
  // The graphics chart's cues: the fanfare, two clicks and the sweep of the new day, the
  // swap's sweep and the new chart's, the closing sound.
  EXPECT_EQ(test::Runs(rig.text.speaker.events()),
            test::Concat({test::kFanfareRuns, test::kClickRuns, test::kClickRuns, test::kRisingRuns,
                          test::kRisingRuns, test::kRisingRuns, test::kClosingRuns}));
}

// The text chart's keys stop at the first and the last date as the window's do: a step
// that cannot act plays nothing and waits on.
TEST(TextChartProgram, TheStepsStayWithinTheCalendarsYears) {
  const struct {
    clock::DateOfDay today;
    std::uint8_t step, back;  // the step that cannot act, the one that can
    const char* shown;        // after the step that cannot act, then the other
    const char* stepped;
  } cases[] = {
      {{9999, 12, 31, 5},
       keys::kDown,
       keys::kUp,
       "Friday, December 31, 9999",
       "Thursday, December 30, 9999"},
      {{9999, 12, 31, 5},
       keys::kPgDn,
       keys::kPgUp,
       "Friday, December 31, 9999",
       "Friday, December 24, 9999"},
      {{0, 1, 1, 6}, keys::kUp, keys::kDown, "Saturday, January 1, 0", "Sunday, January 2, 0"},
      {{0, 1, 1, 6}, keys::kPgUp, keys::kPgDn, "Saturday, January 1, 0", "Saturday, January 8, 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    TextChartRig rig({kAda});
    rig.text.clock.SetToday(c.today);
    // The blocked step is pressed twice to show that the first one neither ends the program nor
    // uses up the key after it.
    rig.text.keys.PressExtended(c.step).PressExtended(c.step).Type("x");
    EXPECT_EQ(rig.Run(), 0);
    EXPECT_EQ(rig.text.keys.keys_left(), 0u);
    EXPECT_NE(rig.Row(2).find(c.shown), std::string::npos) << rig.Row(2);
    EXPECT_EQ(test::Runs(rig.text.speaker.events()),
              test::Concat({test::kFanfareRuns, test::kClosingRuns}))
        << "no click, no new chart";

    // A fresh run shows that the blocked step left the date untouched. After Down on December 31,
    // 9999, Up must give December 30; had Down been counted, Up would only lead back to the 31st.
    TextChartRig back({kAda});
    back.text.clock.SetToday(c.today);
    back.text.keys.PressExtended(c.step).PressExtended(c.back).Type("x");
    EXPECT_EQ(back.Run(), 0);
    EXPECT_NE(back.Row(2).find(c.stepped), std::string::npos) << back.Row(2);
  }
}

// The devices are put together by hand because TextChartRig always creates the person file. The
// single space is the key that dismisses the message.
TEST(TextChartProgram, AMissingPersonFileShowsItsScreenAsTheChartDoes) {
  testing::TextRig text;
  testing::MemoryFiles files;
  text.keys.Type(" ");
  TextChartDevices devices{text.console, files, text.clock, text.speaker};
  EXPECT_EQ(console::RunProgram(text.console, [&] { RunTextChart(devices); }), 1)
      << "no chart was shown";
  EXPECT_EQ(text.console.screen().RowText(4).substr(0, 22), "    CFG File not found");
  EXPECT_EQ(text.keys.keys_left(), 0u);
  EXPECT_TRUE(text.speaker.events().empty()) << "no chart, no fanfare";
}

// The code points of the Unicode table of a PSF 1 console font (gzip-compressed).
std::set<char32_t> ConsoleFontCodePoints(const char* path) {
  std::set<char32_t> points;
  gzFile file = gzopen(path, "rb");
  // An empty set stands for any font that cannot be used, and the caller skips its test on it.
  if (file == nullptr) return points;
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[4096];
  for (int n; (n = gzread(file, buffer, sizeof buffer)) > 0;)
    bytes.insert(bytes.end(), buffer, buffer + n);
  gzclose(file);
  // The header is four bytes: two magic bytes, the mode and the bytes per glyph. Mode bit 0x02
  // says that a Unicode table is present, and 0x01 that there are 512 glyphs instead of 256.
  if (bytes.size() < 4 || bytes[0] != 0x36 || bytes[1] != 0x04 || (bytes[2] & 0x02) == 0)
    return points;
  const std::size_t glyphs = (bytes[2] & 0x01) != 0 ? 512 : 256;
  bool in_sequence = false;
  // The table starts after the header and the bitmaps: with 256 glyphs of 16 bytes that is 4 +
  // 4096 = 4100. Testing at + 1 keeps the two-byte read inside the buffer.
  for (std::size_t at = 4 + glyphs * bytes[3]; at + 1 < bytes.size(); at += 2) {
    // Values are stored low byte first, so 0x88 0x25 is U+2588, the full block.
    const char32_t value = static_cast<char32_t>(bytes[at] | bytes[at + 1] << 8);
    if (value == 0xFFFF) {
      // 0xFFFF closes a glyph's entry, so the next value is a single character again.
      in_sequence = false;
    } else if (value == 0xFFFE) {
      in_sequence = true;  // combining sequences follow: not single characters
    } else if (!in_sequence) {
      points.insert(value);
    }
  }
  return points;
}

TEST(TextChart, UsesOnlyCharactersOfTheLinuxConsolesDefaultFont) {
  const std::set<char32_t> font =
      ConsoleFontCodePoints("/usr/share/consolefonts/default8x16.psf.gz");
  // The font belongs to the system, so its absence skips the test and does not fail it.
  if (font.empty()) GTEST_SKIP() << "console-data's default8x16 font is not installed";
  std::set<std::uint8_t> used;
  // Every state and value on the way: two persons over sixty-six days.
  for (int day = 1; day <= 66; ++day) {
    const ChartState state = PassOf({std::string(kAda), std::string(kAlan)},
                                    {2027, static_cast<std::int16_t>(1 + (day - 1) / 31),
                                     static_cast<std::int16_t>(1 + (day - 1) % 31), 0});
    console::TextScreen screen;
    DrawTextChart(screen, state, 14);
    for (int row = 1; row <= console::TextScreen::kRows; ++row) {
      for (int column = 1; column <= console::TextScreen::kColumns; ++column) {
        used.insert(screen.At(column, row).ch);
      }
    }
  }
  for (const std::uint8_t ch : used) {
    // The screen holds PC character codes while the font lists Unicode, so each code is converted
    // before the lookup.
    const char32_t point = console::Cp437ToCodePoint(ch);
    EXPECT_TRUE(font.count(point) != 0)
        << "PC character " << int{ch} << " (U+" << std::hex << static_cast<std::uint32_t>(point)
        << ") is not in the console font";
  }
  // The blocks, shade, line and arrows are among them.
  for (const int ch : {0xDB, 0xDD, 0xDE, 0xB0, 0xB3, 0xC4, 0x18, 0x19}) {
    // Without this check, a chart that drew no bars or lines would pass the loop above.
    EXPECT_TRUE(used.count(static_cast<std::uint8_t>(ch)) != 0) << ch;
  }
}

}  // namespace
}  // namespace orvanta::chart
