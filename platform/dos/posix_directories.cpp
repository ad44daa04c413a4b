// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/dos/posix_directories.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/dos/files.h"
#include "platform/dos/posix_files.h"

namespace orvanta::dos {

namespace {

// Translates between DOS paths and host directories. The working directory of the process is the
// current directory of the selected drive, while Drive::current counts only for the others and is
// saved by SelectDrive on leaving. ChangeDirectory selects the drive, lets HostDirectory resolve
// the rest part by part, and only then moves. The host's root is stored as empty text, so that
// adding "/" and a name works there too.
std::string WorkingDirectory() {
  std::vector<char> buffer(PATH_MAX);
  if (::getcwd(buffer.data(), buffer.size()) == nullptr) return "/";
  return buffer.data();
}

// A host path without its closing slash; the host's root is the empty text.
std::string WithoutClosingSlash(std::string path) {
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

bool IsUnder(const std::string& path, const std::string& root) {
  // The character after the prefix must be a slash, or "/srv/data" would count as under "/srv/da".
  // An empty root holds every absolute path.
  return path.compare(0, root.size(), root) == 0 &&
         (path.size() == root.size() || path[root.size()] == '/');
}

char UpperLetter(char ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

}  // namespace

PosixDirectories::PosixDirectories() {
  drives_['C'] = Drive{"", ""};
}

void PosixDirectories::MapDrive(char letter, const std::string& host_root) {
  letter = UpperLetter(letter);
  // getcwd reports a path with its links resolved, so the root must be resolved as well for
  // IsUnder to match. If realpath fails, the text is taken as given.
  char* resolved = ::realpath(host_root.c_str(), nullptr);
  std::string root = WithoutClosingSlash(resolved != nullptr ? resolved : host_root);
  std::free(resolved);
  drives_[letter] = Drive{root, root};
}

char PosixDirectories::TakeDrive(std::string_view& path) {
  // The view is shortened only once a letter is accepted: "c:\X" gives 'C' and leaves "\X", while
  // "1:X" stays whole.
  if (path.size() < 2 || path[1] != ':') return 0;
  const char letter = UpperLetter(path[0]);
  if (letter < 'A' || letter > 'Z') return 0;
  path.remove_prefix(2);
  return letter;
}

std::string PosixDirectories::CurrentHostDirectoryOf(char letter) const {
  // The stored entry of the selected drive may be out of date, so the process is asked instead.
  if (letter == current_drive_) return WithoutClosingSlash(WorkingDirectory());
  return drives_.at(letter).current;
}

std::string PosixDirectories::CurrentDirectory() {
  const std::string cwd = WithoutClosingSlash(WorkingDirectory());
  char letter = current_drive_;
  // Someone may have left the drive's tree; then the drive whose root holds it is shown.
  if (!IsUnder(cwd, drives_.at(letter).root)) {
    // Without a break the last matching letter wins: with C: at the host's root and D: at /srv,
    // "/srv/x" is shown as D:.
    for (const auto& [drive_letter, drive] : drives_) {
      if (IsUnder(cwd, drive.root)) letter = drive_letter;
    }
  }
  std::string shown = std::string(1, letter) + ":\\";
  const std::string& root = drives_.at(letter).root;
  if (!IsUnder(cwd, root)) return shown;
  // Starts after the slash that follows the root: root "/srv" and "/srv/A/B" give "A\B", and the
  // root itself adds nothing.
  for (std::size_t i = root.size() + 1; i < cwd.size(); ++i) {
    shown.push_back(cwd[i] == '/' ? '\\' : cwd[i]);
  }
  return shown;
}

int PosixDirectories::HostDirectory(std::string_view dos_path, std::string& host_path) const {
  char letter = TakeDrive(dos_path);
  if (letter == 0) letter = current_drive_;
  const auto drive = drives_.find(letter);
  if (drive == drives_.end()) return kInvalidDrive;
  const std::string& root = drive->second.root;
  const bool absolute = !dos_path.empty() && (dos_path[0] == '\\' || dos_path[0] == '/');
  std::string path = absolute ? root : CurrentHostDirectoryOf(letter);
  while (!dos_path.empty()) {
    const std::size_t end = dos_path.find_first_of("\\/");
    const std::string_view part = dos_path.substr(0, end);
    dos_path.remove_prefix(end == std::string_view::npos ? dos_path.size() : end + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // A path inside the drive that is no longer than the root is the root itself. With root
      // "/srv", "/srv/A" steps back to "/srv", and one more step is error 3.
      if (path.size() <= root.size()) return kPathNotFound;  // above the drive's root
      path.erase(path.rfind('/'));
      continue;
    }
    const std::optional<std::string> name =
        FindEntryIgnoringCase(path.empty() ? "/" : path, part, EntryKind::kDirectory);
    if (!name || !IsEntryOfKind(path + "/" + *name, EntryKind::kDirectory)) return kPathNotFound;
    path += "/" + *name;
  }
  // Set only on success; on an error the caller's text stays untouched.
  host_path = path.empty() ? "/" : path;
  return 0;
}

int PosixDirectories::SelectDrive(char letter) {
  if (letter == current_drive_) return 0;
  const auto drive = drives_.find(letter);
  if (drive == drives_.end()) return kInvalidDrive;
  // Must come before chdir, after which the old drive's directory could no longer be read.
  drives_.at(current_drive_).current = WithoutClosingSlash(WorkingDirectory());
  const std::string& target = drive->second.current;
  if (::chdir(target.empty() ? "/" : target.c_str()) != 0) {
    // The remembered directory may have gone since, so the drive's root is tried before giving up.
    const std::string& root = drive->second.root;
    if (::chdir(root.empty() ? "/" : root.c_str()) != 0) return kInvalidDrive;
  }
  // Changed only after a chdir succeeded, so that the letter and the working directory stay in
  // step.
  current_drive_ = letter;
  return 0;
}

int PosixDirectories::ChangeDirectory(std::string_view dos_path) {
  const char letter = TakeDrive(dos_path);
  if (letter != 0) {
    if (const int error = SelectDrive(letter); error != 0) return error;
    // A bare "D:" only selects the drive and keeps its current directory.
    if (dos_path.empty()) return 0;
  }
  if (dos_path.empty()) return kPathNotFound;
  std::string host_path;
  if (const int error = HostDirectory(dos_path, host_path); error != 0) return error;
  if (::chdir(host_path.c_str()) != 0) {
    const int error = DosErrorFromErrno(errno);
    // The directory can vanish between the lookup and chdir; what is missing is then a path, so 2
    // becomes 3.
    return error == kFileNotFound ? kPathNotFound : error;
  }
  return 0;
}

}  // namespace orvanta::dos
