// SPDX-License-Identifier: GPL-2.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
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

// Exercises replacing a file as a whole: Replace opens a target, Write adds bytes, Commit puts
// them in place, and a file dropped before Commit leaves the earlier content. Several tests run
// once with a named and once with an unnamed temporary, since only the unnamed one has a step that
// gives it a name. The replacer takes a function called at each step, a function that supplies
// name tags, and the flag asking for named temporaries; through these the tests inject errors,
// kills and name clashes. Directory listings then show whatever was left behind. The last test
// holds the in-memory files to the same rule.
std::span<const std::uint8_t> Bytes(std::string_view text) {
  // A view of the text's own memory and not a copy, so the text has to outlive the span. The
  // literals and local strings passed in do.
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Gives the RuntimeError that the body throws, or nothing when it returns normally; exceptions of
// other types pass through and fail the test. The result holds only the RuntimeError part, so a
// test that needs reason() catches WriteFailure itself.
std::optional<RuntimeError> FailureOf(const std::function<void()>& body) {
  try {
    body();
  } catch (const RuntimeError& failure) {
    return failure;
  }
  return std::nullopt;
}

// A path that cannot be opened gives an empty string, so a missing target shows up as wrong
// content. On a fifo the read goes on until the writing side is closed.
std::string ReadHostFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Dot files are listed too, which matters because the temporaries' names begin with a dot. The
// iterator promises no order, so the names are sorted to compare with a fixed list.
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
  // The temporary is made beside the target, here in sub, because a rename cannot cross file
  // systems. With a relative path that folder has to be found from the working directory.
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
    // Leaving the block destroys the file with no Commit, just as an exception between Write and
    // Commit would, and that has to take the temporary along.
    file->Write(Bytes("half a calend"));
  }
  EXPECT_EQ(ReadHostFile(target), "earlier calendar");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"cal.ics"});
}

// Uses lstat, so a link reports itself and not what it points at; that is how a test can tell a
// regular file from a link put in its place. The file type stays in the result, so callers mask
// with 07777 to compare permissions or ask S_ISREG and its kin.
mode_t ModeOf(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info.st_mode;
}

