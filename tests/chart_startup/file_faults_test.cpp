// SPDX-License-Identifier: GPL-2.0-or-later
// Every file operation of the chart's runs fails in turn, and in turn finds the file
// removed: the chart screen's run and the --report and --json runs.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "biorhythm/chart_days.h"
#include "chart/chart_program.h"
#include "common/person_file.h"
#include "outputs/command_line.h"
#include "outputs/report.h"
#include "platform/console/run_program.h"
#include "platform/testing/graphics_rig.h"
#include "platform/testing/text_rig.h"
#include "tests/fault_lib/file_fault_table.h"

namespace orvanta::chart {
namespace {

using testing::FaultRunResult;
using testing::MemoryFiles;

// Supplies whole program runs to RunFileFaultTable, which repeats them while file operations go
// wrong. FourPersons puts a person file with all four slots filled in place, and each run lambda
// takes the files it is given, builds fresh rigs and returns an exit code with the text shown.
// Nothing but the files carries over between runs, so a different result comes from the files.
void FourPersons(MemoryFiles& files) {
  std::vector<std::uint8_t> bytes;
  for (const std::string_view text :
       {std::string_view(common::kDefaultPersonRecord), std::string_view("02021990xBo"),
        std::string_view("12312000xCy"), std::string_view("01010001xDee")}) {
    const auto record = common::EncodePersonRecord(text);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  files.SetFile(common::kPersonFileName, bytes);
}

// Blank rows are kept, so a character that changes anywhere on the screen changes the text.
// Colours are not part of it.
std::string ScreenText(const console::TextScreen& screen) {
  std::string text;
  for (int row = 1; row <= console::TextScreen::kRows; ++row) text += screen.RowText(row) + "\n";
  return text;
}

TEST(FileFaults, EveryOperationOfTheChartScreensRun) {
  const auto run = [](MemoryFiles& files) {
    testing::TextRig rig;
    testing::GraphicsRig graphics;
    graphics.keys.Type("q");  // any key that is no command ends the program
    ChartDevices devices{rig.console,      files, rig.clock, rig.speaker, graphics.graphics,
                         graphics.keyboard};
    // The code is stored before the screen is read, since the screen has its final text only once
    // the program has ended.
    const int code = console::RunProgram(rig.console, [&] { RunChartProgram(devices); });
    return FaultRunResult{code, ScreenText(rig.console.screen())};
  };
  // The chart never writes the person file.
  const testing::FaultTableFiles files{
      "", {std::string(common::kPersonFileName)}, common::kFileMissingExitCode};
  EXPECT_GT(testing::RunFileFaultTable(FourPersons, run, files), 5);
}

TEST(FileFaults, EveryOperationOfTheReportAndJsonRuns) {
  for (const char* format : {"--report", "--json"}) {
    SCOPED_TRACE(format);
    const auto run = [&](MemoryFiles& files) {
      testing::TextRig rig;
      std::ostringstream out, err;
      // The day is given on the command line, so each run asks for the same one.
      const ParsedCommandLine parsed =
          ParseChartCommandLine({format, "--date", "2026-12-31"}, out, err);
      // A command line that does not parse gives -1 together with its message, so the cause shows
      // up in the result.
      if (!parsed.command) return FaultRunResult{-1, err.str()};
      // Braces evaluate their items from left to right, so err.str() is read after RunReport has
      // written its messages. As arguments in parentheses the two would have no fixed order.
      return FaultRunResult{RunReport(*parsed.command, files, rig.clock, out, err), err.str()};
    };
    // These runs report a missing person file with an exit code constant of their own, not with
    // the kFileMissingExitCode of the chart screen.
    const testing::FaultTableFiles files{
        "", {std::string(common::kPersonFileName)}, kNoPersonFileExitCode};
    EXPECT_GT(testing::RunFileFaultTable(FourPersons, run, files), 5);
  }
}

}  // namespace
}  // namespace orvanta::chart
