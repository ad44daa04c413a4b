// SPDX-License-Identifier: GPL-2.0-or-later
// The real files: DOS names in a directory of the host (the working directory unless
// told otherwise), found as they are spelt or else in any case, so that "25ORVAN.CFG"
// also finds "25orvan.cfg". Every failure ends the program with the run-time error
// report, errno turned into the DOS error number. The session lock is flock's: it
// belongs to the open file, so the program's other opens and closes of that file leave it
// in place (a POSIX record lock would go with the first close), and it ends with the
// process however the process ends.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <vector>

#include "platform/dos/files.h"
#include "platform/dos/posix_file_replacer.h"

namespace orvanta::dos {

class PosixFiles final : public Files {
 public:
  // directory "." follows the process's working directory as it changes.
  explicit PosixFiles(std::string directory = ".");
  ~PosixFiles() override;
  PosixFiles(const PosixFiles&) = delete;
  PosixFiles& operator=(const PosixFiles&) = delete;

  bool FileExists(std::string_view dos_name) override;
  std::unique_ptr<OpenFile> OpenReadWrite(std::string_view dos_name) override;
  std::unique_ptr<OpenFile> OpenReadOnly(std::string_view dos_name) override;
  std::unique_ptr<OpenFile> Create(std::string_view dos_name) override;
  void CreateWhole(std::string_view dos_name, std::span<const std::uint8_t> bytes) override;
  bool LockForSession(std::string_view dos_name) override;

  // For tests that break off the steps of CreateWhole.
  void SetReplacerHooks(ReplacerHooks hooks) { replacer_ = PosixFileReplacer(std::move(hooks)); }

 private:
  std::unique_ptr<OpenFile> Open(std::string_view dos_name, int flags);

  std::string directory_;
  PosixFileReplacer replacer_;
  std::vector<int> lock_fds_;  // held to the end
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
