// SPDX-License-Identifier: GPL-2.0-or-later
// Failed file operations end the editor with the run-time error report and its number,
// and the file keeps every record written before.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/editor/editor_rig.h"

namespace orvanta::editor::test {
namespace {

namespace keys = console::keys;

// Joins the rows without separators, so the report is found on whichever row it stands.
std::string AllRows(const console::TextScreen& s) {
  std::string text;
  for (int row = 1; row <= 25; ++row) text += s.RowText(row);
  return text;
}

TEST(Failures, EndWithTheReportAndKeepEarlierRecords) {
  const auto one = PersonFile({"01011901xOne"}, 0x44);
  // Its filler is 0 where the original has 0x44, so the comparison also shows that the entry
  // rewrote all 36 bytes of the record.
  const auto one_replaced = Record("02022002xB");  // the first entry's write
  // Two keyed entries: F1 and then F2; waits are counted from 0 (the start prompt).
  const std::string first_entry = "B\r02\r02\r2002\r";
  const std::string second_entry = "C\r03\r03\r2003\r";
  // Wait 0 is the start prompt, 1 is F1, 2 to 14 are the 13 keys of the first entry and 15 is F2.
  // The second entry begins at 16, so wait 21 lies inside it: the first record is already written
  // and the second is not.
  constexpr int kDuringSecondEntry = 1 + 1 + 13 + 1 + 5;  // a key of the second name

  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;  // empty with no_file: no person file
    bool no_file;
    // Runs after the file is put in place and before the keys, so it can alter the file, limit the
    // space or hook an action on to a later key.
    std::function<void(EditorRig&)> arrange;
    int exit_code;
    std::vector<std::uint8_t> kept;  // the file's bytes afterwards
    bool file_gone;
  };
  // A capacity of 36 bytes lets record 1 be replaced in place, but adding record 2 would need 72.
  const Case cases[] = {
      {"read-only file: the table cannot open it", one, false,
       [](EditorRig& r) { r.files.SetReadOnly(kFile); }, 5, one, false},
      {"made read-only during the second entry: its write fails", one, false,
       [](EditorRig& r) { r.snap.At(kDuringSecondEntry, [&r] { r.files.SetReadOnly(kFile); }); }, 5,
       one_replaced, false},
      {"removed during the second entry",
       one,
       false,
       [](EditorRig& r) { r.snap.At(kDuringSecondEntry, [&r] { r.files.RemoveFile(kFile); }); },
       2,
       {},
       true},
      {"disk full when the second entry adds record 2", one, false,
       [](EditorRig& r) { r.files.SetCapacity(36); }, 101, one_replaced, false},
      {"disk full when the file is created",
       {},
       true,
       [](EditorRig& r) { r.files.SetCapacity(0); },
       101,
       {},
       false},
      {"a directory of the file's name cannot be created",
       {},
       true,
       [](EditorRig& r) { r.files.AddDirectory(kFile); },
       5,
       {},
       true},
      {"a partial record: the table's read comes up short",
       PersonFile({"01011901xOne"}),
       false,
       [](EditorRig& r) {
         auto bytes = PersonFile({"01011901xOne"});
         // One whole record of 36 bytes and four bytes of a second, which is too few for the next
         // read.
         bytes.resize(40, 0x20);
         r.files.SetFile(kFile, bytes);
       },
       100,
       {},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorRig rig;
    if (!c.no_file) rig.files.SetFile(kFile, c.file);
    c.arrange(rig);
    // Taken after arrange, which may have replaced the file given in the case.
    const std::vector<std::uint8_t> before = rig.FileBytes();
    // The full script is queued for each case, even where the run ends before reaching the second
    // entry or the first.
    rig.keys.Type("\r").PressExtended(keys::kF1).Type(first_entry);
    rig.keys.PressExtended(keys::kF2).Type(second_entry);
    EXPECT_EQ(rig.Run(), c.exit_code);

    const std::string report = "Runtime error " + std::to_string(c.exit_code);
    EXPECT_NE(AllRows(rig.screen()).find(report), std::string::npos) << AllRows(rig.screen());
    EXPECT_NE(rig.display.stream().find(report), std::string::npos);
    EXPECT_NE(rig.display.stream().find("25ORVAN.CFG"), std::string::npos);
    // Also holds for the directory case, where the name exists but not as a file.
    if (c.file_gone) {
      EXPECT_FALSE(rig.files.HasFile(kFile));
    } else if (c.exit_code == 100) {
      EXPECT_EQ(rig.FileBytes(), before) << "the reader never changes the file";
    } else {
      EXPECT_EQ(rig.FileBytes(), c.kept);
    }
    // A run that ends in an error must still have closed each file it opened.
    EXPECT_EQ(rig.files.open_now(), 0);
  }
}

}  // namespace
}  // namespace orvanta::editor::test
