// SPDX-License-Identifier: GPL-2.0-or-later
// The launcher's screens row by row in their colours, the place of the installation
// directory, and the output continuing from the cursor and scrolling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/launcher/launcher_rig.h"

namespace orvanta::launcher::test {
namespace {

const std::string kBlankRow(80, ' ');
const std::string kTitle =
    "      - Orvastart - Utility for running Orvanta v2.5 from Autoexec.bat. -";
const std::string kNotice = "                    Copyright (c) 2026 Orvanta contributors";

std::vector<Row> Banner(int first_row) {
  return {{first_row, "", kWhiteOnBlue},
          {first_row + 1, kTitle, kWhiteOnBlue},
          {first_row + 2, kNotice, kWhiteOnBlue},
          {first_row + 3, "", kWhiteOnBlue}};
}

std::vector<Row> Join(std::vector<std::vector<Row>> parts) {
  std::vector<Row> all;
  for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The directory row: red blanks with the directory in yellow from column.
void ExpectDirectoryRow(const console::TextScreen& screen, int row, const std::string& directory,
                        int column, console::Attribute around) {
  SCOPED_TRACE("directory row " + std::to_string(row));
  std::string text(static_cast<std::size_t>(column - 1), ' ');
  text += directory;
  text.resize(80, ' ');
  EXPECT_EQ(screen.RowText(row), text);
  for (int c = 1; c <= 80; ++c) {
    const bool in_directory = c >= column && c < column + static_cast<int>(directory.size());
    ASSERT_EQ(screen.At(c, row).attr, in_directory ? kYellowOnRed : around) << "column " << c;
  }
}

TEST(LauncherScreens, SuccessFromTheCursorRow) {
  LauncherRig rig;
  rig.programs.AddProgram(kChart);
  EXPECT_EQ(rig.Run("C:\\ORVANT"), 0);
  const auto& s = rig.screen();
  ExpectRows(
      s, Join({{{1, "", kNormal}},
               Banner(2),
               {{6, "", kNormal},
                {7, "     Executing C:\\ORVANT\\ORVANT25.EXE.....", kNormal},
                {8, "", kNormal}},
               Banner(9),
               {{13, "", kNormal},
                {14, "", kWhiteOnCyan},
                {15, "    Orvanta has completed a successful run.", kWhiteOnCyan},
                {16, "    We now return you to your regularly scheduled program...", kWhiteOnCyan},
                {17, "", kWhiteOnCyan},
                {18, "", kNormal}}}));
  EXPECT_EQ(s.cursor_row(), 19);
  EXPECT_EQ(s.cursor_column(), 1);
  EXPECT_EQ(rig.console.colours(), kNormal);
}

TEST(LauncherScreens, DirectoryMissing) {
  LauncherRig rig;
  EXPECT_EQ(rig.Run("C:\\NOWHERE"), 0);
  const auto& s = rig.screen();
  ExpectRows(
      s, Join({{{1, "", kNormal}},
               Banner(2),
               {{6, "", kNormal},
                {7, "", kWhiteOnRed},
                {8, "                           Unable to find directory!", kYellowOnRed},
                {9, "", kWhiteOnRed},
                {10, "     Please check to see if the command line parameter entered is correct...",
                 kWhiteOnRed},
                {11, "", kWhiteOnRed},
                {12, "     The command line parameter you entered was:", kWhiteOnRed},
                {14, "", kYellowOnRed},
                {15, "", kNormal}}}));
  ExpectDirectoryRow(s, 13, "C:\\NOWHERE", 35, kWhiteOnRed);
  EXPECT_EQ(s.cursor_row(), 16);
  EXPECT_EQ(s.cursor_column(), 1);
}

TEST(LauncherScreens, StartFailedCoversTheExecutingRow) {
  LauncherRig rig;
  rig.directories.AddDirectory("C:\\ORVANT");
  EXPECT_EQ(rig.Run("C:\\ORVANT"), 0);
  const auto& s = rig.screen();
  ExpectRows(
      s,
      Join({{{1, "", kNormal}},
            Banner(2),
            {{6, "", kNormal},
             {7, "", kYellowOnRed},
             {8, "             An error has occured in the attempt to run ORVANT25...             ",
              kYellowOnRed},
             {9, "", kYellowOnRed},
             {10, "    Please check to see if the command line parameter entered is correct...",
              kWhiteOnRed},
             {11, "    The command line parameter you entered was:", kWhiteOnRed},
             {13, "", kYellowOnRed},
             {14, "", kNormal}}}));
  ExpectDirectoryRow(s, 12, "C:\\ORVANT", 35, kYellowOnRed);
  EXPECT_EQ(s.cursor_row(), 15);
}

// The directory's column by its length: centred (truncated), and column 1 from 79 on,
// where centring would leave the screen; a longer one is shown whole on the rows below.
TEST(LauncherScreens, DirectoryColumnByLength) {
  struct Case {
    std::size_t length;
    int column;
  };
  for (const Case c : {Case{3, 38}, Case{8, 36}, Case{9, 35}, Case{10, 35}, Case{76, 2},
                       Case{77, 1}, Case{78, 1}, Case{79, 1}, Case{80, 1}, Case{130, 1}}) {
    SCOPED_TRACE(c.length);
    std::string directory = "Q:\\";  // a drive that does not exist
    directory.resize(c.length, 'X');
    LauncherRig rig;
    rig.Run(directory);
    const auto& s = rig.screen();
    if (c.length < 80) {
      ExpectDirectoryRow(s, 13, directory, c.column, kWhiteOnRed);
      ExpectRows(s, {{14, "", kYellowOnRed}, {15, "", kNormal}});
      continue;
    }
    // Shown whole from column 1 of row 13 on, then the red blank row below its end.
    const int rows = static_cast<int>((c.length + 79) / 80);
    std::string shown;
    for (int r = 13; r < 13 + rows; ++r) shown += s.RowText(r);
    EXPECT_EQ(shown.substr(0, c.length), directory);
    EXPECT_EQ(shown.substr(c.length), std::string(shown.size() - c.length, ' '));
    EXPECT_EQ(s.At(1, 13).attr, kYellowOnRed);
    // The rows it wraps onto stay inside the red block to their ends.
    for (int r = 13; r < 13 + rows; ++r) {
      for (int column = 1; column <= 80; ++column) {
        ASSERT_EQ(s.At(column, r).attr.background(), 4) << "row " << r << ", column " << column;
      }
    }
    ExpectRows(s, {{13 + rows, "", kYellowOnRed}, {14 + rows, "", kNormal}});
  }
}

TEST(LauncherScreens, LongPathIsShownWholeAndCoveredWholeWhenTheStartFails) {
  std::string directory = "C:\\";
  directory.resize(100, 'D');
  LauncherRig rig;
  rig.directories.AddDirectory(directory);
  rig.Run(directory);
  ASSERT_EQ(rig.programs.starts().size(), 1u);
  EXPECT_EQ(rig.programs.starts()[0].dos_path, directory + "\\ORVANT25.EXE") << "not cut";
  for (int r = 1; r <= 25; ++r) {
    EXPECT_EQ(rig.screen().RowText(r).find("Executing"), std::string::npos) << "row " << r;
  }
  ExpectRows(rig.screen(), {{7, "", kYellowOnRed}});
}

// The same run started lower down gives the same rows, moved down and scrolled up at the
// bottom as the screen fills; what stood above stays until it scrolls away.
TEST(LauncherScreens, ContinuesFromTheCursorAndScrolls) {
  enum Setup { kSuccess, kMissing, kStartFailed };
  for (const Setup setup : {kSuccess, kMissing, kStartFailed}) {
    const auto run = [&](int start_row) {
      auto rig = std::make_unique<LauncherRig>(start_row);
      if (setup == kSuccess) rig->programs.AddProgram(kChart);
      if (setup == kStartFailed) rig->directories.AddDirectory("C:\\ORVANT");
      rig->Run("C:\\ORVANT");
      return rig;
    };
    const auto top = run(1);
    const int end_row = top->screen().cursor_row();
    for (const int start_row : {2, 12, 25}) {
      SCOPED_TRACE(::testing::Message() << "setup " << setup << ", start row " << start_row);
      const auto lower = run(start_row);
      const int moved = start_row - 1;
      const int scrolled = std::max(0, end_row + moved - 25);
      EXPECT_EQ(lower->screen().scroll_count(), scrolled);
      EXPECT_EQ(lower->screen().cursor_row(), end_row + moved - scrolled);
      for (int r = 1; r <= 25; ++r) {
        // The rows written; the one that the closing line end steps over takes, when it
        // scrolled in, the colours of that moment, as on the old screen.
        const int top_row = r - moved + scrolled;
        if (top_row < 1 || top_row >= end_row - 1) continue;
        ASSERT_EQ(lower->screen().RowText(r), top->screen().RowText(top_row)) << "row " << r;
        for (int c = 1; c <= 80; ++c) {
          ASSERT_EQ(lower->screen().At(c, r).attr, top->screen().At(c, top_row).attr)
              << "row " << r << " column " << c;
        }
      }
    }
  }
}

}  // namespace
}  // namespace orvanta::launcher::test
