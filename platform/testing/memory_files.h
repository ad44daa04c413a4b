// SPDX-License-Identifier: GPL-2.0-or-later
// Testing files: a directory held in memory, with the conditions that real disks make
// hard to arrange (a read-only file, a full disk, a file that vanishes, a directory of
// a file's name) and counts of what the program did with its files. Names match as on
// the real backend: an exact match first, then case-insensitively. Files replaced whole
// (dos::FileReplacer) live in the same directory, their paths taken as names, and their
// temporary files count against the disk's capacity until they are renamed or removed;
// what goes to the standard output is kept as text.
//
// Every file operation (an existence check, an open or create, and each operation on an
// open file) is counted and logged, so that a test can make operation number n fail the
// way a disk fails it, for n from the first to the last operation of a run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dos/file_replacer.h"
#include "platform/dos/files.h"

namespace orvanta::testing {

// The kinds of file operation, as logged.
enum class FileOperation {
  kExists,
  kOpen,
  kCreate,
  kSize,
  kPosition,
  kSeek,
  kRead,
  kWrite,
  kFlush,
  kClose
};

// How an injected fault strikes its operation.
enum class FileFault {
  // The operation fails as a disk fails it: an open or a create with access denied (5), a
  // read short (what there is is delivered, then 100), a write on a full disk (101, with
  // nothing written), a flush or a close with a write error (101), the size, position or
  // a seek with a read error (100). An existence check cannot fail: it finds nothing.
  kFail,
  // The file is taken out of the directory just before the operation, which then goes on:
  // an open file keeps its bytes, later opens find no file (2).
  kRemoved,
};

// The DOS error that kFail gives for an operation (0 for an existence check).
int FaultError(FileOperation operation);

class MemoryFiles final : public dos::Files, public dos::FileReplacer {
 public:
  MemoryFiles() = default;

  // Makes operation number `operation` (counted from 1) strike `fault`; at most one.
  void InjectFault(int operation, FileFault fault) {
    fault_at_ = operation;
    fault_ = fault;
  }
  // The writes so far: byte position and bytes, in order.
  const std::vector<std::pair<std::int64_t, std::vector<std::uint8_t>>>& writes() const {
    return writes_;
  }
  // The operations so far, in order, with the file name of each.
  const std::vector<std::pair<FileOperation, std::string>>& operations() const {
    return operations_;
  }

  // Puts a file of these bytes in the directory (replacing one of that name).
  void SetFile(std::string_view name, std::vector<std::uint8_t> bytes);
  void SetFile(std::string_view name, std::string_view bytes);
  // The file's bytes, or nothing when there is no such file.
  std::optional<std::vector<std::uint8_t>> FileBytes(std::string_view name) const;
  bool HasFile(std::string_view name) const { return FileBytes(name).has_value(); }
  // The names of all files and directories, in name order.
  std::vector<std::string> Names() const;
  // A read-only file opens for reading only; opening it for reading and writing is error 5.
  void SetReadOnly(std::string_view name, bool read_only = true);
  // Takes the file away; later opens give error 2 (a file open now keeps its bytes).
  void RemoveFile(std::string_view name);
  // A directory entry of this name: it is no file, and opening it is error 5.
  void AddDirectory(std::string_view name);
  // Bytes the disk holds in all its files; a write that would grow past it is error 101.
  void SetCapacity(std::size_t capacity_bytes) { capacity_bytes_ = capacity_bytes; }

  int opens() const { return opens_; }  // successful opens and creates
  int closes() const { return closes_; }
  int flushes() const { return flushes_; }
  int open_now() const { return open_now_; }  // files open and not yet closed or destroyed

  bool FileExists(std::string_view dos_name) override;
  std::unique_ptr<dos::OpenFile> OpenReadWrite(std::string_view dos_name) override;
  std::unique_ptr<dos::OpenFile> OpenReadOnly(std::string_view dos_name) override;
  std::unique_ptr<dos::OpenFile> Create(std::string_view dos_name) override;
  void CreateWhole(std::string_view dos_name, std::span<const std::uint8_t> bytes) override;
  bool LockForSession(std::string_view dos_name) override;
  using dos::FileReplacer::Replace;
  std::unique_ptr<dos::ReplacementFile> Replace(std::string_view path,
                                                const dos::ReplaceOptions& options) override;
  std::unique_ptr<dos::ReplacementFile> StandardOutput() override;
  // One process, nothing to wait for: a lock that holds nothing.
  std::unique_ptr<dos::UpdateLock> LockForUpdate(std::string_view) override {
    return std::make_unique<dos::UpdateLock>();
  }

  // What was written on the standard output through StandardOutput.
  const std::string& standard_output() const { return standard_output_; }
  // Another program holds the lock on this file (any case): LockForSession gives false.
  void SetLockedElsewhere(std::string_view name) { locked_elsewhere_ = std::string(name); }
  // The files this object holds locked.
  const std::vector<std::string>& locks() const { return locks_; }

 private:
  friend class MemoryOpenFile;
  friend class MemoryReplacementFile;
  struct Entry {
    bool directory = false;
    bool read_only = false;
    std::shared_ptr<std::vector<std::uint8_t>> bytes;
  };

  using EntryMap = std::map<std::string, Entry, std::less<>>;
  EntryMap::iterator FindEntry(std::string_view name);
  Entry* Find(std::string_view name);
  const Entry* Find(std::string_view name) const;
  std::unique_ptr<dos::OpenFile> Open(std::string_view dos_name, bool writable);
  std::size_t BytesOnDisk() const;
  // Logs an operation; true when it is to fail. A removal strikes here, before it.
  bool Count(FileOperation operation, std::string_view name);

  EntryMap entries_;
  std::size_t capacity_bytes_ = std::numeric_limits<std::size_t>::max();
  int opens_ = 0;
  int closes_ = 0;
  int flushes_ = 0;
  int open_now_ = 0;
  int replacements_ = 0;  // makes each temporary name new
  std::string standard_output_;
  std::string locked_elsewhere_;
  std::vector<std::string> locks_;
  std::vector<std::pair<FileOperation, std::string>> operations_;
  std::vector<std::pair<std::int64_t, std::vector<std::uint8_t>>> writes_;
  int fault_at_ = 0;
  FileFault fault_ = FileFault::kFail;
};

}  // namespace orvanta::testing
