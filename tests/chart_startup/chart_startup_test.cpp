// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/chart_program.h"
#include "chart/file_missing_window.h"
#include "common/person_file.h"
#include "platform/console/run_program.h"
#include "platform/testing/graphics_rig.h"
#include "platform/testing/memory_files.h"
#include "platform/testing/text_rig.h"

namespace orvanta::chart {
namespace {

using testing::MemoryFiles;
using testing::TextRig;

// Runs the chart's start-up on an in-memory disk with scripted keys, and checks the exit code, the
// screen and the person file. File turns record texts into the bytes of a person file, and
// RunChart runs the program under console::RunProgram and copies the top rows of its text screen.
// The window test calls CheckPersonFileInWindow directly instead and compares its pixels with what
// CheckPersonFile leaves on a terminal. Files and keys have to be set up before a run, since
// nothing feeds them in while it goes on.
std::vector<std::uint8_t> File(std::initializer_list<std::string_view> records) {
  std::vector<std::uint8_t> bytes;
  for (const std::string_view text : records) {
    const auto record = common::EncodePersonRecord(text);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  return bytes;
}

// Rows are counted from 1 as on the screen and are held as copies, padded with blanks to the full
// 80 columns.
struct ChartRun {
  int exit_code;
  std::string row1, row2, row3, row4;
};

// The caller keeps files and rig so that it can look at the bytes and the unread keys afterwards.
// No key is scripted for the graphics keyboard, yet the runs with good records are still expected
// to end with 0.
ChartRun RunChart(MemoryFiles& files, TextRig& rig) {
  testing::GraphicsRig graphics;
  ChartDevices devices{rig.console,      files, rig.clock, rig.speaker, graphics.graphics,
                       graphics.keyboard};
  const int exit_code = console::RunProgram(rig.console, [&] { RunChartProgram(devices); });
  const auto& screen = rig.console.screen();
  return {exit_code, screen.RowText(1), screen.RowText(2), screen.RowText(3), screen.RowText(4)};
}

TEST(ChartStartup, MissingPersonFileShowsTheScreenAndEndsAsAFailure) {
  MemoryFiles files;
  TextRig rig;
  // The file-missing screen waits for a key; the check below that no key is left shows that it
  // took this one.
  rig.keys.Type(" ");
  const ChartRun run = RunChart(files, rig);
  EXPECT_EQ(run.exit_code, 1) << "no chart was shown";
  EXPECT_EQ(run.row2, std::string(80, static_cast<char>(219)));
  EXPECT_EQ(run.row4.substr(0, 22), "    CFG File not found");
  EXPECT_EQ(rig.keys.keys_left(), 0u);
  EXPECT_FALSE(files.HasFile("25ORVAN.CFG")) << "the chart program never writes the file";
}

// Where no terminal shows text, the window shows the file-missing screen cell by cell as the
// terminal has it (each cell's colour, ink where it has a character), the hint under it;
// a key, an extended key whole, or the window closed ends it with exit code 1.
TEST(ChartStartup, MissingPersonFileInTheWindowShowsTheTerminalsScreenAndTheHint) {
  MemoryFiles files;
  TextRig terminal;
  terminal.keys.Type(" ");
  // The terminal's version runs first because its final screen is the expected picture for each
  // case below. An assertion is used since without that screen there is nothing to compare with.
  ASSERT_EQ(console::RunProgram(terminal.console,
                                [&] { common::CheckPersonFile(files, terminal.console); }),
            1);
  const console::TextScreen& expected = terminal.console.screen();
  struct Case {
    const char* what;
    std::vector<console::Key> keys;
  };
  const Case cases[] = {
      {"a key", {console::Key::Char(' ')}},
      {"an extended key", {console::Key::Extended(console::keys::kF1)}},
      {"the window closed (no key)", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextRig rig;
    testing::GraphicsRig window;
    for (const console::Key key : c.keys) window.keys.Press(key);
    // The console rig only serves RunProgram, which turns the ending into an exit code; the
    // drawing and the key reading go through the window.
    const int exit_code = console::RunProgram(
        rig.console, [&] { CheckPersonFileInWindow(files, window.graphics, window.keyboard); });
    EXPECT_EQ(exit_code, 1);
    EXPECT_EQ(window.keys.keys_left(), 0u) << "the key read whole";
    EXPECT_FALSE(window.device.open()) << "the window closed at the end";
    EXPECT_EQ(window.device.presents_while_closed(), 0);
    for (int row = 1; row <= console::TextScreen::kRows; ++row) {
      // Row kEnterPersonsRow gives 0, the first hint line. Rows above it give negative numbers and
      // rows past the hint give its size or more, and both are compared with the terminal.
      const int hint_line = row - kEnterPersonsRow;
      const bool hint = hint_line >= 0 && hint_line < static_cast<int>(kEnterPersonsHint.size());
      for (int column = 1; column <= console::TextScreen::kColumns; ++column) {
        // Cells count from 1 and pixels from 0, so column 3 starts at 2 * kCellWidthPx.
        const int x = (column - 1) * kCellWidthPx, y = (row - 1) * kCellHeightPx;
        std::uint8_t ch = expected.At(column, row).ch;
        // A cell with the terminal's default background has no colour of its own to compare, so
        // the window must show it as colour 0.
        int background = expected.At(column, row).attr.default_background
                             ? 0
                             : expected.At(column, row).attr.background();
        // On a hint row the terminal's cell no longer counts: the text comes from the hint, and
        // the columns behind its end must be blank on colour 0.
        if (hint) {
          const std::string_view line = kEnterPersonsHint[static_cast<std::size_t>(hint_line)];
          const auto at = static_cast<std::size_t>(column - 1);
          ch = static_cast<std::uint8_t>(at < line.size() ? line[at] : ' ');
          background = 0;
        }
        // Character 219 fills its whole cell with the foreground colour, so that colour is taken
        // as the background and no ink is expected on it.
        if (ch == 219) background = expected.At(column, row).attr.foreground();
        // Ink is the number of pixels that differ from the background. Only zero or more than zero
        // matters, so the shape of a character is not compared.
        int ink = 0;
        for (int dy = 0; dy < kCellHeightPx; ++dy) {
          for (int dx = 0; dx < kCellWidthPx; ++dx) {
            ink += window.device.ShownPixel(x + dx, y + dy) != background;
          }
        }
        ASSERT_EQ(window.device.ShownPixel(x, y), background) << column << "," << row;
        ASSERT_EQ(ink > 0, ch != ' ' && ch != 0 && ch != 219)
            << column << "," << row << " '" << static_cast<char>(ch) << "'";
      }
    }
  }
  files.SetFile("25ORVAN.CFG", File({"11071951xUnicorns R. Fictional"}));
  testing::GraphicsRig window;
  // No RunProgram is needed around this call, because with the file present it returns instead of
  // ending the program.
  CheckPersonFileInWindow(files, window.graphics, window.keyboard);
  EXPECT_EQ(window.device.opens(), 0) << "with the file there, nothing shows";
}

TEST(ChartStartup, EndsByRecordsThatConvertOrNot) {
  const std::string good(common::kDefaultPersonRecord);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
    int exit_code;
  };
  // Slot 1 has to convert, while slots 2 to 4 may be empty, as the case with one good record
  // shows. A slot that holds text must convert too: "0303199yxC" has the year "199y", which ends
  // the run with 1.
  const Case cases[] = {
      {"one good record", File({good}), 0},
      {"four good records", File({good, "02021990xB", "12312000xC", "01010001xD"}), 0},
      {"records 5 and 6 are never parsed",
       File({good, "02021990xB", "03031993xC", "04041994xD", "garbage", ""}), 0},
      {"an empty file: slot 1 is empty", {}, 1},
      {"an empty primary record", File({""}), 1},
      {"a bad year in slot 3", File({good, "02021990xB", "0303199yxC"}), 1},
      {"a bad month in slot 4", File({good, "02021990xB", "03031993xC", "x4041994xD"}), 1},
      {"a bad day in slot 2", File({good, "02x21990xB"}), 1},
      {"a short second record",
       [&] {
         auto bytes = File({good});
         // One record is 36 bytes, so 40 leaves 4 bytes of a second one, and the read ends with
         // error 100.
         bytes.resize(40, 0);
         return bytes;
       }(),
       100},
  };
  for (const Case& c : cases) {
    MemoryFiles files;
    files.SetFile("25ORVAN.CFG", c.file);
    TextRig rig;
    const ChartRun run = RunChart(files, rig);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.what;
    // The failure text begins with an empty line, so row 1 stays blank. The blank at the end of
    // each compared text is the first cell behind the message.
    if (c.exit_code == 1) {
      EXPECT_EQ(run.row1, std::string(80, ' ')) << c.what;
      EXPECT_EQ(run.row2.substr(0, 9), "Error... ") << c.what;
      EXPECT_EQ(run.row3.substr(0, 38), "Unable to convert String to Number... ") << c.what;
    } else if (c.exit_code == 100) {
      EXPECT_EQ(run.row1.substr(0, 18), "Runtime error 100:") << c.what;
    } else {
      EXPECT_EQ(run.row1, std::string(80, ' ')) << c.what << ": nothing is written";
    }
    // These two checks hold for the failing runs as well: the bytes stay as they were, and no file
    // is left open when the program ends early.
    EXPECT_EQ(files.FileBytes("25ORVAN.CFG"), c.file) << c.what;
    EXPECT_EQ(files.open_now(), 0) << c.what;
  }
}

}  // namespace
}  // namespace orvanta::chart
