// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/dos/placed_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/program_exit.h"
#include "tests/dos/temp_dir.h"

namespace orvanta::dos {
namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

// Exercises a file store that ties a DOS name to an ordered list of host paths. A lookup takes the
// first path that holds a regular file, whatever its case, and creation falls back to the last
// path when none does. The fixture enters a temporary directory, so the relative first place and
// the absolute place under data_ are separate folders. Later tests build their own stores to cover
// missing folders, folders made on demand, failure texts and the session lock, and the last two
// check the path splitting and folder making helpers.
std::string ReadAll(Files& files, std::string_view name) {
  auto file = files.OpenReadOnly(name);
  std::string bytes(static_cast<std::size_t>(file->Size()), '\0');
  file->Read({reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()});
  return bytes;
}

class PlacedFilesTest : public ::testing::Test {
 protected:
  // The first place is a relative path, so the test must enter the temporary directory before it
  // means anything. The data folder is made here because Place is called without the flag that
  // lets a missing one be created.
  void SetUp() override {
    work_.Enter();
    std::filesystem::create_directory(data_);
    files_.Place("25ORVAN.CFG", {"25ORVAN.CFG", data_ + "/25ORVAN.CFG"});
  }
  // The order of these members matters: data_ is built from work_.path(), and members are
  // destroyed in reverse, so files_ lets go of its files before work_ goes.
  TempDir work_;
  std::string data_ = (work_.path() / "data").string();
  PlacedFiles files_;
};

TEST_F(PlacedFilesTest, TheFirstPlaceThatHoldsTheFileWins) {
  EXPECT_FALSE(files_.FileExists("25ORVAN.CFG"));
  WriteFile(data_ + "/25orvan.cfg", "data");
  // The DOS name in any case, the host name in any case.
  EXPECT_TRUE(files_.FileExists("25orvan.Cfg"));
  EXPECT_EQ(ReadAll(files_, "25ORVAN.CFG"), "data");
  // HostPath gives the spelling found on disk, here lower case, and not the one passed to Place.
  EXPECT_EQ(files_.HostPath("25ORVAN.CFG"), data_ + "/25orvan.cfg");
  WriteFile(work_.path() / "25ORVAN.CFG", "current");
  EXPECT_EQ(ReadAll(files_, "25ORVAN.CFG"), "current");
  EXPECT_EQ(files_.HostPath("25ORVAN.CFG"), "25ORVAN.CFG");
  // A folder of that name is no file: the next place is used.
  std::filesystem::remove(work_.path() / "25ORVAN.CFG");
  std::filesystem::create_directory(work_.path() / "25ORVAN.CFG");
  EXPECT_EQ(ReadAll(files_, "25ORVAN.CFG"), "data");
}

TEST_F(PlacedFilesTest, ANewFileIsCreatedAtTheLastPlace) {
  // With no file at either place, HostPath already answers with the path that Create will use.
  EXPECT_EQ(files_.HostPath("25ORVAN.CFG"), data_ + "/25ORVAN.CFG");
  auto file = files_.Create("25ORVAN.CFG");
  const std::uint8_t byte = 7;
  file->Write({&byte, 1});
  file->Close();
  EXPECT_TRUE(std::filesystem::is_regular_file(data_ + "/25ORVAN.CFG"));
  EXPECT_FALSE(std::filesystem::exists(work_.path() / "25ORVAN.CFG"));
  EXPECT_TRUE(files_.FileExists("25ORVAN.CFG"));
}

TEST_F(PlacedFilesTest, OtherNamesAreFilesOfTheWorkingDirectory) {
  WriteFile(work_.path() / "README.TXT", "readme");
  // The data folder is a place for 25ORVAN.CFG alone, so a file of another name lying there must
  // not be found.
  WriteFile(data_ + "/HISTORY.DOC", "not here");
  EXPECT_TRUE(files_.FileExists("readme.txt"));
  EXPECT_EQ(ReadAll(files_, "README.TXT"), "readme");
  EXPECT_FALSE(files_.FileExists("HISTORY.DOC"));
  try {
    files_.OpenReadOnly("HISTORY.DOC");
    FAIL() << "opened a missing file";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.dos_error(), kFileNotFound);
  }
}

