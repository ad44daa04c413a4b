// SPDX-License-Identifier: GPL-2.0-or-later
// Drives and directories as DOS showed them: drive C: is the root of the host's file
// system, paths may use \ or /, and the current directory of the current drive is
// the process's working directory.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos/files.h"  // the DOS error numbers

namespace orvanta::dos {

inline constexpr int kInvalidDrive = 15;

class Directories {
 public:
  virtual ~Directories() = default;
  // Drive and path of the current directory of the current drive, as DOS reports it:
  // "C:\" for the root, else "C:\DIR\SUB" without a closing backslash; may block on the disk.
  virtual std::string CurrentDirectory() = 0;
  // Changes directory as DOS did: a leading drive letter and colon selects that drive
  // first (and stays selected when the rest fails), then the path, absolute from \ or
  // relative, is entered. Returns 0, or the DOS error number (3 path not found, 15 invalid
  // drive, 5 access denied); may block on the disk.
  virtual int ChangeDirectory(std::string_view dos_path) = 0;
};

}  // namespace orvanta::dos
