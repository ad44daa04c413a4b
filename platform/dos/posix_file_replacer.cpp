// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/dos/posix_file_replacer.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/dos/files.h"

namespace orvanta::dos {

namespace {

constexpr int kMostLinks = 40;               // as the kernel follows them
constexpr int kMostNameAttempts = 100;       // random names: a second one is already rare
constexpr std::size_t kMostNameChars = 200;  // the temporary name stays within NAME_MAX

// The directory part of a path ("." for a bare name) and the name in it.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// The failure of the operation on shown that set errno. Creating a file fails with "no
// such file" only when its directory is missing; an error without a DOS meaning of its own
// is a write error.
[[noreturn]] void FailWith(int error, const std::string& shown) {
  int dos_error = error == ENOENT ? kPathNotFound : DosErrorFromErrno(error);
  if (dos_error == kDiskReadError) dos_error = kDiskWriteError;
  throw WriteFailure(dos_error, shown, std::strerror(error));
}

std::string RandomTag() {
  std::uint64_t bits = 0;
  if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != sizeof bits) {
    bits = (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
  }
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string tag;
  for (int i = 0; i < 10; ++i, bits /= 36) tag.push_back(kDigits[bits % 36]);
  return tag;
}

constexpr std::string_view kTemporaryEnding = ".tmp";

// A temporary name's variable part: the writer's process id, so that a later writer can
// tell a temporary left by a killed one, and a random part.
std::string OwnTag() {
  return std::to_string(::getpid()) + "-" + RandomTag();
}

// The writer's process id of a temporary name given by OwnTag, or 0 for any other name.
pid_t WriterOf(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix) || !name.ends_with(kTemporaryEnding)) return 0;
  const std::string_view tag =
      name.substr(prefix.size(), name.size() - prefix.size() - kTemporaryEnding.size());
  const std::size_t dash = tag.find('-');
  if (dash == std::string_view::npos || dash + 1 == tag.size()) return 0;
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(tag.data(), tag.data() + dash, pid);
  return error == std::errc() && end == tag.data() + dash && pid > 0 ? pid : 0;
}

