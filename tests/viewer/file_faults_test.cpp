// SPDX-License-Identifier: GPL-2.0-or-later
// Every file operation of a viewer run fails in turn, and in turn finds the file removed:
// the three documents, each paged through, then the menu's Esc.
#include <gtest/gtest.h>

#include <string>

#include "platform/console/run_program.h"
#include "tests/fault_lib/file_fault_table.h"
#include "tests/viewer/viewer_rig.h"

namespace orvanta::viewer::test {
namespace {

namespace keys = console::keys;
using console::Key;

TEST(FileFaults, EveryOperationOfAViewerRun) {
  const auto prepare = [](testing::MemoryFiles& files) {
    std::string long_text;
    for (int i = 1; i <= 60; ++i) long_text += "Line " + std::to_string(i) + "\r\n";
    files.SetFile("README.TXT", long_text);
    files.SetFile("HISTORY.DOC", "One line\r\nand another\n");
    files.SetFile("VENDOR.DOC", "A\rB\rC\x1a after the end");
  };
  const auto run = [](testing::MemoryFiles& files) {
    ViewerRig rig;
    rig.memory_files = std::move(files);
    for (const char document : {'1', '2', '3'}) {
      rig.keys.Type(std::string(1, document));
      rig.keys.Press(Key::Extended(keys::kPgDn)).Press(Key::Extended(keys::kEnd));
      rig.keys.Press(Key::Char(keys::kEsc));
    }
    rig.keys.Press(Key::Char(keys::kEsc));
    testing::FaultRunResult result{rig.Run(), rig.display.stream()};
    files = std::move(rig.memory_files);
    return result;
  };
  const testing::FaultTableFiles files{"", {"README.TXT", "HISTORY.DOC", "VENDOR.DOC"}};
  EXPECT_GT(testing::RunFileFaultTable(prepare, run, files), 20);
}

}  // namespace
}  // namespace orvanta::viewer::test
