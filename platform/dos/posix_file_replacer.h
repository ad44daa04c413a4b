// SPDX-License-Identifier: GPL-2.0-or-later
// The real file replacement: a temporary file created exclusively in the target's
// directory with the permissions a new file gets (0666 less the umask), written,
// flushed with fsync, renamed over the target, and the directory flushed after it.
#pragma once

#include "platform/dos/file_replacer.h"

namespace orvanta::dos {

class PosixFileReplacer final : public FileReplacer {
 public:
  std::unique_ptr<ReplacementFile> Replace(std::string_view path) override;
};

}  // namespace orvanta::dos