// A writer killed between naming its file and renaming it leaves the temporary behind:
// the next writer of the same target removes those whose writer is gone. A process that
// may not be signalled (another user's) still runs; a directory or an unreadable folder
// is left alone.
void RemoveStaleTemporaries(const std::string& directory, std::string_view prefix) {
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const pid_t writer = WriterOf(entry->d_name, prefix);
    if (writer == 0 || ::kill(writer, 0) == 0 || errno != ESRCH) continue;
    ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

// The path under which the kernel shows an open file; linking it gives the file a name.
std::string ProcessFdPath(int fd) {
  return "/proc/self/fd/" + std::to_string(fd);
}

// An unnamed file needs the kernel's O_TMPFILE on the file system and /proc to link it.
bool UnnamedFileUnsupported(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// The file that path names: its links followed, each relative one from its own directory.
// A link to nothing yet names the file to be created. Fails with ELOOP on a cycle.
std::string FollowLinks(std::string path, const std::string& shown) {
  for (int hops = 0; hops <= kMostLinks; ++hops) {
    std::vector<char> target(4096);
    ssize_t length = 0;
    for (;;) {
      length = ::readlink(path.c_str(), target.data(), target.size());
      if (length < 0 || static_cast<std::size_t>(length) < target.size()) break;
      target.resize(target.size() * 2);
    }
    if (length < 0) return path;  // no link (or nothing there): the path itself
    const std::string link(target.data(), static_cast<std::size_t>(length));
    if (link.front() == '/') {
      path = link;
    } else {
      const std::string directory = SplitPath(path).first;
      path = (directory == "/" ? "/" : directory + "/") + link;
    }
  }
  FailWith(ELOOP, shown);
}

// Where a replacement's content goes before it takes the target's place.
struct Temporary {
  std::string target;
  std::string prefix;  // of the temporary names beside the target
  std::string named;   // the temporary's name; empty for an unnamed file not linked yet
  bool unnamed = false;
  bool only_if_absent = false;
};

class PosixReplacementFile final : public ReplacementFile {
 public:
  // Writes into fd; with a temporary, Commit puts that file at its target.
  PosixReplacementFile(const ReplacerHooks& hooks, std::string shown, int fd, bool close_fd,
                       std::optional<Temporary> temporary = std::nullopt)
      : hooks_(hooks),
        shown_(std::move(shown)),
        fd_(fd),
        close_fd_(close_fd),
        temporary_(std::move(temporary)) {}
  ~PosixReplacementFile() override {
    if (fd_ >= 0 && close_fd_) ::close(fd_);
    if (temporary_ && !temporary_->named.empty()) ::unlink(temporary_->named.c_str());
  }
  PosixReplacementFile(const PosixReplacementFile&) = delete;
  PosixReplacementFile& operator=(const PosixReplacementFile&) = delete;

  void Write(std::span<const std::uint8_t> bytes) override {
    if (fd_ < 0) FailWith(EBADF, shown_);
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n =
          Fault(ReplaceStep::kWrite) ? -1 : ::write(fd_, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) FailWith(errno, shown_);
      if (n == 0) FailWith(ENOSPC, shown_);
      done += static_cast<std::size_t>(n);
    }
  }

  bool Commit() override {
    if (fd_ < 0) FailWith(EBADF, shown_);
    const bool replacing = temporary_.has_value();
    if (Fault(ReplaceStep::kSync) || ::fsync(fd_) != 0) {
      // Devices, pipes and terminals have nothing to make durable.
      if (replacing || (errno != EINVAL && errno != EROFS && errno != ENOTSUP)) {
        FailWith(errno, shown_);
      }
    }
    if (replacing && temporary_->unnamed) {
      // A file created only if absent is linked at its target at once: nothing to rename.
      if (temporary_->only_if_absent) {
        if (Fault(ReplaceStep::kPutInPlace) || !LinkUnnamed(temporary_->target)) {
          if (errno == EEXIST) return false;
          FailWith(errno, shown_);
        }
        temporary_.reset();
        CloseFd();
        SyncDirectoryOf(target_directory_);
        return true;
      }
      NameUnnamed();
    }
    CloseFd();
    if (!replacing) return true;

    const Temporary& t = *temporary_;
    if (t.only_if_absent) {
      // A link never takes the place of a file that is there: the one that came first stays.
      if (Fault(ReplaceStep::kPutInPlace) || ::link(t.named.c_str(), t.target.c_str()) != 0) {
        if (errno == EEXIST) return false;
        FailWith(errno, shown_);
      }
      if (!Fault(ReplaceStep::kRemoveTemporary)) ::unlink(t.named.c_str());
    } else if (Fault(ReplaceStep::kPutInPlace) ||
               ::rename(t.named.c_str(), t.target.c_str()) != 0) {
      FailWith(errno, shown_);
    }
    temporary_.reset();
    SyncDirectoryOf(target_directory_);
    return true;
  }

  void SetTargetDirectory(std::string directory) { target_directory_ = std::move(directory); }

 private:
  bool Fault(ReplaceStep step) const {
    if (!hooks_.before_step) return false;
    const int error = hooks_.before_step(step);
    if (error != 0) errno = error;
    return error != 0;
  }

  bool LinkUnnamed(const std::string& name) const {
    return ::linkat(AT_FDCWD, ProcessFdPath(fd_).c_str(), AT_FDCWD, name.c_str(),
                    AT_SYMLINK_FOLLOW) == 0;
  }

  // Gives the unnamed file a temporary name, since a link cannot replace the target; a
  // writer killed before the rename leaves that name, which tells its process id.
  void NameUnnamed() {
    for (int attempt = 1;; ++attempt) {
      const std::string named = temporary_->prefix +
                                (hooks_.temporary_tag ? hooks_.temporary_tag() : OwnTag()) +
                                std::string(kTemporaryEnding);
      if (!Fault(ReplaceStep::kNameTemporary) && LinkUnnamed(named)) {
        temporary_->named = named;
        return;
      }
      if (errno != EEXIST || attempt >= kMostNameAttempts) FailWith(errno, shown_);
    }
  }

  void CloseFd() {
    const int fd = std::exchange(fd_, -1);
    if (close_fd_ && (Fault(ReplaceStep::kClose) || ::close(fd) != 0) && errno != EINTR) {
      FailWith(errno, shown_);
    }
  }

  // The new name is durable once the directory is; a directory that cannot be flushed
  // (some file systems) still holds the file.
  void SyncDirectoryOf(const std::string& directory) const {
    if (Fault(ReplaceStep::kSyncDirectory)) return;
    const int dir_fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd >= 0) {
      ::fsync(dir_fd);
      ::close(dir_fd);
    }
  }

  const ReplacerHooks& hooks_;
  std::string shown_;
  int fd_;
  bool close_fd_;
  std::optional<Temporary> temporary_;  // none: written directly, or already in place
  std::string target_directory_;
};

// Opens the file that takes the target's place: unnamed in the target's directory where
// the system allows it, so that nothing is left if the writer is killed, else under a
// name of its own. Returns -1 with errno set on failure.
int OpenTemporary(const ReplacerHooks& hooks, const std::string& directory, Temporary& temporary,
                  mode_t mode, const std::function<bool(ReplaceStep)>& fault) {
  if (!hooks.named_temporaries && ::access("/proc/self/fd", X_OK) == 0) {
    int fd = -1;
    do {
      fd = fault(ReplaceStep::kCreateTemporary)
               ? -1
               : ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0 || !UnnamedFileUnsupported(errno)) {
      temporary.unnamed = fd >= 0;
      return fd;
    }
  }
  // O_EXCL never opens what is already there, a link planted there included.
  for (int attempt = 1;; ++attempt) {
    temporary.named = temporary.prefix + (hooks.temporary_tag ? hooks.temporary_tag() : OwnTag()) +
                      std::string(kTemporaryEnding);
    int fd = -1;
    do {
      fd = fault(ReplaceStep::kCreateTemporary)
               ? -1
               : ::open(temporary.named.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY,
                        mode);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0) return fd;
    if (errno != EEXIST || attempt >= kMostNameAttempts) {
      temporary.named.clear();
      return -1;
    }
  }
}

}  // namespace

