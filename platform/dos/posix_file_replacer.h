// SPDX-License-Identifier: GPL-2.0-or-later
// The real file replacement: links at the target followed to the file they name; a
// temporary file of a random name created exclusively (never through a link or over a
// file planted there; a name that is taken is tried again with a new one) in that file's
// directory, with the new-file permissions less the umask or the replaced file's mode,
// owner and group; written, flushed with fsync, renamed over the target (linked to it when
// the target is to be new), and the directory flushed after it. A device, a FIFO or a
// socket is opened and written directly.
#pragma once

#include <functional>
#include <string>

#include "platform/dos/file_replacer.h"

namespace orvanta::dos {

// The steps of a replacement, in order, for tests that break one off.
enum class ReplaceStep {
  kCreateTemporary,  // also the direct open of a device or a FIFO
  kKeepOwnerAndMode,
  kWrite,
  kSync,
  kClose,
  kPutInPlace,
  kRemoveTemporary,  // after a link: the temporary name goes
  kSyncDirectory,
};

struct ReplacerHooks {
  // Called before each step; a result other than 0 fails the step with that errno value.
  std::function<int(ReplaceStep)> before_step;
  // The random part of each temporary name; by default from the system's random source.
  std::function<std::string()> temporary_tag;
};

class PosixFileReplacer final : public FileReplacer {
 public:
  explicit PosixFileReplacer(ReplacerHooks hooks = {}) : hooks_(std::move(hooks)) {}
  using FileReplacer::Replace;
  std::unique_ptr<ReplacementFile> Replace(std::string_view path,
                                           const ReplaceOptions& options) override;
  std::unique_ptr<ReplacementFile> StandardOutput() override;

 private:
  ReplacerHooks hooks_;
};

}  // namespace orvanta::dos
