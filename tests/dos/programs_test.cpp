// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/dos/posix_programs.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/dos/temp_dir.h"

namespace orvanta::dos {
namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

namespace fs = std::filesystem;

// A child that notes where it ran, with how many arguments and which environment, and
// ends with an exit code that nobody reads.
constexpr std::string_view kChildScript =
    "#!/bin/sh\n"
    "echo \"$# $(pwd) $ORVANTA_DOS_TEST\" > \"$ORVANTA_DOS_MARKER\"\n"
    "exit 7\n";

// Replaces the mode after writing, so the result does not depend on the umask; owner_all carries
// the execute bit that a script needs to start.
void WriteProgram(const fs::path& path, std::string_view text, fs::perms perms) {
  WriteFile(path, text);
  fs::permissions(path, perms);
}

// A file that cannot be opened reads as an empty string.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class PosixProgramsTest : public ::testing::Test {
 protected:
  // The variables are set in the test's own process before any run, because the child script finds
  // them only by inheriting that environment.
  void SetUp() override {
    // The temporary path is canonical and absolute, so the child writes to the same marker
    // whatever directory it runs in.
    marker_ = dir_.path() / "marker";
    ::setenv("ORVANTA_DOS_MARKER", marker_.c_str(), 1);
    ::setenv("ORVANTA_DOS_TEST", "inherited", 1);
    // Spelled in mixed case, while the tests ask for ORVANT and orvant, so the directory part of a
    // path needs matching without regard to case too.
    fs::create_directory(dir_.path() / "Orvant");
    dir_.Enter();
  }
  bool ChildRan() const { return fs::exists(marker_); }

  TempDir dir_;
  fs::path marker_;
  PosixDirectories directories_;
  // Constructed from directories_, so it must stay declared after it.
  PosixPrograms programs_{directories_};
};

TEST_F(PosixProgramsTest, RunsNameOrNameExeInAnyCaseAndWaits) {
  const fs::perms exec = fs::perms::owner_all;
  // One spelling exists at a time, and line by line it is removed again, so a success can only
  // come from matching that spelling.
  for (const char* host_name : {"orvant25", "ORVANT25.EXE", "Orvant25.exe", "ORVANT25"}) {
    const fs::path program = dir_.path() / "Orvant" / host_name;
    WriteProgram(program, kChildScript, exec);
    // Without this the marker of the previous spelling would make ChildRan() true even if no child
    // had started.
    fs::remove(marker_);
    // Run gives 0 for a child that was started, although the script itself exits with 7.
    EXPECT_EQ(programs_.Run("ORVANT\\ORVANT25.EXE"), 0) << host_name;
    ASSERT_TRUE(ChildRan()) << host_name << ": the caller waits for the child";
    // The child sees no arguments and runs in the caller's working directory, not in Orvant where
    // the program lies.
    EXPECT_EQ(ReadText(marker_), "0 " + dir_.path().string() + " inherited\n") << host_name;
    fs::remove(program);
  }
}

TEST_F(PosixProgramsTest, PrefersTheExactSpelling) {
  WriteProgram(dir_.path() / "Orvant" / "ORVANT25.EXE", kChildScript, fs::perms::owner_all);
  WriteProgram(dir_.path() / "Orvant" / "orvant25", "#!/bin/sh\nexit 0\n", fs::perms::owner_all);
  std::string host_path;
  ASSERT_EQ(programs_.FindProgram("orvant\\ORVANT25.EXE", host_path), 0);
  EXPECT_EQ(host_path, (dir_.path() / "Orvant" / "ORVANT25.EXE").string());
  // C: stands for the host's root here, and the path behind it keeps its forward slashes; only the
  // directory's case differs from the disk.
  const std::string absolute = "C:" + (dir_.path() / "ORVANT" / "ORVANT25.EXE").string();
  ASSERT_EQ(programs_.FindProgram(absolute, host_path), 0);
  EXPECT_EQ(host_path, (dir_.path() / "Orvant" / "ORVANT25.EXE").string());
}

TEST_F(PosixProgramsTest, TellsWhyAProgramCouldNotStart) {
  WriteProgram(dir_.path() / "Orvant" / "plain.exe", "#!/bin/sh\nexit 0\n",
               fs::perms::owner_read | fs::perms::owner_write);
  // The execute bit is set but the bytes begin with no script or program header, so the start
  // fails on the format (11) and not on permission (5) as for plain.exe.
  WriteProgram(dir_.path() / "Orvant" / "junk.exe", std::string(64, '\x01'), fs::perms::owner_all);
  fs::create_directory(dir_.path() / "Orvant" / "DIR.EXE");
  const struct {
    const char* path;
    int dos_error;
  } cases[] = {
      {"ORVANT\\ORVANT25.EXE", 2},
      {"NOWHERE\\ORVANT25.EXE", 3},
      {"Q:\\ORVANT25.EXE", 15},
      {"ORVANT\\DIR.EXE", 2},
      {"ORVANT\\PLAIN.EXE", 5},
      {"ORVANT\\JUNK.EXE", 11},
      {"ORVANT\\", 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(programs_.Run(c.path), c.dos_error) << c.path;
  }
  EXPECT_FALSE(ChildRan());
}

}  // namespace
}  // namespace orvanta::dos
