// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/testing/memory_programs.h"

#include <algorithm>

#include "platform/dos/files.h"

namespace orvanta::testing {

namespace {

std::string Upper(std::string text) {
  for (char& ch : text) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return text;
}

// Both views point into the path given to Split, so that text must outlive them.
struct SplitPath {
  std::string_view directory;  // "" for the current one, "C:" or "\" kept whole
  std::string_view name;
};

// The directory part ends at the last separator, or after a drive's colon.
SplitPath Split(std::string_view dos_path) {
  // "C:\ORVANT\A.EXE" splits into "C:\ORVANT" and "A.EXE", "C:A.EXE" into "C:" and "A.EXE", and
  // "A.EXE" into "" and "A.EXE".
  std::size_t name_start = dos_path.find_last_of("\\/");
  name_start = name_start == std::string_view::npos ? 0 : name_start + 1;
  if (name_start == 0 && dos_path.size() >= 2 && dos_path[1] == ':') name_start = 2;
  std::string_view directory = dos_path.substr(0, name_start);
  // "C:\" and "\" keep their backslash (a root); "C:\ORVANT\" loses it.
  if (directory.size() > 1 && (directory.back() == '\\' || directory.back() == '/') &&
      directory[directory.size() - 2] != ':') {
    directory.remove_suffix(1);
  }
  return {directory, dos_path.substr(name_start)};
}

std::string Join(const std::string& directory, std::string_view name) {
  return directory + (directory.back() == '\\' ? "" : "\\") + std::string(name);
}

}  // namespace

void MemoryPrograms::AddProgram(std::string_view dos_path) {
  const SplitPath split = Split(dos_path);
  // The directory must exist before Resolve, which finds only directories already in the tree.
  directories_.AddDirectory(split.directory);
  std::string directory;
  if (directories_.Resolve(split.directory, directory) != 0) return;
  // Stored as an upper-cased absolute path, so Find matches it from any current directory and in
  // any case.
  programs_.insert(Upper(Join(directory, split.name)));
}

int MemoryPrograms::Find(std::string_view dos_path) const {
  const SplitPath split = Split(dos_path);
  std::string directory;
  // A bad drive or directory is reported with its own error, ahead of a missing file.
  if (const int error = directories_.Resolve(split.directory, directory); error != 0) {
    return error;
  }
  // A path ending in a separator has no name and so finds no program.
  if (split.name.empty() || !programs_.contains(Upper(Join(directory, split.name)))) {
    return dos::kFileNotFound;
  }
  return 0;
}

int MemoryPrograms::runs() const {
  return static_cast<int>(std::count_if(starts_.begin(), starts_.end(),
                                        [](const ProgramStart& s) { return s.result == 0; }));
}

int MemoryPrograms::Run(std::string_view dos_path) {
  int result = Find(dos_path);
  // The set error strikes only programs that were found; a path that fails in Find keeps its own
  // error.
  if (result == 0 && start_error_ != 0) result = start_error_;
  // Recorded before the child runs, so the directory is the one at the start, and any programs the
  // child starts come later in the list.
  starts_.push_back({std::string(dos_path), directories_.CurrentDirectory(), result});
  if (result == 0 && child_) child_();
  return result;
}

}  // namespace orvanta::testing
