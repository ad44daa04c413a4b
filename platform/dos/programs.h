// SPDX-License-Identifier: GPL-2.0-or-later
// Running a child program as DOS's load-and-execute did: the caller waits for it, and
// learns only whether it could be started, never the child's own exit code.
#pragma once

#include <string_view>

namespace orvanta::dos {

class Programs {
 public:
  virtual ~Programs() = default;
  // Starts the program file at dos_path ("NAME.EXE" is the host's executable NAME or
  // NAME.EXE, in any case) with no arguments and this process's environment, and waits
  // until it ends. Returns 0 when it could be started, else the DOS error number
  // (2 file not found, 3 path not found, 5 access denied, 8 memory short, 11 bad format).
  // Blocks while the child runs.
  virtual int Run(std::string_view dos_path) = 0;
};

}  // namespace orvanta::dos
