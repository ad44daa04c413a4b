// SPDX-License-Identifier: GPL-2.0-or-later
// Every file operation of an editor run fails in turn, and in turn finds the file removed.
#include <gtest/gtest.h>

#include <string>

#include "tests/editor/editor_rig.h"
#include "tests/fault_lib/file_fault_table.h"

namespace orvanta::editor::test {
namespace {

namespace keys = console::keys;

// Replaces person 1 and adds person 3 to a two-person file; or creates the file and adds
// person 2. Entries are typed in full whether or not the run gets that far.
TEST(FileFaults, EveryOperationOfAnEditorRun) {
  struct Scenario {
    const char* what;
    bool existing;
    int first_key, second_key;
  };
  const Scenario scenarios[] = {
      {"a two-person file: F1 replaces, F3 adds", true, keys::kF1, keys::kF3},
      {"no file: created, then F2 adds, F1 replaces", false, keys::kF2, keys::kF1},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.what);
    const auto prepare = [&](testing::MemoryFiles& files) {
      if (s.existing) files.SetFile(kFile, PersonFile({"01011901xOne", "02021902xTwo"}, 0x44));
    };
    const auto run = [&](testing::MemoryFiles& files) {
      EditorRig rig;
      rig.files = std::move(files);
      rig.keys.Type("\r").PressExtended(static_cast<std::uint8_t>(s.first_key));
      rig.keys.Type("Bea\r02\r02\r2002\r").PressExtended(static_cast<std::uint8_t>(s.second_key));
      rig.keys.Type("Cy\r03\r03\r2003\r").Press(console::Key::Char(keys::kEsc));
      testing::FaultRunResult result{rig.Run(), rig.display.stream()};
      files = std::move(rig.files);
      return result;
    };
    const int runs = testing::RunFileFaultTable(prepare, run, {std::string(kFile), {}});
    EXPECT_GT(runs, 20);
  }
}

}  // namespace
}  // namespace orvanta::editor::test