TEST_F(PlacedFilesTest, AMissingFolderIsTheRuntimeErrorOfTheFileOperation) {
  PlacedFiles files;
  // The host name differs from the DOS name on purpose: it shows that the error of Create carries
  // the last part of the host path.
  files.Place("25ORVAN.CFG", {data_ + "/missing/persons.cfg"});
  EXPECT_FALSE(files.FileExists("25ORVAN.CFG"));
  try {
    files.Create("25ORVAN.CFG");
    FAIL() << "created a file in a missing folder";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.dos_error(), kFileNotFound);
    EXPECT_EQ(error.file_name(), "persons.cfg");
  }
}

TEST_F(PlacedFilesTest, TheLastPlacesFolderIsMadeOnlyWhenTheFileIsCreated) {
  PlacedFiles files;
  const std::string folder = data_ + "/share/orvanta";
  // The third argument allows the last place's folder to be made. Two levels, share and orvanta,
  // are missing here.
  files.Place("25ORVAN.CFG", {"25ORVAN.CFG", folder + "/25ORVAN.CFG"}, true);
  EXPECT_FALSE(files.FileExists("25ORVAN.CFG"));
  EXPECT_FALSE(std::filesystem::exists(data_ + "/share")) << "looking makes no folder";
  files.Create("25ORVAN.CFG")->Close();
  EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/25ORVAN.CFG"));
  struct stat info {};
  ASSERT_EQ(::stat(folder.c_str(), &info), 0);
  // The mask 0077 keeps the group and other bits: 0700 gives 0, while 0755 would give 055 and
  // fail.
  EXPECT_EQ(info.st_mode & 0077, 0u) << "the folder is the user's alone";
  // A file in the current folder is created there, and no folder is made for it.
  std::filesystem::remove_all(data_ + "/share");
  WriteFile(work_.path() / "25ORVAN.CFG", "current");
  // Create goes first to a place that already holds the file, so the last place and its folder are
  // not touched.
  files.Create("25ORVAN.CFG")->Close();
  EXPECT_FALSE(std::filesystem::exists(data_ + "/share"));
}

TEST_F(PlacedFilesTest, AWholeFileIsCreatedAtTheLastPlaceInAFolderMadeForIt) {
  PlacedFiles files;
  const std::string folder = data_ + "/new/orvanta";
  // Neither new nor orvanta exists yet, so CreateWhole has to make both before it can write.
  files.Place("25ORVAN.CFG", {"25ORVAN.CFG", folder + "/25ORVAN.CFG"}, true);
  const std::uint8_t bytes[] = {1, 2, 3};
  files.CreateWhole("25ORVAN.CFG", bytes);
  EXPECT_EQ(ReadAll(files, "25ORVAN.CFG"), std::string("\1\2\3", 3));
  struct stat info {};
  ASSERT_EQ(::stat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0077, 0u);
}

// The line below the run-time error when the data folder cannot be made or written.
std::string DetailOf(const std::function<void()>& body) {
  try {
    body();
  } catch (const RuntimeError& error) {
    // Joins number, file name and second line into one string, such as "3 25ORVAN.CFG: The data
    // folder ...", so a single comparison checks all three.
    return std::to_string(error.dos_error()) + " " + error.file_name() + ": " +
           (error.lines().size() == 2 ? error.lines()[1] : "(no second line)");
  }
  return "(no failure)";
}

