// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/dos/posix_programs.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <optional>

#include "platform/dos/files.h"
#include "platform/dos/posix_files.h"

// Turns a DOS program path into a host file, runs that file as a child process and waits for it.
// Run passes on any error from FindProgram before it spawns anything. Results are DOS error
// numbers, with 0 for success; the child's own exit status is not reported.
extern char** environ;

namespace orvanta::dos {

namespace {

constexpr std::string_view kProgramExtension = ".EXE";
constexpr int kNotEnoughMemory = 8;
constexpr int kBadFormat = 11;

int DosErrorOfSpawn(int error) {
  switch (error) {
    case ENOMEM:
    case EAGAIN:
      return kNotEnoughMemory;
    case ENOEXEC:
      return kBadFormat;
    // kDiskReadError here means an errno with no DOS meaning of its own; for a program that did
    // not start it becomes access denied.
    default: {
      const int dos_error = DosErrorFromErrno(error);
      return dos_error == kDiskReadError ? kAccessDenied : dos_error;
    }
  }
}

}  // namespace

int PosixPrograms::FindProgram(std::string_view dos_path, std::string& host_path) const {
  // The directory part ends at the last separator, or after a drive's colon.
  std::size_t name_start = dos_path.find_last_of("\\/");
  name_start = name_start == std::string_view::npos ? 0 : name_start + 1;
  // "C:ED.EXE" has no separator, so it splits at 2 into "C:" and "ED.EXE".
  if (name_start == 0 && dos_path.size() >= 2 && dos_path[1] == ':') name_start = 2;
  const std::string_view name = dos_path.substr(name_start);
  std::string_view directory = dos_path.substr(0, name_start);
  // "C:\" keeps its backslash (the root); "C:\ORVANT\" loses it.
  if (directory.size() > 1 && (directory.back() == '\\' || directory.back() == '/') &&
      directory[directory.size() - 2] != ':') {
    directory.remove_suffix(1);
  }
  std::string host_directory;
  if (const int error = directories_.HostDirectory(directory, host_directory); error != 0) {
    return error;
  }
  if (name.empty()) return kFileNotFound;
  std::optional<std::string> found = FindEntryIgnoringCase(host_directory, name);
  // The lookup can also return an entry of another kind, so a directory named ED.EXE does not hide
  // a program ED. A bare ".EXE" is not cut, as that would leave an empty name.
  if ((!found || !IsEntryOfKind(host_directory + "/" + *found, EntryKind::kRegularFile)) &&
      name.size() > kProgramExtension.size() &&
      SameDosName(name.substr(name.size() - kProgramExtension.size()), kProgramExtension)) {
    found = FindEntryIgnoringCase(host_directory,
                                  name.substr(0, name.size() - kProgramExtension.size()));
  }
  const std::string prefix = host_directory == "/" ? "/" : host_directory + "/";
  if (!found || !IsEntryOfKind(prefix + *found, EntryKind::kRegularFile)) return kFileNotFound;
  host_path = prefix + *found;
  return 0;
}

int PosixPrograms::Run(std::string_view dos_path) {
  std::string host_path;
  if (const int error = FindProgram(dos_path, host_path); error != 0) return error;
  char* const argv[] = {host_path.data(), nullptr};
  pid_t child = 0;
  // posix_spawn returns its error number directly, so errno is not consulted.
  const int error = ::posix_spawn(&child, host_path.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) return DosErrorOfSpawn(error);
  int status = 0;
  // A signal can interrupt the wait; without the retry Run would return while the child still
  // runs.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return 0;
}

}  // namespace orvanta::dos
