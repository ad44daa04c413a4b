// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/dos/posix_file_replacer.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

class PosixReplacementFile final : public ReplacementFile {
 public:
  // Writes into fd; with a temporary name, Commit puts that file at target.
  PosixReplacementFile(const ReplacerHooks& hooks, std::string shown, int fd, bool close_fd,
                       std::string target = {}, std::string temporary = {},
                       bool only_if_absent = false)
      : hooks_(hooks),
        shown_(std::move(shown)),
        fd_(fd),
        close_fd_(close_fd),
        target_(std::move(target)),
        temporary_(std::move(temporary)),
        only_if_absent_(only_if_absent) {}
  ~PosixReplacementFile() override {
    if (fd_ >= 0 && close_fd_) ::close(fd_);
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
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
    const bool replacing = !temporary_.empty();
    if (Fault(ReplaceStep::kSync) || ::fsync(fd_) != 0) {
      // Devices, pipes and terminals have nothing to make durable.
      if (replacing || (errno != EINVAL && errno != EROFS && errno != ENOTSUP)) {
        FailWith(errno, shown_);
      }
    }
    const int fd = std::exchange(fd_, -1);
    if (close_fd_ && (Fault(ReplaceStep::kClose) || ::close(fd) != 0) && errno != EINTR) {
      FailWith(errno, shown_);
    }
    if (!replacing) return true;

    if (only_if_absent_) {
      // A link never takes the place of a file that is there: the one that came first stays.
      if (Fault(ReplaceStep::kPutInPlace) || ::link(temporary_.c_str(), target_.c_str()) != 0) {
        if (errno == EEXIST) return false;
        FailWith(errno, shown_);
      }
      if (!Fault(ReplaceStep::kRemoveTemporary)) ::unlink(temporary_.c_str());
    } else if (Fault(ReplaceStep::kPutInPlace) ||
               ::rename(temporary_.c_str(), target_.c_str()) != 0) {
      FailWith(errno, shown_);
    }
    const std::string directory = SplitPath(target_).first;
    temporary_.clear();
    // The new name is durable once the directory is; a directory that cannot be flushed
    // (some file systems) still holds the file.
    if (!Fault(ReplaceStep::kSyncDirectory)) {
      const int dir_fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (dir_fd >= 0) {
        ::fsync(dir_fd);
        ::close(dir_fd);
      }
    }
    return true;
  }

 private:
  bool Fault(ReplaceStep step) const {
    if (!hooks_.before_step) return false;
    const int error = hooks_.before_step(step);
    if (error != 0) errno = error;
    return error != 0;
  }

  const ReplacerHooks& hooks_;
  std::string shown_;
  int fd_;
  bool close_fd_;
  std::string target_;
  std::string temporary_;  // empty: written directly, or already in place
  bool only_if_absent_;
};

}  // namespace

std::unique_ptr<ReplacementFile> PosixFileReplacer::Replace(std::string_view path,
                                                            const ReplaceOptions& options) {
  const std::string shown(path);
  const auto fault = [&](ReplaceStep step) {
    const int error = hooks_.before_step ? hooks_.before_step(step) : 0;
    if (error != 0) errno = error;
    return error != 0;
  };
  if (shown.find('\0') != std::string::npos) FailWith(ENOENT, shown);
  const std::string target = FollowLinks(shown, shown);
  const auto [directory, name] = SplitPath(target);
  // A name ending in a slash names no file to create.
  if (name.empty() || name == "." || name == "..") FailWith(ENOENT, shown);

  struct stat existing {};
  const bool exists = ::lstat(target.c_str(), &existing) == 0;
  if (!exists && errno != ENOENT) FailWith(errno, shown);
  if (exists && S_ISDIR(existing.st_mode)) FailWith(EISDIR, shown);
  if (exists && !S_ISREG(existing.st_mode) && !options.only_if_absent) {
    int fd = -1;
    do {
      fd = fault(ReplaceStep::kCreateTemporary)
               ? -1
               : ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) FailWith(errno, shown);
    return std::make_unique<PosixReplacementFile>(hooks_, shown, fd, true);
  }

  // A name of our own beside the target, so that the rename stays on one file system;
  // O_EXCL never opens what is already there, a link planted there included.
  const std::string prefix =
      (directory == "/" ? "/" : directory + "/") + "." + name.substr(0, kMostNameChars) + ".";
  const mode_t new_mode = static_cast<mode_t>(options.new_file_mode & 07777);
  for (int attempt = 1;; ++attempt) {
    const std::string temporary =
        prefix + (hooks_.temporary_tag ? hooks_.temporary_tag() : RandomTag()) + ".tmp";
    int fd = -1;
    do {
      fd = fault(ReplaceStep::kCreateTemporary)
               ? -1
               : ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY,
                        new_mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
      if (errno == EEXIST && attempt < kMostNameAttempts) continue;
      FailWith(errno, shown);
    }
    auto file = std::make_unique<PosixReplacementFile>(hooks_, shown, fd, true, target, temporary,
                                                       options.only_if_absent);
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
}

std::unique_ptr<ReplacementFile> PosixFileReplacer::StandardOutput() {
  return std::make_unique<PosixReplacementFile>(hooks_, std::string(kStandardOutputName),
                                                STDOUT_FILENO, false);
}

}  // namespace orvanta::dos