// Every kind of target, each replaced (or written) with "new" and then looked at.
TEST(PosixFileReplacer, EachKindOfTarget) {
  TempDir dir;
  const auto& d = dir.path();
  std::filesystem::create_directory(d / "elsewhere");
  // Fixes the mode of newly made files: 0666 without the bits of 022 is 0644. The mask belongs to
  // the whole process, so it is put back at the end for the tests that follow.
  const mode_t old_mask = ::umask(022);
  const struct {
    const char* what;
    // Run inside the loop, not when the table is built, so each case finds only the empty folder
    // "elsewhere" and the second round can build the same files and links again.
    std::function<void()> arrange;
    std::string path;                  // as given to Replace
    std::string content_at;            // where the new bytes are to be read
    mode_t mode;                       // of the file written
    std::vector<std::string> entries;  // of d afterwards
  } cases[] = {
      {"a new file: 0666 less the umask",
       [] {},
       "new.ics",
       "new.ics",
       0644,
       {"elsewhere", "new.ics"}},
      {"an existing file of mode 0600 keeps it",
       [&] {
         WriteFile(d / "private.ics", "old");
         // 0600 differs from the 0644 that a new file would get, so a mode that was not carried
         // over shows. The 0640 of the next case serves the same end.
         std::filesystem::permissions(d / "private.ics", std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::owner_write);
       },
       "private.ics",
       "private.ics",
       0600,
       {"elsewhere", "private.ics"}},
      {"a link: its target is replaced, the link stays",
       [&] {
         WriteFile(d / "elsewhere" / "real.ics", "old");
         std::filesystem::permissions(d / "elsewhere" / "real.ics",
                                      std::filesystem::perms::owner_read |
                                          std::filesystem::perms::owner_write |
                                          std::filesystem::perms::group_read);
         // The link's text is relative and counts from the folder the link is in.
         std::filesystem::create_symlink("elsewhere/real.ics", d / "link.ics");
       },
       "link.ics",
       "elsewhere/real.ics",
       0640,
       {"elsewhere", "link.ics"}},
      {"a link to a link to nothing yet: the file is made there",
       [&] {
         // Two hops with nothing at the end: first.ics leads to hop.ics, which leads to
         // elsewhere/made.ics. With no earlier file to take a mode from, the umask decides.
         std::filesystem::create_symlink("hop.ics", d / "first.ics");
         std::filesystem::create_symlink("elsewhere/made.ics", d / "hop.ics");
       },
       "first.ics",
       "elsewhere/made.ics",
       0644,
       {"elsewhere", "first.ics", "hop.ics"}},
  };
  for (const bool named : {false, true})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (named ? ", named temporary" : ", unnamed temporary"));
      // The paths in the table are relative, so the process must be standing in this directory
      // both for Replace and for the checks.
      dir.Enter();
      c.arrange();
      PosixFileReplacer replacer({nullptr, nullptr, named});
      auto file = replacer.Replace(c.path);
      file->Write(Bytes("new"));
      EXPECT_TRUE(file->Commit());
      // Destroyed before the folders are listed, so that anything the file clears away at its end
      // is gone by then.
      file.reset();
      EXPECT_EQ(ReadHostFile(d / c.content_at), "new");
      EXPECT_EQ(ModeOf(d / c.content_at) & 07777, c.mode);
      EXPECT_TRUE(S_ISREG(ModeOf(d / c.content_at)));
      EXPECT_EQ(Entries(d), c.entries) << "links stay links, no temporary file";
      // One file where the case writes through a link into this folder, otherwise none. A
      // temporary forgotten beside the link's real target would raise the count.
      EXPECT_EQ(Entries(d / "elsewhere").size(), c.content_at.starts_with("elsewhere") ? 1u : 0u);
      // Empties both folders for the next case but keeps "elsewhere" itself, which is made only
      // once. Removing a link deletes the link and not its target, hence the second loop.
      for (const auto& entry : std::filesystem::directory_iterator(d)) {
        if (entry.path().filename() != "elsewhere") std::filesystem::remove(entry.path());
      }
      for (const auto& entry : std::filesystem::directory_iterator(d / "elsewhere")) {
        std::filesystem::remove(entry.path());
      }
    }
  ::umask(old_mask);
}

TEST(PosixFileReplacer, AFifoIsWrittenDirectlyAndStays) {
  TempDir dir;
  const auto fifo = dir.path() / "pipe.ics";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The reader takes everything until the writer closes.
  auto read = std::async(std::launch::async, [&] { return ReadHostFile(fifo); });
  const std::string calendar(200000, 'c');  // more than a pipe holds
  PosixFileReplacer replacer;
  // Opening a fifo for writing waits until someone opens it for reading, which is why the reading
  // thread is started first.
  auto file = replacer.Replace(fifo.string());
  file->Write(Bytes(calendar));
  EXPECT_TRUE(file->Commit());
  // The reader sees the end only when the writing side is closed, so the file has to go before
  // read.get() waits for the result.
  file.reset();
  EXPECT_EQ(read.get(), calendar);
  EXPECT_TRUE(S_ISFIFO(ModeOf(fifo)));
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"pipe.ics"});
}

