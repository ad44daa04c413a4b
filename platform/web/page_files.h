// SPDX-License-Identifier: GPL-2.0-or-later
// The page's files: one folder held in memory, which the page fills from its storage (or
// an imported file) and saves back from. Names match case-insensitively, as on the old
// system. A failed operation ends the program with the run-time error report, as on disk.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/files.h"

namespace orvanta::web {

class PageFiles final : public dos::Files {
 public:
  // Puts a file of these bytes in the folder, replacing one of that name.
  void SetFile(std::string_view dos_name, std::vector<std::uint8_t> bytes);
  // The file's bytes, or nothing when there is no such file.
  std::optional<std::vector<std::uint8_t>> FileBytes(std::string_view dos_name) const;

  bool FileExists(std::string_view dos_name) override;
  std::unique_ptr<dos::OpenFile> OpenReadWrite(std::string_view dos_name) override;
  std::unique_ptr<dos::OpenFile> OpenReadOnly(std::string_view dos_name) override;
  std::unique_ptr<dos::OpenFile> Create(std::string_view dos_name) override;
  // The page runs alone on its folder: a whole file is set at once, and no other program
  // can hold a lock on it.
  void CreateWhole(std::string_view dos_name, std::span<const std::uint8_t> bytes) override;
  bool LockForSession(std::string_view dos_name) override;

 private:
  std::unique_ptr<dos::OpenFile> Open(std::string_view dos_name, bool writable);
  // Open files share their bytes with the folder, so writes show at once.
  std::map<std::string, std::shared_ptr<std::vector<std::uint8_t>>, std::less<>> files_;
};

}  // namespace orvanta::web
