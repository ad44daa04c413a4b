// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/dos/posix_files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/program_exit.h"
#include "tests/dos/temp_dir.h"

namespace orvanta::dos {
namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

// Exercises file access by DOS name in one host directory: lookup in any case, reads and writes in
// place, whole-file creation and the session lock. Failures arrive as RuntimeError with a DOS
// error number, which FailureOf turns into a value that the tests can inspect. Real conditions are
// set up on disk or in the process, such as FIFOs, device links, a file size limit and child
// processes that are killed. Each test works in its own temporary directory, and those that change
// process-wide settings put them back.
template <typename Body>
std::optional<RuntimeError> FailureOf(Body body) {
  try {
    body();
  } catch (const RuntimeError& failure) {
    return failure;
  }
  // An empty result means that the body ran to its end. Exceptions of other types are not caught
  // and fail the test by themselves.
  return std::nullopt;
}

std::string ReadAll(Files& files, std::string_view name) {
  auto file = files.OpenReadOnly(name);
  // The buffer is exactly as long as the file, because a read that cannot be filled is an error
  // (100) and does not return a shorter count.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file->Size()));
  file->Read(bytes);
  file->Close();
  return std::string(bytes.begin(), bytes.end());
}

TEST(DosErrorFromErrno, MapsToTheOldNumbers) {
  const struct {
    int errno_value;
    int dos_error;
  } cases[] = {
      {ENOENT, 2}, {ENOTDIR, 3}, {EMFILE, 4}, {ENFILE, 4},   {EACCES, 5},   {EPERM, 5},
      {EISDIR, 5}, {EROFS, 5},   {EIO, 100},  {ENOSPC, 101}, {EDQUOT, 101}, {EFBIG, 101},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DosErrorFromErrno(c.errno_value), c.dos_error) << c.errno_value;
}

TEST(PosixFiles, FindsDosNamesInAnyCaseExactSpellingFirst) {
  TempDir dir;
  WriteFile(dir.path() / "25orvan.cfg", "lower");
  WriteFile(dir.path() / "ReadMe.Txt", "mixed");
  WriteFile(dir.path() / "README.TXT", "upper");
  PosixFiles files(dir.path().string());

  EXPECT_TRUE(files.FileExists("25ORVAN.CFG"));
  EXPECT_EQ(ReadAll(files, "25ORVAN.CFG"), "lower");
  EXPECT_EQ(ReadAll(files, "README.TXT"), "upper");
  EXPECT_EQ(ReadAll(files, "ReadMe.Txt"), "mixed");
  // Neither file is spelled this way and both match when case is ignored. Directory order is not
  // fixed, so either one is a correct answer.
  const std::string either = ReadAll(files, "readme.txt");
  EXPECT_TRUE(either == "upper" || either == "mixed") << either;
  // One letter short of an existing name: the whole name must match, not just its beginning.
  EXPECT_FALSE(files.FileExists("25ORVAN.CF"));
  EXPECT_FALSE(files.FileExists("HISTORY.DOC"));
}

TEST(PosixFiles, OnlyRegularFilesCount) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "25ORVAN.CFG");
  WriteFile(dir.path() / "target.dat", "linked");
  std::filesystem::create_symlink(dir.path() / "target.dat", dir.path() / "LINK.DAT");
  PosixFiles files(dir.path().string());

  EXPECT_FALSE(files.FileExists("25ORVAN.CFG"));
  // A directory is refused with error 5 in both modes, unlike the FIFO and the device below, which
  // count as missing when opened read only.
  for (const bool read_write : {true, false}) {
    const auto failure = FailureOf([&] {
      read_write ? files.OpenReadWrite("25ORVAN.CFG") : files.OpenReadOnly("25ORVAN.CFG");
    });
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->dos_error(), 5);
    EXPECT_EQ(failure->file_name(), "25ORVAN.CFG");
  }
  EXPECT_TRUE(files.FileExists("LINK.DAT")) << "a link to a file is that file";

  // A FIFO or a device is no document: read only, it fails at once as a missing file
  // (an open that waited for a writer would hang here).
  ASSERT_EQ(::mkfifo((dir.path() / "README.TXT").c_str(), 0600), 0);
  // The link is followed to its target before the kind of file is judged, so a link to a device is
  // refused while LINK.DAT is accepted.
  std::filesystem::create_symlink("/dev/zero", dir.path() / "ZERO.DOC");
  for (const char* name : {"ReadMe.Txt", "ZERO.DOC"}) {
    const auto failure = FailureOf([&] { files.OpenReadOnly(name); });
    ASSERT_TRUE(failure.has_value()) << name;
    EXPECT_EQ(failure->dos_error(), 2) << name;
  }
  EXPECT_EQ(ReadAll(files, "LINK.DAT"), "linked") << "a regular file reads as before";

  // A file beside a directory that differs only in case is found.
  WriteFile(dir.path() / "25orvan.cfg", "file");
  // The directory has the exact spelling and the file has not, so the preference for exact
  // spelling must not let the directory hide the file.
  EXPECT_TRUE(files.FileExists("25ORVAN.CFG"));
  EXPECT_EQ(ReadAll(files, "25ORVAN.CFG"), "file");
}

