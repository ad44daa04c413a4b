// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/dos/posix_file_replacer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/core/program_exit.h"
#include "platform/dos/files.h"

namespace orvanta::dos {

namespace {

// The directory part of a path ("." for a bare name) and the name in it.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

class PosixReplacementFile final : public ReplacementFile {
 public:
  PosixReplacementFile(std::string target, std::string directory, std::string temporary, int fd)
      : target_(std::move(target)),
        directory_(std::move(directory)),
        temporary_(std::move(temporary)),
        fd_(fd) {}
  ~PosixReplacementFile() override {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(temporary_.c_str());
  }
  PosixReplacementFile(const PosixReplacementFile&) = delete;
  PosixReplacementFile& operator=(const PosixReplacementFile&) = delete;

  void Write(std::span<const std::uint8_t> bytes) override {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) Fail();
      if (n == 0) FailFileOperation(kDiskWriteError, target_);
      done += static_cast<std::size_t>(n);
    }
  }

  void Commit() override {
    if (::fsync(fd_) != 0) Fail();
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0 && errno != EINTR) Fail();
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) Fail();
    committed_ = true;
    // The rename itself is durable once the directory is; a directory that cannot be
    // flushed (some file systems) still holds the renamed file.
    const int dir_fd = ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd >= 0) {
      ::fsync(dir_fd);
      ::close(dir_fd);
    }
  }

 private:
  // errno as the DOS error; an error without a DOS meaning of its own is a write error.
  [[noreturn]] void Fail() const {
    const int dos_error = DosErrorFromErrno(errno);
    FailFileOperation(dos_error == kDiskReadError ? kDiskWriteError : dos_error, target_);
  }

  std::string target_;
  std::string directory_;
  std::string temporary_;
  int fd_;
  bool committed_ = false;
};

}  // namespace

std::unique_ptr<ReplacementFile> PosixFileReplacer::Replace(std::string_view path) {
  const std::string target(path);
  const auto [directory, name] = SplitPath(target);
  if (name.empty() || name == "." || name == ".." || target.find('\0') != std::string::npos) {
    FailFileOperation(kPathNotFound, target);
  }
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    FailFileOperation(kAccessDenied, target);
  }
  // A name of our own in the target's directory, so that the rename stays on one file
  // system; O_EXCL never takes over a file that is already there.
  const std::string prefix = (directory == "/" ? "/" : directory + "/") + "." + name + ".";
  for (int attempt = 0;; ++attempt) {
    const std::string temporary =
        prefix + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
    int fd = -1;
    do {
      fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0) {
      return std::make_unique<PosixReplacementFile>(target, directory, temporary, fd);
    }
    if (errno != EEXIST || attempt == 99) {
      // Creating a file fails with "no such file" only when its directory is missing.
      const int dos_error = errno == ENOENT ? kPathNotFound : DosErrorFromErrno(errno);
      FailFileOperation(dos_error == kDiskReadError ? kDiskWriteError : dos_error, target);
    }
  }
}

}  // namespace orvanta::dos