// /dev/stdout, /dev/fd/N and a shell's >(...) are links that read "pipe:[...]", no path;
// through a link to a file they still replace the file.
TEST(PosixFileReplacer, ALinkToAPipeIsWrittenThroughIt) {
  PosixFileReplacer replacer;
  int ends[2];
  ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
  auto read = std::async(std::launch::async, [read_end = ends[0]] {
    std::string got;
    char buffer[4096];
    // Ends at 0, when no write end is open any more, or at a negative result on an error.
    for (ssize_t n; (n = ::read(read_end, buffer, sizeof buffer)) > 0;) {
      got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
  });
  const std::string calendar(100000, 'k');  // more than a pipe holds
  // The failure is caught here so that the test still reaches the close of the write end below.
  // Without that close the reader would never see an end, and both read.get() and the future's
  // destructor would wait for it for ever.
  const auto failure = FailureOf([&] {
    auto file = replacer.Replace("/dev/fd/" + std::to_string(ends[1]));
    file->Write(Bytes(calendar));
    EXPECT_TRUE(file->Commit());
  });
  ::close(ends[1]);
  EXPECT_EQ(failure ? failure->dos_error() : 0, 0);
  EXPECT_EQ(read.get(), failure ? "" : calendar);
  ::close(ends[0]);

  TempDir dir;
  const auto target = dir.path() / "c.ics";
  WriteFile(target, "old");
  // Opened for reading only: the descriptor is there just to give a /dev/fd link that resolves to
  // c.ics. The new bytes come by replacing the file, so they never pass through this descriptor.
  const int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  {
    auto file = replacer.Replace("/dev/fd/" + std::to_string(fd));
    file->Write(Bytes("new"));
    EXPECT_TRUE(file->Commit());
  }
  ::close(fd);
  EXPECT_EQ(ReadHostFile(target), "new");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"c.ics"});
}

TEST(PosixFileReplacer, ADeviceIsWrittenNeverReplaced) {
  PosixFileReplacer replacer;
  // /dev/null takes whatever is written, while /dev/full answers a write with "no space left",
  // which has to come out as DOS error 101.
  const struct {
    const char* device;
    int dos_error;  // 0: written
  } cases[] = {{"/dev/null", 0}, {"/dev/full", 101}};
  for (const auto& c : cases) {
    if (!std::filesystem::exists(c.device)) continue;
    const auto failure = FailureOf([&] {
      auto file = replacer.Replace(c.device);
      file->Write(Bytes("x"));
      file->Commit();
    });
    EXPECT_EQ(failure ? failure->dos_error() : 0, c.dos_error) << c.device;
    EXPECT_TRUE(S_ISCHR(ModeOf(c.device))) << c.device << " is still the device";
  }
}

// As root a file of another owner keeps its owner and group; any process keeps its own.
TEST(PosixFileReplacer, OwnerAndGroupAreKeptWhereThePermissionsAllow) {
  TempDir dir;
  const auto target = dir.path() / "owned.ics";
  WriteFile(target, "old");
  // Only root may give a file to another owner, so root uses an id that is not its own; a
  // replacement left with root's ids would then show. Any other user sets the ids it already has,
  // which is allowed.
  const uid_t owner = ::geteuid() == 0 ? 4321 : ::geteuid();
  const gid_t group = ::geteuid() == 0 ? 4321 : ::getegid();
  ASSERT_EQ(::chown(target.c_str(), owner, group), 0);
  PosixFileReplacer replacer;
  auto file = replacer.Replace(target.string());
  file->Write(Bytes("new"));
  file->Commit();
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, owner);
  EXPECT_EQ(info.st_gid, group);
  EXPECT_EQ(ReadHostFile(target), "new");
}

