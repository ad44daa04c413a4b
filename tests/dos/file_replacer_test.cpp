// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/program_exit.h"
#include "platform/dos/posix_file_replacer.h"
#include "platform/testing/memory_files.h"
#include "tests/dos/temp_dir.h"

namespace orvanta::dos {
namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::optional<RuntimeError> FailureOf(const std::function<void()>& body) {
  try {
    body();
  } catch (const RuntimeError& failure) {
    return failure;
  }
  return std::nullopt;
}

std::string ReadHostFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Entries(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(PosixFileReplacer, CommitPutsTheWholeFileInPlace) {
  TempDir dir;
  const auto target = dir.path() / "cal.ics";
  WriteFile(target, "earlier calendar");
  PosixFileReplacer replacer;
  const mode_t old_mask = ::umask(022);
  {
    auto file = replacer.Replace(target.string());
    file->Write(Bytes("new "));
    EXPECT_EQ(ReadHostFile(target), "earlier calendar") << "not replaced before the commit";
    file->Write(Bytes("calendar"));
    file->Commit();
  }
  ::umask(old_mask);
  EXPECT_EQ(ReadHostFile(target), "new calendar");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"cal.ics"});
  EXPECT_EQ(std::filesystem::status(target).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read | std::filesystem::perms::others_read);
}

TEST(PosixFileReplacer, ANewFileInARelativeDirectory) {
  TempDir dir;
  dir.Enter();
  std::filesystem::create_directory("sub");
  PosixFileReplacer replacer;
  auto file = replacer.Replace("sub/new.ics");
  file->Write(Bytes("x"));
  file->Commit();
  EXPECT_EQ(ReadHostFile(dir.path() / "sub" / "new.ics"), "x");
  EXPECT_EQ(Entries(dir.path() / "sub"), std::vector<std::string>{"new.ics"});
}

TEST(PosixFileReplacer, WithoutCommitNothingChangesAndNothingIsLeft) {
  TempDir dir;
  const auto target = dir.path() / "cal.ics";
  WriteFile(target, "earlier calendar");
  PosixFileReplacer replacer;
  {
    auto file = replacer.Replace(target.string());
    file->Write(Bytes("half a calend"));
  }
  EXPECT_EQ(ReadHostFile(target), "earlier calendar");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"cal.ics"});
}

TEST(PosixFileReplacer, FailuresCarryTheirDosErrorNumbers) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "folder");
  PosixFileReplacer replacer;
  const struct {
    const char* what;
    std::string path;
    int dos_error;
  } cases[] = {
      {"a missing directory", (dir.path() / "nowhere" / "cal.ics").string(), 3},
      {"a directory as the target", (dir.path() / "folder").string(), 5},
      {"a name ending in a slash", (dir.path() / "folder").string() + "/", 3},
      {"an empty name", "", 3},
  };
  for (const auto& c : cases) {
    const auto failure = FailureOf([&] { replacer.Replace(c.path)->Commit(); });
    ASSERT_TRUE(failure.has_value()) << c.what;
    EXPECT_EQ(failure->dos_error(), c.dos_error) << c.what;
    EXPECT_EQ(failure->file_name(), c.path) << c.what;
  }
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"folder"});
  EXPECT_TRUE(Entries(dir.path() / "folder").empty());
}

TEST(MemoryFileReplacer, AFullDiskLeavesTheEarlierFileAndNoTemporaryFile) {
  testing::MemoryFiles files;
  files.SetFile("cal.ics", "earlier");
  files.SetCapacity(20);
  {
    auto file = files.Replace("cal.ics");
    file->Write(Bytes("0123456789"));
    EXPECT_EQ(files.Names().size(), 2u) << "the temporary file is on the disk";
    const auto failure = FailureOf([&] { file->Write(Bytes("0123456789")); });
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->dos_error(), 101);
    EXPECT_EQ(failure->file_name(), "cal.ics");
  }
  EXPECT_EQ(files.Names(), std::vector<std::string>{"cal.ics"});
  EXPECT_EQ(files.FileBytes("cal.ics"),
            std::vector<std::uint8_t>(Bytes("earlier").begin(), Bytes("earlier").end()));

  auto file = files.Replace("cal.ics");
  file->Write(Bytes("new"));
  file->Commit();
  EXPECT_EQ(files.Names(), std::vector<std::string>{"cal.ics"});
  EXPECT_EQ(files.FileBytes("cal.ics")->size(), 3u);
}

}  // namespace
}  // namespace orvanta::dos
