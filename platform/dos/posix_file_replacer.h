// SPDX-License-Identifier: GPL-2.0-or-later
// The real file replacement: links at the target followed to the file they name; a file
// the user may not write (by its mode or ACL, as an open for writing would refuse) is
// refused with EACCES. The new content goes to an unnamed file (O_TMPFILE) in that file's
// directory, with the new-file permissions less the umask or the replaced file's mode,
// owner and group; it is flushed with fsync, linked to a temporary name (or straight to
// the target when the target is to be new) and renamed over the target, and the
// directory is flushed after it. Where the file system has no unnamed files, the
// temporary is created under its name at once, exclusively (never through a link or over
// a file planted there; a name that is taken is tried again with a new one). A temporary
// name holds the writer's process id: the next writer of the target removes those left
// by a writer that no longer runs. A device, a FIFO or a socket is opened and written
// directly.
#pragma once

#include <functional>
#include <string>

#include "platform/dos/file_replacer.h"

namespace orvanta::dos {

// The steps of a replacement, in order, for tests that break one off.
enum class ReplaceStep {
  kCheckAccess,      // whether the user may write the file that is there
  kCreateTemporary,  // also the direct open of a device or a FIFO
  kKeepOwnerAndMode,
  kWrite,
  kSync,
  kNameTemporary,  // an unnamed file linked to its temporary name
  kClose,
  kPutInPlace,
  kRemoveTemporary,  // after a link: the temporary name goes
  kSyncDirectory,
};

struct ReplacerHooks {
  // Called before each step; a result other than 0 fails the step with that errno value.
  std::function<int(ReplaceStep)> before_step;
  // The variable part of each temporary name; by default the process id and a random
  // part from the system's random source.
  std::function<std::string()> temporary_tag;
  // Creates named temporaries as on a file system without unnamed files.
  bool named_temporaries = false;
};

class PosixFileReplacer final : public FileReplacer {
 public:
  explicit PosixFileReplacer(ReplacerHooks hooks = {}) : hooks_(std::move(hooks)) {}
  using FileReplacer::Replace;
  std::unique_ptr<ReplacementFile> Replace(std::string_view path,
                                           const ReplaceOptions& options) override;
  std::unique_ptr<ReplacementFile> StandardOutput() override;
  // flock's on "<path>.lock", made when need be (mode 0600) and left in place: the file
  // itself would not do, since each replacement is a new file. Where the file system has
  // no locks, nothing is held.
  std::unique_ptr<UpdateLock> LockForUpdate(std::string_view path) override;

 private:
  ReplacerHooks hooks_;
};

}  // namespace orvanta::dos
