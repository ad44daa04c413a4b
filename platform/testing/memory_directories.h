// SPDX-License-Identifier: GPL-2.0-or-later
// Testing drives and directories: a tree of directory names held in memory, with DOS's
// rules (a current directory per drive, \ or / between names, names in any case, "." and
// ".."), a record of every change asked for, and changes that can be told to fail.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/directories.h"

namespace orvanta::testing {

struct DirectoryChange {
  std::string dos_path;  // as asked for
  int result = 0;        // 0 or the DOS error number returned
  bool operator==(const DirectoryChange&) const = default;
};

class MemoryDirectories final : public dos::Directories {
 public:
  // Drive C: with its root, current.
  MemoryDirectories();

  // Adds an absolute directory ("D:\ORVANT\DATA") with its parents; its drive comes to
  // exist. Names keep the spelling of their first addition.
  void AddDirectory(std::string_view dos_path);
  // Takes the directory and everything below it away (the root of a drive stays); a drive
  // whose current directory went is left standing in it, as DOS left it.
  void RemoveDirectory(std::string_view dos_path);
  // Makes every change into this directory fail with dos_error (5 access denied, say).
  void FailChangesInto(std::string_view dos_path, int dos_error);
  // Makes the current directory this existing absolute directory, its drive current.
  void SetCurrent(std::string_view dos_path);

  char current_drive() const { return current_drive_; }
  const std::vector<DirectoryChange>& changes() const { return changes_; }

  // The absolute form ("C:\ORVANT", names as added) of a directory path as ChangeDirectory
  // takes it, the empty text for the current directory. Returns 0 and sets full_path, or
  // the DOS error number; changes nothing.
  int Resolve(std::string_view dos_path, std::string& full_path) const;

  std::string CurrentDirectory() override;
  int ChangeDirectory(std::string_view dos_path) override;

 private:
  // Names upper-cased, for lookups in any case.
  static std::string Key(std::string_view full_path);

  std::map<std::string, std::string> directories_;  // key -> spelling, roots included
  std::map<std::string, int> failures_;             // key -> DOS error number
  std::map<char, std::string> current_;             // drive letter -> its current directory
  char current_drive_ = 'C';
  std::vector<DirectoryChange> changes_;
};

}  // namespace orvanta::testing