TEST(PosixFiles, FailuresCarryTheirDosErrorNumbers) {
  TempDir dir;
  WriteFile(dir.path() / "SHORT.DAT", std::string(40, 'x'));
  PosixFiles files(dir.path().string());

  const struct {
    const char* what;
    std::function<void()> body;
    int dos_error;
  } cases[] = {
      {"missing", [&] { files.OpenReadWrite("NOFILE.DAT"); }, 2},
      {"missing, read only", [&] { files.OpenReadOnly("NOFILE.DAT"); }, 2},
      {"a name with a path", [&] { files.OpenReadWrite("..\\SHORT.DAT"); }, 3},
      {"a name with a slash", [&] { files.OpenReadWrite("sub/SHORT.DAT"); }, 3},
      {"a short read",
       [&] {
         // The file has 40 bytes: the first read takes 36, the second finds only 4 of the 36 it
         // wants and fails with 100.
         auto file = files.OpenReadWrite("short.dat");
         std::vector<std::uint8_t> record(36);
         file->Read(record);
         file->Read(record);
       },
       100},
      {"a read past the end",
       [&] {
         auto file = files.OpenReadOnly("SHORT.DAT");
         // Moving past the end is allowed in itself; it is the read of one byte there that fails.
         file->Seek(100);
         std::vector<std::uint8_t> one(1);
         file->Read(one);
       },
       100},
      {"use after close",
       [&] {
         auto file = files.OpenReadOnly("SHORT.DAT");
         file->Close();
         file->Size();
       },
       103},
  };
  for (const auto& c : cases) {
    const auto failure = FailureOf(c.body);
    ASSERT_TRUE(failure.has_value()) << c.what;
    EXPECT_EQ(failure->dos_error(), c.dos_error) << c.what;
    // The exit code equals the DOS error number, so a failure that ends the program can be told
    // from outside.
    EXPECT_EQ(failure->exit_code(), c.dos_error) << c.what;
  }
  // FileExists answers false for a name with a path, where opening the same kind of name raises
  // error 3.
  EXPECT_FALSE(files.FileExists("sub/SHORT.DAT"));
}

TEST(PosixFiles, ReadOnlyFileRefusesReadWriteOpen) {
  // Root is not bound by permission bits, so the refusal under test would not happen.
  if (::geteuid() == 0) GTEST_SKIP() << "root opens read-only files for writing";
  TempDir dir;
  WriteFile(dir.path() / "25ORVAN.CFG", "x");
  std::filesystem::permissions(dir.path() / "25ORVAN.CFG", std::filesystem::perms::owner_read);
  PosixFiles files(dir.path().string());
  // Looking and reading need no write permission; only the read-write open is refused.
  EXPECT_TRUE(files.FileExists("25ORVAN.CFG"));
  const auto failure = FailureOf([&] { files.OpenReadWrite("25ORVAN.CFG"); });
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->dos_error(), 5);
  EXPECT_EQ(ReadAll(files, "25ORVAN.CFG"), "x");
}

TEST(PosixFiles, AFullDiskIsAWriteError) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TempDir dir;
  // Writes to /dev/full fail with ENOSPC, which maps to 101. The link gives the device a DOS name,
  // and it is opened for reading and writing because a read-only open refuses devices.
  std::filesystem::create_symlink("/dev/full", dir.path() / "FULL.DAT");
  PosixFiles files(dir.path().string());
  // Write, flush and close are all in the body, so the test does not depend on which of them
  // reports the full disk.
  const auto failure = FailureOf([&] {
    auto file = files.OpenReadWrite("FULL.DAT");
    const std::vector<std::uint8_t> record(36, 1);
    file->Write(record);
    file->Flush();
    file->Close();
  });
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->dos_error(), 101);
}

