// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/chart_program.h"
#include "common/person_file.h"
#include "platform/console/run_program.h"
#include "platform/testing/graphics_rig.h"
#include "platform/testing/memory_files.h"
#include "platform/testing/text_rig.h"

namespace orvanta::chart {
namespace {

using testing::MemoryFiles;
using testing::TextRig;

std::vector<std::uint8_t> File(std::initializer_list<std::string_view> records) {
  std::vector<std::uint8_t> bytes;
  for (const std::string_view text : records) {
    const auto record = common::EncodePersonRecord(text);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  return bytes;
}

struct ChartRun {
  int exit_code;
  std::string row1, row2, row3, row4;
};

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
  rig.keys.Type(" ");
  const ChartRun run = RunChart(files, rig);
  EXPECT_EQ(run.exit_code, 1) << "no chart was shown";
  EXPECT_EQ(run.row2, std::string(80, static_cast<char>(219)));
  EXPECT_EQ(run.row4.substr(0, 22), "    CFG File not found");
  EXPECT_EQ(rig.keys.keys_left(), 0u);
  EXPECT_FALSE(files.HasFile("25ORVAN.CFG")) << "the chart program never writes the file";
}

TEST(ChartStartup, EndsByRecordsThatConvertOrNot) {
  const std::string good(common::kDefaultPersonRecord);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
    int exit_code;
  };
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
    if (c.exit_code == 1) {
      EXPECT_EQ(run.row1, std::string(80, ' ')) << c.what;
      EXPECT_EQ(run.row2.substr(0, 9), "Error... ") << c.what;
      EXPECT_EQ(run.row3.substr(0, 38), "Unable to convert String to Number... ") << c.what;
    } else if (c.exit_code == 100) {
      EXPECT_EQ(run.row1.substr(0, 18), "Runtime error 100:") << c.what;
    } else {
      EXPECT_EQ(run.row1, std::string(80, ' ')) << c.what << ": nothing is written";
    }
    EXPECT_EQ(files.FileBytes("25ORVAN.CFG"), c.file) << c.what;
    EXPECT_EQ(files.open_now(), 0) << c.what;
  }
}

}  // namespace
}  // namespace orvanta::chart
