// SPDX-License-Identifier: GPL-2.0-or-later
// Files written whole and put in place in one step: the new content goes to a temporary
// file beside the target and is renamed over it only once all of it is on the disk, so
// that a failure (a full disk, a program broken off) leaves an earlier file of that name
// as it was and no temporary file behind. For the outputs the user names by a path of
// the host, not for the DOS files of the old programs.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace orvanta::dos {

// The new content of one file; the target changes only in Commit.
class ReplacementFile {
 public:
  // Removes the temporary file unless Commit succeeded; never fails.
  virtual ~ReplacementFile() = default;
  // Appends bytes; a full disk is error 101; may block on the disk.
  virtual void Write(std::span<const std::uint8_t> bytes) = 0;
  // Makes the content durable and puts it in the target's place; may block on the disk.
  virtual void Commit() = 0;
};

class FileReplacer {
 public:
  virtual ~FileReplacer() = default;
  // Starts new content for the file at path (absolute, or relative to the working
  // directory; taken as spelt); a failure ends the program with the run-time error
  // report naming path. May block on the disk.
  virtual std::unique_ptr<ReplacementFile> Replace(std::string_view path) = 0;
};

}  // namespace orvanta::dos