// Each step that fails (a full disk, an I/O error) leaves the earlier file whole and no
// temporary file, and names the path once with the system's reason.
TEST(PosixFileReplacer, AFailureAtAnyStepLeavesTheEarlierFile) {
  // Pairs an errno injected at one step with the DOS error and the system text it must turn into.
  // In this table EACCES and EROFS, the refusals of access, become 5 and the others 101.
  const struct {
    ReplaceStep step;
    int error;
    int dos_error;
    const char* reason;
  } cases[] = {
      {ReplaceStep::kCreateTemporary, EACCES, 5, "Permission denied"},
      {ReplaceStep::kKeepOwnerAndMode, EIO, 101, "Input/output error"},
      {ReplaceStep::kWrite, ENOSPC, 101, "No space left on device"},
      {ReplaceStep::kCheckAccess, EROFS, 5, "Read-only file system"},
      {ReplaceStep::kSync, EIO, 101, "Input/output error"},
      {ReplaceStep::kNameTemporary, EMLINK, 101, "Too many links"},
      {ReplaceStep::kClose, EDQUOT, 101, "Disk quota exceeded"},
      {ReplaceStep::kPutInPlace, EXDEV, 101, "Invalid cross-device link"},
  };
  for (const bool named : {false, true})
    for (const auto& c : cases) {
      // A named temporary has its name from the start, so this step does not come; the injected
      // error would never strike and no failure would be seen.
      if (named && c.step == ReplaceStep::kNameTemporary) continue;
      SCOPED_TRACE(std::string(c.reason) + (named ? ", named temporary" : ", unnamed temporary"));
      TempDir dir;
      const auto target = dir.path() / "cal.ics";
      WriteFile(target, "earlier calendar");
      // The first function is asked at each step, and a value other than 0 is taken as the errno
      // of that step. Just the step under test fails here; the steps before it run for real.
      PosixFileReplacer replacer(
          {[&](ReplaceStep step) { return step == c.step ? c.error : 0; }, nullptr, named});
      std::optional<WriteFailure> failure;
      // Depending on the step, the exception comes out of Replace, Write or Commit, so all three
      // are inside. WriteFailure is caught by its own type because reason() is checked below.
      try {
        auto file = replacer.Replace(target.string());
        file->Write(Bytes("new calendar"));
        file->Commit();
      } catch (const WriteFailure& f) {
        failure = f;
      }
      ASSERT_TRUE(failure.has_value());
      EXPECT_EQ(failure->dos_error(), c.dos_error);
      EXPECT_EQ(failure->file_name(), target.string());
      EXPECT_EQ(failure->reason(), c.reason);
      EXPECT_EQ(ReadHostFile(target), "earlier calendar");
      // The file was destroyed as the exception left the try block, so its temporary must be gone
      // by now.
      EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"cal.ics"});
    }
}

// Whatever is planted at the first temporary name, a file, a link to a file of someone
// else's or a directory, stays as it is; the writer takes another name and succeeds.
TEST(PosixFileReplacer, APlantedTemporaryNameIsPassedBy) {
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "named temporary" : "unnamed temporary");
    TempDir dir;
    const auto& d = dir.path();
    WriteFile(d / "victim", "not yours");
    WriteFile(d / ".cal.ics.taken1.tmp", "planted");
    std::filesystem::create_symlink(d / "victim", d / ".cal.ics.taken2.tmp");
    std::filesystem::create_directory(d / ".cal.ics.taken3.tmp");
    int tags = 0;
    PosixFileReplacer replacer({nullptr,
                                [&] {
                                  ++tags;
                                  return tags <= 3 ? "taken" + std::to_string(tags) : "free";
                                },
                                named});
    auto file = replacer.Replace((d / "cal.ics").string());
    file->Write(Bytes("calendar"));
    EXPECT_TRUE(file->Commit());
    // Three clashes and one success: the writer asks for a new tag after each name that is taken
    // and stops asking at the first free one.
    EXPECT_EQ(tags, 4);
    EXPECT_EQ(ReadHostFile(d / "cal.ics"), "calendar");
    // Opening the second planted name as if it were a plain file would have followed the link and
    // overwritten this one.
    EXPECT_EQ(ReadHostFile(d / "victim"), "not yours");
    EXPECT_EQ(ReadHostFile(d / ".cal.ics.taken1.tmp"), "planted");
    EXPECT_EQ(Entries(d), (std::vector<std::string>{".cal.ics.taken1.tmp", ".cal.ics.taken2.tmp",
                                                    ".cal.ics.taken3.tmp", "cal.ics", "victim"}));
  }
}

