// SPDX-License-Identifier: GPL-2.0-or-later
// Output files written whole and put in place in one step: the new content goes to a
// temporary file beside the target and is renamed over it only once all of it is on the
// disk, so that a failure (a full disk, a program broken off) leaves an earlier file of
// that name as it was and no temporary file behind. A file the user may not write is
// not replaced (access denied), whatever the folder allows. A link names the file it points to,
// which is the one replaced; the link stays. A file that is replaced keeps its mode and,
// where the process may keep them, its owner and group. What is no regular file (a
// device, a FIFO, a socket) is written directly: replacing it would take it away.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/program_exit.h"

namespace orvanta::dos {

// A failed write of an output file: the run-time error report's number (and exit code),
// the path as the caller gave it, and the system's reason ("No space left on device").
class WriteFailure : public RuntimeError {
 public:
  WriteFailure(int dos_error, std::string path, std::string reason)
      : RuntimeError(dos_error, std::move(path)), reason_(std::move(reason)) {}
  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
};

// The new content of one file; the target changes only in Commit.
class ReplacementFile {
 public:
  // Removes the temporary file unless Commit succeeded; never fails.
  virtual ~ReplacementFile() = default;
  // Appends bytes; a failure (a full disk: error 101) throws WriteFailure. May block on
  // the disk, or on a FIFO until its reader takes the bytes.
  virtual void Write(std::span<const std::uint8_t> bytes) = 0;
  // Makes the content durable and puts it in the target's place; false only when the
  // target was to be new and a file of that name appeared meanwhile (it stays as it is).
  // A failure throws WriteFailure. May block on the disk.
  virtual bool Commit() = 0;
};

struct ReplaceOptions {
  // The permissions of a new file, less the umask; a replaced file keeps its own.
  unsigned new_file_mode = 0666;
  // Creates the file only: when one of that name is there at the commit, it is kept and
  // the new content dropped, so that two programs creating it never overwrite each other.
  bool only_if_absent = false;
};

// Held while a program reads a file, changes its content and replaces it; let go when it
// goes.
class UpdateLock {
 public:
  virtual ~UpdateLock() = default;
};

class FileReplacer {
 public:
  virtual ~FileReplacer() = default;
  // Starts new content for the file at path (absolute, or relative to the working
  // directory; taken as spelt); a failure throws WriteFailure naming path. May block on
  // the disk, or on a FIFO until a reader opens it.
  virtual std::unique_ptr<ReplacementFile> Replace(std::string_view path,
                                                   const ReplaceOptions& options) = 0;
  std::unique_ptr<ReplacementFile> Replace(std::string_view path) { return Replace(path, {}); }
  // Waits until no other program holds the update lock of the file at path, then holds it
  // until the lock returned goes: programs that read the file, change it and replace it
  // take turns so, and none works from content another one is about to replace. The
  // file's folder must be there. A failure throws WriteFailure. May block until the other
  // program lets go.
  virtual std::unique_ptr<UpdateLock> LockForUpdate(std::string_view path) = 0;
  // Content for the process's standard output, written as it comes; its failures name
  // "standard output". Does not block.
  virtual std::unique_ptr<ReplacementFile> StandardOutput() = 0;
};

// What a failure names when the output is the standard output.
inline constexpr std::string_view kStandardOutputName = "standard output";

}  // namespace orvanta::dos