TEST_F(PlacedFilesTest, ADataFolderThatCannotBeMadeOrWrittenIsNamedWithTheReason) {
  const std::uint8_t bytes[] = {1, 2, 3};
  WriteFile(work_.path() / "plain", "a file where a folder would be");
  // The parent "plain" is a regular file, so making a folder below it fails with ENOTDIR, which is
  // DOS error 3.
  const std::string blocked = (work_.path() / "plain" / "orvanta").string();
  PlacedFiles files;
  files.Place("25ORVAN.CFG", {"25ORVAN.CFG", blocked + "/25ORVAN.CFG"}, true);
  EXPECT_EQ(DetailOf([&] { files.CreateWhole("25ORVAN.CFG", bytes); }),
            "3 25ORVAN.CFG: The data folder " + blocked + " cannot be made: Not a directory");

  // A folder the user may not write, as an ordinary user (root writes anywhere).
  const std::string locked = data_ + "/locked/orvanta";
  std::filesystem::create_directories(locked);
  constexpr uid_t kNobody = 65534;
  // The child may run under another user id, and it needs search permission on these parents to
  // get as far as the locked folder.
  for (const std::string& above : {work_.path().string(), data_, data_ + "/locked"}) {
    ::chmod(above.c_str(), 0755);
  }
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(locked.c_str(), kNobody, kNobody), 0);
  }
  // Mode 0555 leaves the folder readable and searchable but takes the write bit even from its
  // owner, so creating a file in it is refused with DOS error 5.
  ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
  const std::string expected =
      "5 25ORVAN.CFG: The data folder " + locked + " cannot be written: Permission denied";
  // Dropping root cannot be taken back, so it happens in a child and the parent keeps its rights
  // for the rest of the run.
  const pid_t child = ::fork();
  if (child == 0) {
    // The group must change first, because after setuid the process no longer has the right to
    // change it. Exit code 2 marks a failed drop, apart from 1 for a wrong message.
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(2);
    PlacedFiles mine;
    mine.Place("25ORVAN.CFG", {"25ORVAN.CFG", locked + "/25ORVAN.CFG"}, true);
    ::_exit(DetailOf([&] { mine.CreateWhole("25ORVAN.CFG", bytes); }) == expected ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "expected, as an ordinary user: " << expected;
  // The refused creation must leave nothing behind, not even a temporary file.
  EXPECT_TRUE(std::filesystem::is_empty(locked));
}

TEST_F(PlacedFilesTest, TheSessionLockLastsAsLongAsThePlacedFiles) {
  WriteFile(data_ + "/25ORVAN.CFG", "data");
  EXPECT_TRUE(files_.LockForSession("25ORVAN.CFG"));
  {
    // This store is destroyed at the end of the block. Its refused attempt must not release the
    // lock that files_ holds.
    PlacedFiles other;
    other.Place("25ORVAN.CFG", {data_ + "/25ORVAN.CFG"});
    EXPECT_FALSE(other.LockForSession("25ORVAN.CFG")) << "the first one's lock is gone";
  }
  // Opening and closing the file again keeps the lock.
  files_.OpenReadWrite("25ORVAN.CFG")->Close();
  // Asked last, after another store has gone and the holder has closed the file once. With classic
  // fcntl record locks, that close alone would have dropped the lock.
  PlacedFiles third;
  third.Place("25ORVAN.CFG", {data_ + "/25ORVAN.CFG"});
  EXPECT_FALSE(third.LockForSession("25ORVAN.CFG"));
}

// The edge cases are a bare name, whose folder is ".", a file in the root, whose folder stays "/"
// and does not become empty, and a trailing slash, which gives an empty name.
TEST(HostPaths, SplitIntoFolderAndName) {
  const struct {
    std::string path, folder, name;
  } cases[] = {
      {"25ORVAN.CFG", ".", "25ORVAN.CFG"},
      {"/a/b/c.cfg", "/a/b", "c.cfg"},
      {"/c.cfg", "/", "c.cfg"},
      {"a/", "a", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HostFolder(c.path), c.folder) << c.path;
    EXPECT_EQ(HostName(c.path), c.name) << c.path;
  }
}

TEST(MakePrivateFolders, MakesTheMissingFoldersForTheUserAlone) {
  TempDir dir;
  const auto kept = dir.path() / "kept";
  std::filesystem::create_directory(kept);
  ::chmod(kept.c_str(), 0755);
  const auto made = kept / "local" / "share" / "orvanta";
  // With a mask of 0077, folders requested as 0777 would come out as 0700 and the test would pass
  // wrongly. The mask belongs to the whole process, so it is put back right after the call.
  const mode_t old_mask = ::umask(0);  // the folders' own mode, whatever the user's mask
  EXPECT_TRUE(MakePrivateFolders(made.string()));
  ::umask(old_mask);
  // The folders in between are checked too, since each missing level must be private and not just
  // the last.
  for (const auto& folder : {kept / "local", kept / "local" / "share", made}) {
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0) << folder;
    EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
  }
  struct stat info {};
  ASSERT_EQ(::stat(kept.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0755u) << "an existing folder keeps its mode";
  EXPECT_TRUE(MakePrivateFolders(made.string())) << "a second time";
  WriteFile(kept / "file", "x");
  // A regular file in the middle of the path gives false and no exception, and so does an empty
  // path.
  EXPECT_FALSE(MakePrivateFolders((kept / "file" / "sub").string()));
  EXPECT_FALSE(MakePrivateFolders(""));
}

}  // namespace
}  // namespace orvanta::dos