// A process id that no process has: a child's, once it has ended and been waited for.
pid_t DeadProcessId() {
  const pid_t child = ::fork();
  // _exit ends the child at once, without running the exit handlers or flushing the buffers it
  // copied from the test process.
  if (child == 0) ::_exit(0);
  // Until it is waited for, an ended child still holds its process id and would not yet count as
  // gone.
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

// A writer killed after naming its temporary leaves it; the next write of that target
// removes the temporaries of writers that are gone, and nothing else.
TEST(PosixFileReplacer, TheTemporariesOfAKilledWriterGoWithTheNextWrite) {
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "named temporary" : "unnamed temporary");
    TempDir dir;
    const auto& d = dir.path();
    const std::string dead = std::to_string(DeadProcessId());
    const std::string alive = std::to_string(::getpid());
    WriteFile(d / "cal.ics", "old");
    // This name and the next fit the pattern of a dot, the target's name, a process id, a dash, a
    // tag and .tmp, and their process has ended. They are the two that must be removed.
    WriteFile(d / (".cal.ics." + dead + "-a1b2c3d4e5.tmp"), "half a calendar");
    WriteFile(d / (".cal.ics." + dead + "-z.tmp"), "another half");
    // Same pattern, but the id is that of the running test, so the file may still be in use and
    // stays.
    WriteFile(d / (".cal.ics." + alive + "-a1b2c3d4e5.tmp"), "being written");
    WriteFile(d / (".other.ics." + dead + "-a1b2c3d4e5.tmp"), "not this target's");
    // No dash and tag after the id, so the name does not fit the pattern. The next one fails on
    // the x before the digits.
    WriteFile(d / (".cal.ics." + dead + ".tmp"), "no name of ours");
    WriteFile(d / (".cal.ics.x" + dead + "-a.tmp"), "no name of ours");
    // The name fits and the process is dead, but this is a directory, and only files are cleared
    // away.
    std::filesystem::create_directory(d / (".cal.ics." + dead + "-dir.tmp"));
    PosixFileReplacer replacer({nullptr, nullptr, named});
    auto file = replacer.Replace((d / "cal.ics").string());
    file->Write(Bytes("new"));
    EXPECT_TRUE(file->Commit());
    EXPECT_EQ(ReadHostFile(d / "cal.ics"), "new");
    std::vector<std::string> kept = {
        ".cal.ics." + alive + "-a1b2c3d4e5.tmp",
        ".cal.ics." + dead + "-dir.tmp",
        ".cal.ics." + dead + ".tmp",
        ".cal.ics.x" + dead + "-a.tmp",
        ".other.ics." + dead + "-a1b2c3d4e5.tmp",
        "cal.ics",
    };
    std::sort(kept.begin(), kept.end());  // the process ids' digits decide the order
    EXPECT_EQ(Entries(d), kept);
  }
}