// A disk that fills in the middle of a write (here the file size limit, which lets a write
// through up to the limit and fails the rest): the file is left as it was, so a record is
// never half old and half new, and no partial record makes the file unreadable.
TEST(PosixFiles, AWriteThatFailsHalfWayIsUndone) {
  TempDir dir;
  const std::string two_records(72, 'o');
  WriteFile(dir.path() / "25ORVAN.CFG", two_records);
  PosixFiles files(dir.path().string());
  // By default SIGXFSZ ends the process when a write meets the limit. When it is ignored, the
  // write fails with EFBIG instead, which maps to 101.
  const auto saved_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct Case {
    const char* what;
    std::int64_t offset;
  };
  // Limit 80: record 2 rewritten from byte 54 reaches past it, a third record as well.
  const Case cases[] = {{"a record rewritten across the limit", 54}, {"a record added", 72}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rlimit limited = saved;
    // Only the soft limit is lowered. The hard limit stays, since an ordinary process could not
    // raise it again afterwards.
    limited.rlim_cur = 80;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const auto failure = FailureOf([&] {
      auto file = files.OpenReadWrite("25ORVAN.CFG");
      // From 54 the record would end at 90, so 26 bytes fit under the limit of 80; from 72 it
      // would end at 108, so 8 fit. Both cases therefore break off in the middle of the write.
      file->Seek(c.offset);
      const std::vector<std::uint8_t> record(36, 'n');
      file->Write(record);
      file->Close();
    });
    // The limit is lifted before anything is asserted, because a failed ASSERT leaves the test at
    // once and would keep the limit for the tests that follow.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->dos_error(), 101);
    // For the rewritten record the old bytes must be back; for the added one the file must be cut
    // back to 72 bytes.
    EXPECT_EQ(ReadAll(files, "25ORVAN.CFG"), two_records);
  }
  std::signal(SIGXFSZ, saved_handler);
}

TEST(PosixFiles, WritesInPlaceAndCreatesOrEmpties) {
  TempDir dir;
  WriteFile(dir.path() / "data.dat", "0123456789");
  PosixFiles files(dir.path().string());
  {
    auto file = files.OpenReadWrite("DATA.DAT");
    file->Seek(4);
    const std::vector<std::uint8_t> ab{'a', 'b'};
    file->Write(ab);
    EXPECT_EQ(file->Position(), 6);
    // Position 12 lies two bytes past the end of the 10-byte file. Writing there fills bytes 10
    // and 11 with zeros and makes the size 14.
    file->Seek(12);
    file->Write(ab);
    EXPECT_EQ(file->Size(), 14);
    file->Flush();
    file->Close();
  }
  // The length is given because the text holds zero bytes, at which a plain C string would end.
  EXPECT_EQ(ReadAll(files, "data.dat"), std::string("0123ab6789\0\0ab", 14));

  // Create empties the file it finds in any case instead of adding a second one.
  files.Create("DATA.DAT")->Close();
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "data.dat"), 0u);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "DATA.DAT"));
  // A new file gets the name as given.
  files.Create("25ORVAN.CFG")->Close();
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / "25ORVAN.CFG"));
}

