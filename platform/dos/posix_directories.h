// SPDX-License-Identifier: GPL-2.0-or-later
// The real drives and directories: drive C: is the host's root directory, other drive
// letters exist only when mapped to a host directory (tests do so). Path components are
// found as spelt or else in any case, so "C:\ORVANT" enters /orvant or /Orvant.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/dos/directories.h"

namespace orvanta::dos {

class PosixDirectories final : public Directories {
 public:
  PosixDirectories();

  // Makes drive letter (A-Z) stand for the host directory host_root, its current
  // directory at that root; C: may be moved as well.
  void MapDrive(char letter, const std::string& host_root);
  char current_drive() const { return current_drive_; }

  std::string CurrentDirectory() override;
  int ChangeDirectory(std::string_view dos_path) override;

  // The host directory a DOS directory path names (drive and path as ChangeDirectory
  // takes them, the empty text for the current directory), without changing anything.
  // Returns 0 and sets host_path, or the DOS error number; blocks on the disk.
  int HostDirectory(std::string_view dos_path, std::string& host_path) const;

 private:
  struct Drive {
    std::string root;     // host path, no closing slash ("" for the host's root)
    std::string current;  // host path of its current directory while it is not selected
  };
  // Splits a leading "X:" off path; the drive letter in upper case, or 0 when none.
  static char TakeDrive(std::string_view& path);
  std::string CurrentHostDirectoryOf(char letter) const;
  int SelectDrive(char letter);

  std::map<char, Drive> drives_;
  char current_drive_ = 'C';
};

}  // namespace orvanta::dos