// A writer killed before any step leaves the earlier file whole, and at most its own
// temporary (killed between naming it and the rename), which the next write removes.
TEST(PosixFileReplacer, AWriterKilledAtAnyStepLeavesNothingAfterTheNextWrite) {
  const ReplaceStep steps[] = {ReplaceStep::kCheckAccess,
                               ReplaceStep::kCreateTemporary,
                               ReplaceStep::kKeepOwnerAndMode,
                               ReplaceStep::kWrite,
                               ReplaceStep::kSync,
                               ReplaceStep::kNameTemporary,
                               ReplaceStep::kClose,
                               ReplaceStep::kPutInPlace,
                               ReplaceStep::kSyncDirectory};
  for (const bool named : {false, true}) {
    for (const ReplaceStep killed_at : steps) {
      SCOPED_TRACE("killed before step " + std::to_string(static_cast<int>(killed_at)) +
                   (named ? ", named temporary" : ", unnamed temporary"));
      TempDir dir;
      const auto target = dir.path() / "cal.ics";
      WriteFile(target, "earlier calendar");
      // The writer runs in a child process because the kill ends it on the spot; the test process
      // survives to look at what is left on disk.
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        PosixFileReplacer replacer({[&](ReplaceStep step) {
                                      // SIGKILL cannot be caught, so no destructor or handler of
                                      // the child gets to tidy up. The function is called ahead of
                                      // its step, so the step named here has not been done.
                                      if (step == killed_at) ::raise(SIGKILL);
                                      return 0;
                                    },
                                    nullptr, named});
        auto file = replacer.Replace(target.string());
        file->Write(Bytes("new calendar"));
        file->Commit();
        ::_exit(0);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      // Tells a child that was killed from one that ran to its end. With a named temporary
      // kNameTemporary is never reached, so that child is not struck, commits and exits normally.
      const bool struck = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
      // An unnamed file is never named: that step does not come.
      EXPECT_EQ(struck, named ? killed_at != ReplaceStep::kNameTemporary : true);
      const std::string content = ReadHostFile(target);
      // The rename happens as one step, so the target holds the whole earlier text or the whole
      // new one, depending on where the kill fell. An empty or partial file would match neither.
      EXPECT_TRUE(content == "earlier calendar" || content == "new calendar") << content;
      std::vector<std::string> left = Entries(dir.path());
      std::erase(left, "cal.ics");
      EXPECT_LE(left.size(), 1u);
      for (const std::string& name : left) {
        // The child's process id in the name is what lets a later writer see that the owner is
        // gone.
        EXPECT_TRUE(name.starts_with(".cal.ics." + std::to_string(child) + "-")) << name;
      }

      // The child has been waited for, so its id is free and its temporary counts as left behind.
      // This write must succeed with the leftover present and clear it away.
      PosixFileReplacer replacer({nullptr, nullptr, named});
      auto file = replacer.Replace(target.string());
      file->Write(Bytes("next calendar"));
      EXPECT_TRUE(file->Commit());
      EXPECT_EQ(ReadHostFile(target), "next calendar");
      EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"cal.ics"});
    }
  }
}

// As an ordinary user: a file whose mode forbids writing stays as it was though the folder
// may be written; one that may be written is replaced. Root passes every mode, so the
// check runs in a child that drops its privileges to those of nobody.
TEST(PosixFileReplacer, AFileTheUserMayNotWriteStays) {
  TempDir dir;
  const auto& d = dir.path();
  WriteFile(d / "locked.ics", "kept");
  WriteFile(d / "open.ics", "old");
  std::filesystem::create_symlink("locked.ics", d / "link.ics");
  constexpr uid_t kNobody = 65534;
  if (::geteuid() == 0) {
    // The empty name stands for the folder itself. Nobody has to own it too, since its mode is set
    // to 0700 below and the child must still be able to create files there.
    for (const char* name : {"", "locked.ics", "open.ics"}) {
      ASSERT_EQ(::chown((d / name).c_str(), kNobody, kNobody), 0);
    }
  }
  ::chmod(d.c_str(), 0700);
  ::chmod((d / "locked.ics").c_str(), 0444);
  const pid_t child = ::fork();
  if (child == 0) {
    // The group has to be dropped first, because after setuid the process no longer has the right
    // to change it. 90 is set apart for this failure and tested before the result bits are.
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(90);
    // Expectations that fail in the child would not reach the parent's test result, so the
    // findings travel in the exit status: bit 1 when a locked file was not refused with error 5,
    // bit 2 when the open one was not replaced.
    int result = 0;
    for (const bool named : {false, true}) {
      PosixFileReplacer replacer({nullptr, nullptr, named});
      for (const char* name : {"locked.ics", "link.ics"}) {
        const auto failure = FailureOf([&] {
          auto file = replacer.Replace((d / name).string());
          file->Write(Bytes("new"));
          file->Commit();
        });
        if (!failure || failure->dos_error() != 5) result |= 1;
      }
      auto file = replacer.Replace((d / "open.ics").string());
      file->Write(Bytes("new"));
      if (!file->Commit()) result |= 2;
    }
    ::_exit(result);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 90) << "could not become nobody";
  EXPECT_EQ(WEXITSTATUS(status) & 1, 0) << "a read-only file was not refused with error 5";
  EXPECT_EQ(WEXITSTATUS(status) & 2, 0) << "a writable file was not replaced";
  EXPECT_EQ(ReadHostFile(d / "locked.ics"), "kept");
  EXPECT_EQ(ModeOf(d / "locked.ics") & 07777, 0444u);
  EXPECT_EQ(ReadHostFile(d / "open.ics"), "new");
  EXPECT_EQ(Entries(d), (std::vector<std::string>{"link.ics", "locked.ics", "open.ics"}));
}

