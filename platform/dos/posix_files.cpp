// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/dos/posix_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include "platform/core/program_exit.h"

namespace orvanta::dos {

namespace {

constexpr int kFileNotOpen = 103;

char UpperAscii(char ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

bool IsRegularFile(const std::string& path) {
  return IsEntryOfKind(path, EntryKind::kRegularFile);
}

bool Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

// A DOS name is one name in the directory; separators would reach elsewhere.
bool IsPlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

class PosixOpenFile final : public OpenFile {
 public:
  PosixOpenFile(int fd, std::string dos_name) : fd_(fd), name_(std::move(dos_name)) {}
  ~PosixOpenFile() override {
    if (fd_ >= 0) ::close(fd_);
  }
  PosixOpenFile(const PosixOpenFile&) = delete;
  PosixOpenFile& operator=(const PosixOpenFile&) = delete;

  std::int64_t Size() override {
    CheckOpen();
    struct stat info {};
    if (::fstat(fd_, &info) != 0) Fail();
    return static_cast<std::int64_t>(info.st_size);
  }

  std::int64_t Position() override {
    CheckOpen();
    const off_t at = ::lseek(fd_, 0, SEEK_CUR);
    if (at < 0) Fail();
    return static_cast<std::int64_t>(at);
  }

  void Seek(std::int64_t byte_offset) override {
    CheckOpen();
    if (::lseek(fd_, static_cast<off_t>(byte_offset), SEEK_SET) < 0) Fail();
  }

  void Read(std::span<std::uint8_t> bytes) override {
    CheckOpen();
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::read(fd_, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) Fail();
      if (n == 0) FailFileOperation(kDiskReadError, name_);  // the file ended first
      done += static_cast<std::size_t>(n);
    }
  }

  // A write that fails part of the way (a full disk) is undone as far as the disk lets
  // it: the bytes it overwrote are put back and the file cut to its old size, so that a
  // record being written is either the old one or the new one, never a mix.
  void Write(std::span<const std::uint8_t> bytes) override {
    CheckOpen();
    const off_t start = ::lseek(fd_, 0, SEEK_CUR);
    struct stat info {};
    if (start < 0 || ::fstat(fd_, &info) != 0) Fail(kDiskWriteError);
    const off_t old_size = info.st_size;
    std::vector<std::uint8_t> overwritten(
        start < old_size
            ? std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(old_size - start))
            : 0);
    if (!overwritten.empty() && ::pread(fd_, overwritten.data(), overwritten.size(), start) !=
                                    static_cast<ssize_t>(overwritten.size())) {
      Fail(kDiskWriteError);
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        const int error = n < 0 ? errno : ENOSPC;
        if (done > 0) Undo(start, old_size, overwritten);
        errno = error;
        Fail(kDiskWriteError);
      }
      done += static_cast<std::size_t>(n);
    }
  }

  void Flush() override {
    CheckOpen();
    // Devices and pipes have nothing to make durable.
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) Fail(kDiskWriteError);
  }

  void Close() override {
    CheckOpen();
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0 && errno != EINTR) Fail(kDiskWriteError);
  }

 private:
  void CheckOpen() const {
    if (fd_ < 0) FailFileOperation(kFileNotOpen, name_);
  }
  // Best effort: the error being reported stands whatever this achieves.
  void Undo(off_t start, off_t old_size, const std::vector<std::uint8_t>& overwritten) {
    if (!overwritten.empty()) {
      [[maybe_unused]] const ssize_t n =
          ::pwrite(fd_, overwritten.data(), overwritten.size(), start);
    }
    [[maybe_unused]] const int cut = ::ftruncate(fd_, old_size);
    ::lseek(fd_, start, SEEK_SET);
  }
  // errno as the DOS error; an error with no DOS meaning of its own reads as
  // fallback (a read error, or a write error for the writing operations).
  [[noreturn]] void Fail(int fallback = kDiskReadError) const {
    const int dos_error = DosErrorFromErrno(errno);
    FailFileOperation(dos_error == kDiskReadError ? fallback : dos_error, name_);
  }

  int fd_;
  std::string name_;
};

}  // namespace

bool SameDosName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  }
  return true;
}

bool IsEntryOfKind(const std::string& host_path, EntryKind kind) {
  struct stat info {};
  if (::stat(host_path.c_str(), &info) != 0) return false;
  return kind == EntryKind::kDirectory ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode);
}

