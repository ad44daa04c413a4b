// SPDX-License-Identifier: GPL-2.0-or-later
// The page's folder in memory: the person file read and written through it as on disk,
// names in any case, and the run-time errors a disk gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/person_file.h"
#include "platform/core/program_exit.h"
#include "platform/web/page_files.h"

namespace orvanta::web {
namespace {

// Gives the DOS error number of the RuntimeError that the operation throws, or 0 if it returns
// normally. Any other exception passes through and fails the test.
int DosErrorOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const RuntimeError& error) {
    return error.dos_error();
  }
  return 0;
}

TEST(PageFiles, AWholeCreateKeepsAFileThatIsThereAndLocksNeedAFile) {
  PageFiles files;
  // 2 is the DOS number for a file that is not found.
  EXPECT_EQ(DosErrorOf([&] { files.LockForSession("25ORVAN.CFG"); }), 2);
  const std::vector<std::uint8_t> first = {1, 2, 3};
  files.CreateWhole("25ORVAN.CFG", first);
  // The name differs only in case, so this meets the file made above and must leave its three
  // bytes alone without an error.
  files.CreateWhole("25orvan.cfg", std::vector<std::uint8_t>{9});
  EXPECT_EQ(files.FileBytes("25ORVAN.CFG"), first);
  EXPECT_TRUE(files.LockForSession("25Orvan.Cfg"));
}

TEST(PageFiles, ThePersonFileReadsAndWritesAsOnDisk) {
  PageFiles files;
  EXPECT_FALSE(files.FileExists(common::kPersonFileName));
  common::CreatePersonFile(files, common::kDefaultPersonRecord);
  EXPECT_TRUE(files.FileExists("25orvan.cfg"));
  common::WritePersonRecord(files, 1, "12101815xAda Lovelace");
  const common::PersonSlots slots = common::ReadPersonFile(files);
  EXPECT_EQ(slots[0], common::kDefaultPersonRecord);
  EXPECT_EQ(slots[1], "12101815xAda Lovelace");
  // A slot past the last record in the file reads as an empty text.
  EXPECT_EQ(slots[2], "");
  const auto bytes = files.FileBytes("25ORVAN.cfg");
  // Stops the test here if there is no file, because the next lines look inside the optional.
  ASSERT_TRUE(bytes);
  // Two records of 36 bytes each, so the record for slot 1 begins at byte 36.
  EXPECT_EQ(bytes->size(), 72u);
  const auto second = common::EncodePersonRecord("12101815xAda Lovelace");
  EXPECT_TRUE(std::equal(second.begin(), second.end(), bytes->begin() + 36));
}

TEST(PageFiles, FailuresAreTheDisksRuntimeErrors) {
  PageFiles files;
  files.SetFile("A.CFG", {1, 2, 3});
  std::uint8_t four[4] = {};
  EXPECT_EQ(DosErrorOf([&] { files.OpenReadWrite("B.CFG"); }), dos::kFileNotFound);
  // Four bytes are asked of a file of three: a read that cannot be filled is an error, not a short
  // read.
  EXPECT_EQ(DosErrorOf([&] { files.OpenReadWrite("a.cfg")->Read(four); }), dos::kDiskReadError);
  EXPECT_EQ(DosErrorOf([&] {
              auto file = files.OpenReadWrite("a.cfg");
              file->Seek(10);
              file->Read(four);
            }),
            dos::kDiskReadError);
  EXPECT_EQ(DosErrorOf([&] { files.OpenReadOnly("A.CFG")->Write(four); }), dos::kAccessDenied);
  // None of the failed operations, the refused write included, may have changed the file.
  EXPECT_EQ(files.FileBytes("A.CFG"), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST(PageFiles, AWritePastTheEndFillsTheGapWithZeros) {
  PageFiles files;
  files.SetFile("A.CFG", {1});
  const std::uint8_t two[2] = {7, 8};
  auto file = files.OpenReadWrite("A.CFG");
  // Position 3 is two past the end of the one-byte file. The write then fills bytes 3 and 4, bytes
  // 1 and 2 become zero, and the size is 5.
  file->Seek(3);
  file->Write(two);
  EXPECT_EQ(file->Size(), 5);
  EXPECT_EQ(files.FileBytes("A.CFG"), (std::vector<std::uint8_t>{1, 0, 0, 7, 8}));
  // Unlike CreateWhole, Create empties a file that is already there.
  files.Create("a.cfg");
  EXPECT_EQ(files.FileBytes("A.CFG"), std::vector<std::uint8_t>{});
}

}  // namespace
}  // namespace orvanta::web