TEST(PosixFileReplacer, OnlyIfAbsentKeepsAFileThatCameFirst) {
  TempDir dir;
  const auto target = dir.path() / "25ORVAN.CFG";
  PosixFileReplacer replacer;
  // The mode for a new file, and the wish to create it only if none is there. The target is still
  // absent at this point, so Replace and Write go through and the clash can only be noticed at
  // Commit.
  auto file = replacer.Replace(target.string(), {0600, true});
  file->Write(Bytes("mine"));
  WriteFile(target, "theirs");  // another program creates it meanwhile
  // Losing to the other program is reported as false and not as an exception, and the caller has
  // to look at the result to know that its bytes were dropped.
  EXPECT_FALSE(file->Commit());
  file.reset();
  EXPECT_EQ(ReadHostFile(target), "theirs");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"25ORVAN.CFG"});

  std::filesystem::remove(target);
  file = replacer.Replace(target.string(), {0600, true});
  file->Write(Bytes("mine"));
  EXPECT_TRUE(file->Commit());
  EXPECT_EQ(ReadHostFile(target), "mine");
  EXPECT_EQ(ModeOf(target) & 07777, 0600u);
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"25ORVAN.CFG"});
}

TEST(PosixFileReplacer, FailuresCarryTheirDosErrorNumbers) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "folder");
  // A link that leads to itself: following it never arrives anywhere, so the search has to give up
  // with an error instead of going round for ever.
  std::filesystem::create_symlink("loop", dir.path() / "loop");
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
      {"a link that points at itself", (dir.path() / "loop").string(), 3},
  };
  for (const auto& c : cases) {
    // Replace and Commit stand in one body because the case does not say which of them has to
    // throw.
    const auto failure = FailureOf([&] { replacer.Replace(c.path)->Commit(); });
    ASSERT_TRUE(failure.has_value()) << c.what;
    EXPECT_EQ(failure->dos_error(), c.dos_error) << c.what;
    // The name is reported just as the caller gave it, with its closing slash or empty, and not in
    // a resolved form.
    EXPECT_EQ(failure->file_name(), c.path) << c.what;
  }
  EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"folder", "loop"}));
  EXPECT_TRUE(Entries(dir.path() / "folder").empty());
}

TEST(MemoryFileReplacer, AFullDiskLeavesTheEarlierFileAndNoTemporaryFile) {
  testing::MemoryFiles files;
  files.SetFile("cal.ics", "earlier");
  // "earlier" takes 7 of the 20 bytes. The first write of 10 brings the disk to 17 and fits; the
  // second would need 27 and fails.
  files.SetCapacity(20);
  {
    auto file = files.Replace("cal.ics");
    file->Write(Bytes("0123456789"));
    EXPECT_EQ(files.Names().size(), 2u) << "the temporary file is on the disk";
    const auto failure = FailureOf([&] { file->Write(Bytes("0123456789")); });
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->dos_error(), 101);
    // The error names the target and not the temporary file that was being written.
    EXPECT_EQ(failure->file_name(), "cal.ics");
  }
  EXPECT_EQ(files.Names(), std::vector<std::string>{"cal.ics"});
  EXPECT_EQ(files.FileBytes("cal.ics"),
            std::vector<std::uint8_t>(Bytes("earlier").begin(), Bytes("earlier").end()));

  // The replacer can be used again after a failure: the 7 earlier bytes and 3 new ones fit side by
  // side.
  auto file = files.Replace("cal.ics");
  file->Write(Bytes("new"));
  file->Commit();
  EXPECT_EQ(files.Names(), std::vector<std::string>{"cal.ics"});
  EXPECT_EQ(files.FileBytes("cal.ics")->size(), 3u);
}

}  // namespace
}  // namespace orvanta::dos