// The program is killed before each step of creating the person file in turn: the file
// is then missing or whole, never empty, and a later creation succeeds.
TEST(PosixFiles, AKillAtAnyStepOfCreatingThePersonFileLeavesNoEmptyFile) {
  std::vector<std::uint8_t> record(36, 0);  // a person record: its length byte and text
  record[0] = 5;
  std::copy_n("01011990xA", 10, record.begin() + 1);
  // Each value is used once as the point of the kill, so a step added to the replacement needs an
  // entry here to be covered.
  const ReplaceStep steps[] = {
      ReplaceStep::kCreateTemporary, ReplaceStep::kWrite,      ReplaceStep::kSync,
      ReplaceStep::kClose,           ReplaceStep::kPutInPlace, ReplaceStep::kRemoveTemporary,
      ReplaceStep::kSyncDirectory};
  // An unnamed file is linked at its name at once: no temporary name to remove.
  for (const bool named : {false, true})
    for (const ReplaceStep killed_at : steps) {
      // Without a temporary name this step is never reached, so the child would exit normally and
      // the check for SIGKILL would fail.
      if (!named && killed_at == ReplaceStep::kRemoveTemporary) continue;
      SCOPED_TRACE("killed before step " + std::to_string(static_cast<int>(killed_at)) +
                   (named ? ", named temporary" : ", unnamed temporary"));
      TempDir dir;
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        PosixFiles files(dir.path().string());
        files.SetReplacerHooks({[&](ReplaceStep step) {
                                  // SIGKILL cannot be caught, so no destructor or cleanup code
                                  // runs in the child, much as in a real kill. Returning 0 lets
                                  // the other steps go on.
                                  if (step == killed_at) ::raise(SIGKILL);
                                  return 0;
                                },
                                nullptr, named});
        files.CreateWhole("25ORVAN.CFG", record);
        ::_exit(0);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      // Proves that the chosen step was reached: a child that finished its work would have exited
      // with 0 and shown nothing about the kill.
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the kill struck";
      const auto cfg = dir.path() / "25ORVAN.CFG";
      // Both outcomes are allowed, depending on whether the kill came before or after the file was
      // put in place. Only a file of another length than 36 bytes is wrong.
      if (std::filesystem::exists(cfg)) {
        EXPECT_EQ(std::filesystem::file_size(cfg), record.size()) << "whole, never empty";
      }
      PosixFiles files(dir.path().string());
      // Whatever the killed child left in the directory, such as a named temporary, must not
      // hinder a second creation.
      if (!files.FileExists("25ORVAN.CFG")) {
        files.CreateWhole("25ORVAN.CFG", record);
      }
      EXPECT_EQ(ReadAll(files, "25ORVAN.CFG"), std::string(record.begin(), record.end()));
      // The finished file is readable and writable by its owner alone, mode 0600, whichever run
      // created it.
      EXPECT_EQ(std::filesystem::status(cfg).permissions(),
                std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
}

TEST(PosixFiles, CreateWholeFailsWithTheRunTimeErrorOfItsName) {
  TempDir dir;
  // The directory itself does not exist. That gives error 3, where opening a missing file in an
  // existing directory gives 2.
  PosixFiles files((dir.path() / "gone").string());
  const std::vector<std::uint8_t> bytes(36, 1);
  const auto failure = FailureOf([&] { files.CreateWhole("25ORVAN.CFG", bytes); });
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->dos_error(), 3);
  EXPECT_EQ(failure->file_name(), "25ORVAN.CFG");
}

// One holder at a time, whether in this process or another; the holder's own opens and
// closes of the file keep the lock.
TEST(PosixFiles, TheSessionLockHasOneHolder) {
  TempDir dir;
  WriteFile(dir.path() / "25orvan.cfg", std::string(36, 'x'));
  {
    PosixFiles first(dir.path().string());
    ASSERT_TRUE(first.LockForSession("25ORVAN.CFG"));
    // The read opens and closes the locked file through the holder, which must not release the
    // lock before the second store asks for it.
    ReadAll(first, "25ORVAN.CFG");
    PosixFiles second(dir.path().string());
    EXPECT_FALSE(second.LockForSession("25ORVAN.CFG")) << "held by the first";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      PosixFiles other(dir.path().string());
      ::_exit(other.LockForSession("25ORVAN.CFG") ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another process is refused";
  }
  // Both stores of the block are destroyed by now, and with them the lock, so a new store can take
  // it.
  PosixFiles after(dir.path().string());
  EXPECT_TRUE(after.LockForSession("25ORVAN.CFG")) << "free once its holder is gone";
  // A missing file raises error 2; the answer false is kept for a lock that someone else holds.
  const auto failure = FailureOf([&] { after.LockForSession("MISSING.CFG"); });
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->dos_error(), 2);
}

TEST(PosixFiles, TheWorkingDirectoryIsFollowed) {
  TempDir dir;
  WriteFile(dir.path() / "HERE.DAT", "");
  // Built without a directory and before the move, so the second lookup succeeds only if the
  // working directory is looked up at each call and not fixed at construction.
  PosixFiles files;
  EXPECT_FALSE(files.FileExists("HERE.DAT"));
  dir.Enter();
  EXPECT_TRUE(files.FileExists("here.dat"));
}

}  // namespace
}  // namespace orvanta::dos