std::optional<std::string> FindEntryIgnoringCase(const std::string& directory,
                                                 std::string_view dos_name, EntryKind wanted) {
  const std::string exact(dos_name);
  const std::string prefix = directory + "/";
  if (IsEntryOfKind(prefix + exact, wanted)) return exact;
  std::optional<std::string> other;
  if (DIR* dir = ::opendir(directory.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name == exact || !SameDosName(name, dos_name)) continue;
      if (IsEntryOfKind(prefix + name, wanted)) {
        ::closedir(dir);
        return name;
      }
      if (!other) other = name;
    }
    ::closedir(dir);
  }
  if (Exists(prefix + exact)) return exact;
  return other;
}

PosixFiles::PosixFiles(std::string directory) : directory_(std::move(directory)) {}

PosixFiles::~PosixFiles() {
  for (const int fd : lock_fds_) ::close(fd);
}

bool PosixFiles::FileExists(std::string_view dos_name) {
  if (!IsPlainName(dos_name)) return false;
  const std::optional<std::string> name = FindEntryIgnoringCase(directory_, dos_name);
  return name && IsRegularFile(directory_ + "/" + *name);
}

std::unique_ptr<OpenFile> PosixFiles::Open(std::string_view dos_name, int flags) {
  const std::string shown(dos_name);
  if (!IsPlainName(dos_name)) FailFileOperation(kPathNotFound, shown);
  const std::optional<std::string> name = FindEntryIgnoringCase(directory_, dos_name);
  if (!name && (flags & O_CREAT) == 0) FailFileOperation(kFileNotFound, shown);
  const std::string path = directory_ + "/" + name.value_or(shown);
  int fd = -1;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) FailFileOperation(DosErrorFromErrno(errno), shown);
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);  // a directory opens for reading on the host, never as a DOS file
    FailFileOperation(kAccessDenied, shown);
  }
  if ((flags & O_NONBLOCK) != 0) {
    // Opened without waiting so that a FIFO or a device cannot hang the open; it is no
    // document either, and counts as missing.
    if (!S_ISREG(info.st_mode)) {
      ::close(fd);
      FailFileOperation(kFileNotFound, shown);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  }
  return std::make_unique<PosixOpenFile>(fd, shown);
}

std::unique_ptr<OpenFile> PosixFiles::OpenReadWrite(std::string_view dos_name) {
  return Open(dos_name, O_RDWR);
}

std::unique_ptr<OpenFile> PosixFiles::OpenReadOnly(std::string_view dos_name) {
  return Open(dos_name, O_RDONLY | O_NONBLOCK);
}

std::unique_ptr<OpenFile> PosixFiles::Create(std::string_view dos_name) {
  return Open(dos_name, O_RDWR | O_CREAT | O_TRUNC);
}

void PosixFiles::CreateWhole(std::string_view dos_name, std::span<const std::uint8_t> bytes) {
  const std::string shown(dos_name);
  if (!IsPlainName(dos_name)) FailFileOperation(kPathNotFound, shown);
  constexpr unsigned kOwnerOnly = 0600;  // the file holds names and days of birth
  try {
    const auto file = replacer_.Replace(directory_ + "/" + shown, {kOwnerOnly, true});
    file->Write(bytes);
    file->Commit();
  } catch (const WriteFailure& failure) {
    // Named as the program names it; the system's reason kept for a caller that shows it.
    throw WriteFailure(failure.dos_error(), shown, failure.reason());
  }
}

bool PosixFiles::LockForSession(std::string_view dos_name) {
  const std::string shown(dos_name);
  if (!IsPlainName(dos_name)) FailFileOperation(kPathNotFound, shown);
  const std::optional<std::string> name = FindEntryIgnoringCase(directory_, dos_name);
  if (!name) FailFileOperation(kFileNotFound, shown);
  const std::string path = directory_ + "/" + *name;
  int fd = -1;
  do {
    // Never waits for a FIFO's writer; only a regular file is locked.
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) FailFileOperation(DosErrorFromErrno(errno), shown);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    FailFileOperation(kAccessDenied, shown);
  }
  int locked = -1;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return false;
    // A file system without locks cannot tell; the editor goes on as before.
    if (error == ENOLCK || error == EOPNOTSUPP) return true;
    errno = error;
    FailFileOperation(DosErrorFromErrno(error), shown);
  }
  lock_fds_.push_back(fd);
  return true;
}

}  // namespace orvanta::dos
