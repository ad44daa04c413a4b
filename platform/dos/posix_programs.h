// SPDX-License-Identifier: GPL-2.0-or-later
// The real child programs: a DOS program path is found through the drives and
// directories (components in any case), "NAME.EXE" being the host executable NAME.EXE or
// NAME, and started with posix_spawn.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos/posix_directories.h"
#include "platform/dos/programs.h"

namespace orvanta::dos {

class PosixPrograms final : public Programs {
 public:
  explicit PosixPrograms(const PosixDirectories& directories) : directories_(directories) {}

  int Run(std::string_view dos_path) override;

  // The host file a DOS program path names; returns 0 and sets host_path, or the DOS
  // error number (2 no such program, 3 no such directory). Blocks on the disk.
  int FindProgram(std::string_view dos_path, std::string& host_path) const;

 private:
  const PosixDirectories& directories_;
};

}  // namespace orvanta::dos