std::unique_ptr<ReplacementFile> PosixFileReplacer::Replace(std::string_view path,
                                                            const ReplaceOptions& options) {
  const std::string shown(path);
  const std::function<bool(ReplaceStep)> fault = [&](ReplaceStep step) {
    const int error = hooks_.before_step ? hooks_.before_step(step) : 0;
    if (error != 0) errno = error;
    return error != 0;
  };
  if (shown.find('\0') != std::string::npos) FailWith(ENOENT, shown);
  auto write_directly = [&](const std::string& name_to_open) {
    int fd = -1;
    do {
      fd = fault(ReplaceStep::kCreateTemporary)
               ? -1
               : ::open(name_to_open.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) FailWith(errno, shown);
    return std::make_unique<PosixReplacementFile>(hooks_, shown, fd, true);
  };
  // A link to a pipe or a socket (/dev/stdout, /dev/fd/N, a shell's >(...)) reads as no
  // path ("pipe:[...]"); what such a name reaches is written through the name itself.
  struct stat reached {};
  if (!options.only_if_absent && ::stat(shown.c_str(), &reached) == 0 &&
      !S_ISREG(reached.st_mode) && !S_ISDIR(reached.st_mode)) {
    return write_directly(shown);
  }
  const std::string target = FollowLinks(shown, shown);
  const auto [directory, name] = SplitPath(target);
  // A name ending in a slash names no file to create.
  if (name.empty() || name == "." || name == "..") FailWith(ENOENT, shown);

  struct stat existing {};
  const bool exists = ::lstat(target.c_str(), &existing) == 0;
  if (!exists && errno != ENOENT) FailWith(errno, shown);
  if (exists && S_ISDIR(existing.st_mode)) FailWith(EISDIR, shown);
  if (exists && !S_ISREG(existing.st_mode) && !options.only_if_absent) {
    return write_directly(target);
  }
  // A file the user may not write stays, as an open for writing would refuse it: the
  // folder's write permission that the rename needs does not make the file the user's.
  if (exists && !options.only_if_absent &&
      (fault(ReplaceStep::kCheckAccess) ||
       ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)) {
    FailWith(errno, shown);
  }

  // Beside the target, so that the rename stays on one file system.
  // Appended piece by piece: GCC 12 warns falsely of "." + a temporary (-Wrestrict).
  std::string name_prefix = ".";
  name_prefix.append(name, 0, kMostNameChars).push_back('.');
  Temporary temporary;
  temporary.target = target;
  temporary.only_if_absent = options.only_if_absent;
  temporary.prefix = (directory == "/" ? "/" : directory + "/") + name_prefix;
  RemoveStaleTemporaries(directory, name_prefix);
  const mode_t new_mode = static_cast<mode_t>(options.new_file_mode & 07777);
  const int fd = OpenTemporary(hooks_, directory, temporary, new_mode, fault);
  if (fd < 0) FailWith(errno, shown);
  auto file = std::make_unique<PosixReplacementFile>(hooks_, shown, fd, true, temporary);
  file->SetTargetDirectory(directory);
  if (exists && S_ISREG(existing.st_mode)) {
    // Owner first: a change of owner clears the set-id bits that the mode then sets.
    // Only a privileged process may give a file away; others keep their own.
    if (fault(ReplaceStep::kKeepOwnerAndMode) ||
        (::fchown(fd, existing.st_uid, existing.st_gid) != 0 && errno != EPERM) ||
        ::fchmod(fd, existing.st_mode & 07777) != 0) {
      FailWith(errno, shown);
    }
  }
  return file;
}

namespace {

class PosixUpdateLock final : public UpdateLock {
 public:
  explicit PosixUpdateLock(int fd) : fd_(fd) {}
  ~PosixUpdateLock() override { ::close(fd_); }
  PosixUpdateLock(const PosixUpdateLock&) = delete;
  PosixUpdateLock& operator=(const PosixUpdateLock&) = delete;

 private:
  int fd_;
};

}  // namespace

std::unique_ptr<UpdateLock> PosixFileReplacer::LockForUpdate(std::string_view path) {
  const std::string lock_path = std::string(path) + ".lock";
  int fd = -1;
  do {
    fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) FailWith(errno, lock_path);
  int locked = -1;
  do {
    locked = ::flock(fd, LOCK_EX);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0 && errno != ENOLCK && errno != EOPNOTSUPP) {
    const int error = errno;
    ::close(fd);
    FailWith(error, lock_path);
  }
  return std::make_unique<PosixUpdateLock>(fd);
}

std::unique_ptr<ReplacementFile> PosixFileReplacer::StandardOutput() {
  return std::make_unique<PosixReplacementFile>(hooks_, std::string(kStandardOutputName),
                                                STDOUT_FILENO, false);
}

}  // namespace orvanta::dos
