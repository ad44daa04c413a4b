// SPDX-License-Identifier: GPL-2.0-or-later
// The real files: DOS names in a directory of the host (the working directory unless
// told otherwise), found as they are spelt or else in any case, so that "25ORVAN.CFG"
// also finds "25orvan.cfg". Every failure ends the program with the run-time error
// report, errno turned into the DOS error number.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/files.h"

namespace orvanta::dos {

class PosixFiles final : public Files {
 public:
  // directory "." follows the process's working directory as it changes.
  explicit PosixFiles(std::string directory = ".");

  bool FileExists(std::string_view dos_name) override;
  std::unique_ptr<OpenFile> OpenReadWrite(std::string_view dos_name) override;
  std::unique_ptr<OpenFile> OpenReadOnly(std::string_view dos_name) override;
  std::unique_ptr<OpenFile> Create(std::string_view dos_name) override;

 private:
  std::unique_ptr<OpenFile> Open(std::string_view dos_name, int flags);

  std::string directory_;
};

enum class EntryKind { kRegularFile, kDirectory };

// The host name in directory that a DOS name stands for: an entry of the wanted kind
// before any other, and among those the one spelt exactly so before one whose name
// matches in any case. Nothing when no entry matches. Blocks on the disk.
std::optional<std::string> FindEntryIgnoringCase(const std::string& directory,
                                                 std::string_view dos_name,
                                                 EntryKind wanted = EntryKind::kRegularFile);

// Whether the host path names an entry of that kind (links followed); blocks on the disk.
bool IsEntryOfKind(const std::string& host_path, EntryKind kind);

// Whether two names are equal when letters a-z are taken as A-Z.
bool SameDosName(std::string_view a, std::string_view b);

}  // namespace orvanta::dos
