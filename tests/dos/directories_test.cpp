// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/dos/posix_directories.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/dos/temp_dir.h"

namespace orvanta::dos {
namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

namespace fs = std::filesystem;

// The DOS form of a host path on drive C: at the host's root.
std::string OnDriveC(const fs::path& host_path) {
  // The host path is absolute and brings its own leading separator, so /tmp/x becomes C:\tmp\x.
  std::string shown = "C:";
  for (const char ch : host_path.string()) shown.push_back(ch == '/' ? '\\' : ch);
  return shown;
}

// No drive is mapped here, so C stands for the host's root and the temporary directory shows with
// its whole host path.
TEST(PosixDirectories, DriveCIsTheRootAndTheWorkingDirectoryIsCurrent) {
  TempDir dir;
  fs::create_directories(dir.path() / "Orvant" / "sub");
  dir.Enter();
  PosixDirectories directories;
  EXPECT_EQ(directories.CurrentDirectory(), OnDriveC(dir.path()));

  EXPECT_EQ(directories.ChangeDirectory(OnDriveC(dir.path() / "ORVANT")), 0);
  // A change moves the working directory of the process itself, not just a value held in the
  // object, so the rest of the program's relative paths move with it.
  EXPECT_EQ(fs::current_path(), dir.path() / "Orvant");
  // The name comes back as it is stored on disk, Orvant, not as it was typed.
  EXPECT_EQ(directories.CurrentDirectory(), OnDriveC(dir.path() / "Orvant"));

  EXPECT_EQ(directories.ChangeDirectory("SUB"), 0) << "relative, in any case";
  EXPECT_EQ(fs::current_path(), dir.path() / "Orvant" / "sub");
  EXPECT_EQ(directories.ChangeDirectory(".."), 0);
  EXPECT_EQ(fs::current_path(), dir.path() / "Orvant");

  EXPECT_EQ(directories.ChangeDirectory("C:\\"), 0);
  EXPECT_EQ(fs::current_path(), fs::path("/"));
  // Only the root shows a closing backslash; the directories above come without one.
  EXPECT_EQ(directories.CurrentDirectory(), "C:\\");
  EXPECT_EQ(directories.ChangeDirectory(".."), kPathNotFound) << "nothing above the root";

  // Forward slashes and a closing separator do as well.
  const std::string slashed = "c:" + (dir.path() / "orvant").string() + "/";
  EXPECT_EQ(directories.ChangeDirectory(slashed), 0);
  EXPECT_EQ(fs::current_path(), dir.path() / "Orvant");
}

TEST(PosixDirectories, FailedChangesLeaveTheDirectory) {
  TempDir dir;
  fs::create_directory(dir.path() / "real");
  WriteFile(dir.path() / "PLAIN.TXT", "");
  dir.Enter();
  PosixDirectories directories;
  // PLAIN.TXT exists but is no directory, and REAL\NOWHERE fails only in its second part. D and Q
  // have no mapping here, which gives a different error from a missing path.
  const struct {
    const char* path;
    int dos_error;
  } cases[] = {
      {"NOWHERE", kPathNotFound}, {"PLAIN.TXT", kPathNotFound},  {"REAL\\NOWHERE", kPathNotFound},
      {"", kPathNotFound},        {"D:\\ORVANT", kInvalidDrive}, {"Q:", kInvalidDrive},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(directories.ChangeDirectory(c.path), c.dos_error) << c.path;
    EXPECT_EQ(fs::current_path(), dir.path()) << c.path;
    // A refused drive must not become the current one either.
    EXPECT_EQ(directories.current_drive(), 'C') << c.path;
  }
}

TEST(PosixDirectories, MappedDrivesKeepTheirOwnCurrentDirectory) {
  TempDir c_root;
  TempDir d_root;
  fs::create_directories(c_root.path() / "start");
  fs::create_directories(d_root.path() / "Orvant");
  PosixDirectories directories;
  // A mapped host directory becomes the root of its drive, so D:\Orvant means Orvant inside
  // d_root. The drive letter may be given in either case.
  directories.MapDrive('C', c_root.path().string());
  directories.MapDrive('d', d_root.path().string());
  c_root.Enter();

  EXPECT_EQ(directories.ChangeDirectory("C:\\START"), 0);
  EXPECT_EQ(directories.CurrentDirectory(), "C:\\start");
  EXPECT_EQ(directories.ChangeDirectory("D:\\ORVANT"), 0);
  EXPECT_EQ(directories.current_drive(), 'D');
  EXPECT_EQ(fs::current_path(), d_root.path() / "Orvant");
  EXPECT_EQ(directories.CurrentDirectory(), "D:\\Orvant");

  // The start directory comes back, and with it the start drive.
  EXPECT_EQ(directories.ChangeDirectory("C:\\start"), 0);
  EXPECT_EQ(directories.CurrentDirectory(), "C:\\start");
  // A drive alone selects it at its own current directory.
  EXPECT_EQ(directories.ChangeDirectory("D:"), 0);
  EXPECT_EQ(directories.CurrentDirectory(), "D:\\Orvant");
  EXPECT_EQ(directories.ChangeDirectory("C:"), 0);
  EXPECT_EQ(directories.CurrentDirectory(), "C:\\start");

  // A missing directory on another drive still leaves that drive selected.
  EXPECT_EQ(directories.ChangeDirectory("D:\\NOWHERE"), kPathNotFound);
  EXPECT_EQ(directories.current_drive(), 'D');
  // D's own directory is still the one set earlier, as the failed path did not replace it.
  EXPECT_EQ(directories.CurrentDirectory(), "D:\\Orvant");
}

}  // namespace
}  // namespace orvanta::dos
