// SPDX-License-Identifier: GPL-2.0-or-later
// The in-memory directories and programs follow DOS's rules, so that tests of programs
// on them mean what they would on the real backend.
#include <gtest/gtest.h>

#include "platform/testing/memory_directories.h"
#include "platform/testing/memory_programs.h"

namespace orvanta::testing {
namespace {

// Checks the in-memory directories and programs by result code, current directory and recorded
// history. Steps within a test build on each other, because a change leaves the directory from
// which the next relative path is resolved. Programs share the directories object, so a start
// records where it stood at that moment.
TEST(MemoryDirectories, ChangesAsDos) {
  MemoryDirectories dirs;
  dirs.AddDirectory("C:\\Orvant\\Sub");
  dirs.AddDirectory("D:\\DATA");
  struct Step {
    const char* path;
    int result;
    const char* current_after;
  };
  // The order matters, since each step starts where the one before ended. From C:\Orvant, "..\.."
  // would climb above the root, so it gives 3 and nothing moves.
  const Step steps[] = {
      {"C:\\", 0, "C:\\"},
      {"orvant", 0, "C:\\Orvant"},
      {"SUB", 0, "C:\\Orvant\\Sub"},
      {"..", 0, "C:\\Orvant"},
      {"..\\..", 3, "C:\\Orvant"},
      {"/orvant/sub/./", 0, "C:\\Orvant\\Sub"},
      {"C:\\NOWHERE", 3, "C:\\Orvant\\Sub"},
      {"", 3, "C:\\Orvant\\Sub"},
      {"D:", 0, "D:\\"},
      {"DATA", 0, "D:\\DATA"},
      {"C:", 0, "C:\\Orvant\\Sub"},    // each drive keeps its current directory
      {"D:\\NOWHERE", 3, "D:\\DATA"},  // the drive stays selected
      {"E:\\", 15, "D:\\DATA"},
      {"c:\\ORVANT", 0, "C:\\Orvant"},
  };
  std::vector<DirectoryChange> expected;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.path);
    EXPECT_EQ(dirs.ChangeDirectory(step.path), step.result);
    EXPECT_EQ(dirs.CurrentDirectory(), step.current_after);
    expected.push_back({step.path, step.result});
  }
  // The history keeps paths as passed in, failed changes included.
  EXPECT_EQ(dirs.changes(), expected);
}

TEST(MemoryDirectories, RemovedAndFailingDirectories) {
  MemoryDirectories dirs;
  dirs.AddDirectory("C:\\A\\B");
  // Its name begins like C:\A, so a removal that matched by bare text prefix would take it too.
  dirs.AddDirectory("C:\\AB");
  dirs.FailChangesInto("C:\\AB", 5);
  EXPECT_EQ(dirs.ChangeDirectory("C:\\AB"), 5);
  dirs.SetCurrent("C:\\A\\B");
  dirs.RemoveDirectory("C:\\A");
  EXPECT_EQ(dirs.CurrentDirectory(), "C:\\A\\B") << "left standing where it was";
  EXPECT_EQ(dirs.ChangeDirectory("C:\\A"), 3);
  EXPECT_EQ(dirs.ChangeDirectory("C:\\A\\B"), 3);
  // Error 0 lifts the forced failure, so the next result depends on whether the directory exists.
  dirs.FailChangesInto("C:\\AB", 0);
  EXPECT_EQ(dirs.ChangeDirectory("C:\\AB"), 0) << "a sibling of a similar name stays";
}

TEST(MemoryPrograms, StartsRecordedWithTheirDirectory) {
  MemoryDirectories dirs;
  MemoryPrograms programs(dirs);
  programs.AddProgram("C:\\ORVANT\\ORVANT25.EXE");
  int child_ran = 0;
  programs.OnRun([&] { ++child_ran; });
  dirs.ChangeDirectory("C:\\ORVANT");
  EXPECT_EQ(programs.Run("orvant25.exe"), 0);
  EXPECT_EQ(programs.Run("C:\\orvant\\Orvant25.Exe"), 0);
  EXPECT_EQ(programs.Run("C:\\ORVANT\\ORVPREP.EXE"), 2);
  EXPECT_EQ(programs.Run("C:\\NOWHERE\\ORVANT25.EXE"), 3);
  // The folder exists but no file is named, hence 2; a missing folder gives 3.
  EXPECT_EQ(programs.Run("C:\\ORVANT\\"), 2);
  programs.FailStarts(8);
  EXPECT_EQ(programs.Run("ORVANT25.EXE"), 8);
  EXPECT_EQ(child_ran, 2);
  EXPECT_EQ(programs.runs(), 2);
  // Failed attempts are recorded too: six starts, of which two ran the child.
  ASSERT_EQ(programs.starts().size(), 6u);
  EXPECT_EQ(programs.starts()[0], (ProgramStart{"orvant25.exe", "C:\\ORVANT", 0}));
  EXPECT_EQ(programs.starts()[5], (ProgramStart{"ORVANT25.EXE", "C:\\ORVANT", 8}));
}

}  // namespace
}  // namespace orvanta::testing
