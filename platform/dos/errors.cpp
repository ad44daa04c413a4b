// SPDX-License-Identifier: GPL-2.0-or-later
#include <cerrno>

#include "platform/dos/files.h"

namespace orvanta::dos {

// Sorts errno values into the few DOS error numbers that the reports use. ENOENT is 2 even where a
// folder is missing, so callers that mean a path turn it into 3 themselves.
int DosErrorFromErrno(int errno_value) {
  switch (errno_value) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EBUSY:
      return kAccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kDiskWriteError;
    default:
      return kDiskReadError;
  }
}

}  // namespace orvanta::dos
