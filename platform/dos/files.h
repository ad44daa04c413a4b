// SPDX-License-Identifier: GPL-2.0-or-later
// Files as the old programs used them: found by their DOS names in the current
// directory, opened for reading and writing, read and written at byte positions.
// Every failed operation ends the program with the run-time error report
// (RuntimeError with the DOS error number).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace orvanta::dos {

// DOS error numbers of the run-time error report.
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kDiskReadError = 100;
inline constexpr int kDiskWriteError = 101;

// Maps an errno value to the DOS error number that the old system reported for it.
int DosErrorFromErrno(int errno_value);

// One open file; closing happens in Close() or, without checks, on destruction.
class OpenFile {
 public:
  virtual ~OpenFile() = default;
  // Size of the file in bytes; does not block.
  virtual std::int64_t Size() = 0;
  // Current byte position; does not block.
  virtual std::int64_t Position() = 0;
  // Moves to a byte position (past the end is allowed); may block on the disk.
  virtual void Seek(std::int64_t byte_offset) = 0;
  // Reads exactly bytes.size() bytes; a short read is error 100; may block on the disk.
  virtual void Read(std::span<std::uint8_t> bytes) = 0;
  // Writes all bytes; a full disk is error 101; may block on the disk.
  virtual void Write(std::span<const std::uint8_t> bytes) = 0;
  // Makes what was written durable; may block on the disk.
  virtual void Flush() = 0;
  // Closes the file, checking the result; may block on the disk.
  virtual void Close() = 0;
};

class Files {
 public:
  virtual ~Files() = default;
  // Whether a regular file of this DOS name exists in the current directory (a directory of
  // that name does not count); names match case-insensitively, an exact match first.
  virtual bool FileExists(std::string_view dos_name) = 0;
  // Opens an existing file for reading and writing; fails with the run-time error report.
  virtual std::unique_ptr<OpenFile> OpenReadWrite(std::string_view dos_name) = 0;
  // Opens an existing regular file for reading only, never waiting in the open; anything
  // else (a FIFO, a device, a socket) fails as a missing file. Fails with the run-time
  // error report.
  virtual std::unique_ptr<OpenFile> OpenReadOnly(std::string_view dos_name) = 0;
  // Creates a file, or empties an existing one, open for reading and writing.
  virtual std::unique_ptr<OpenFile> Create(std::string_view dos_name) = 0;
  // Creates the file with these bytes in one step, made durable (readable and writable by
  // its owner only on the host): nobody ever sees it empty or half written, and a file that
  // appeared under the name meanwhile stays as it is. A failure ends the program with the
  // run-time error report. May block on the disk.
  virtual void CreateWhole(std::string_view dos_name, std::span<const std::uint8_t> bytes) = 0;
  // Takes an advisory lock on the existing file for as long as this object lives; false
  // when another program holds it. Other opens of the file are not hindered: the lock only
  // tells programs that ask for it that the file is in use. A failed open ends the program
  // with the run-time error report. Does not block.
  virtual bool LockForSession(std::string_view dos_name) = 0;
};

}  // namespace orvanta::dos
