// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/testing/memory_directories.h"

namespace orvanta::testing {

namespace {

// Changes a to z only and leaves every other character as it is. Keys and drive letters both pass
// through here, so they compare alike in any case.
char UpperLetter(char ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

bool IsSeparator(char ch) {
  return ch == '\\' || ch == '/';
}

// Splits a leading "X:" off path; the drive letter in upper case, or 0 when none.
char TakeDrive(std::string_view& path) {
  // The prefix comes off only after both checks, so a path without a drive stays whole: "d:DATA"
  // gives 'D' and leaves "DATA", while "1:X" gives 0 and is untouched.
  if (path.size() < 2 || path[1] != ':') return 0;
  const char letter = UpperLetter(path[0]);
  if (letter < 'A' || letter > 'Z') return 0;
  path.remove_prefix(2);
  return letter;
}

std::string RootOf(char letter) {
  return std::string(1, letter) + ":\\";
}

// Takes the next name of a path off its front ("" for an empty one, as between two separators).
std::string_view TakeName(std::string_view& path) {
  std::size_t end = 0;
  while (end < path.size() && !IsSeparator(path[end])) ++end;
  const std::string_view name = path.substr(0, end);
  // The separator goes with the name, except at the end of the path, where there is none left to
  // remove. "\A\B" gives "", "A" and "B" in turn, so callers skip empty names.
  path.remove_prefix(end == path.size() ? end : end + 1);
  return name;
}

std::string Join(const std::string& directory, std::string_view name) {
  // A root already ends in a backslash and must not get a second one. The directory must not be
  // empty, since back() is read.
  return directory + (directory.back() == '\\' ? "" : "\\") + std::string(name);
}

}  // namespace

MemoryDirectories::MemoryDirectories() {
  AddDirectory("C:\\");
}

std::string MemoryDirectories::Key(std::string_view full_path) {
  std::string key(full_path);
  for (char& ch : key) ch = UpperLetter(ch);
  return key;
}

void MemoryDirectories::AddDirectory(std::string_view dos_path) {
  char letter = TakeDrive(dos_path);
  if (letter == 0) letter = 'C';
  std::string path = RootOf(letter);
  directories_.try_emplace(Key(path), path);
  // A drive already known keeps its current directory. Root and current directory are entered
  // together, which lets Resolve use current_.at() once it has found the root.
  current_.try_emplace(letter, path);
  while (!dos_path.empty()) {
    const std::string_view name = TakeName(dos_path);
    if (name.empty() || name == ".") continue;
    // An existing entry wins, so path takes on the spelling first added: after "C:\Data", adding
    // "C:\DATA\X" stores "C:\Data\X".
    path = directories_.try_emplace(Key(Join(path, name)), Join(path, name)).first->second;
  }
}

void MemoryDirectories::RemoveDirectory(std::string_view dos_path) {
  std::string full;
  if (Resolve(dos_path, full) != 0 || full.back() == '\\') return;
  const std::string key = Key(full);
  for (auto it = directories_.begin(); it != directories_.end();) {
    // The prefix must end at a whole name, so taking away C:\ORV removes C:\ORV\A but leaves
    // C:\ORVANT.
    const bool below = it->first.compare(0, key.size(), key) == 0 &&
                       (it->first.size() == key.size() || it->first[key.size()] == '\\');
    it = below ? directories_.erase(it) : std::next(it);
  }
}

void MemoryDirectories::FailChangesInto(std::string_view dos_path, int dos_error) {
  std::string full;
  // The directory must exist already; otherwise no failure is set.
  if (Resolve(dos_path, full) == 0) failures_[Key(full)] = dos_error;
}

void MemoryDirectories::SetCurrent(std::string_view dos_path) {
  std::string full;
  if (Resolve(dos_path, full) != 0) return;
  current_drive_ = full[0];
  current_[current_drive_] = full;
}

int MemoryDirectories::Resolve(std::string_view dos_path, std::string& full_path) const {
  char letter = TakeDrive(dos_path);
  if (letter == 0) letter = current_drive_;
  if (!directories_.contains(RootOf(letter))) return dos::kInvalidDrive;
  const bool absolute = !dos_path.empty() && IsSeparator(dos_path[0]);
  std::string path = absolute ? RootOf(letter) : current_.at(letter);
  while (!dos_path.empty()) {
    const std::string_view name = TakeName(dos_path);
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      if (path.back() == '\\') return dos::kPathNotFound;  // above the drive's root
      // Cuts the last name: "C:\A\B" becomes "C:\A". From "C:\A" only "C:" remains, so the root's
      // backslash is put back.
      path.erase(path.rfind('\\'));
      if (path.size() == 2) path.push_back('\\');
      continue;
    }
    const auto found = directories_.find(Key(Join(path, name)));
    if (found == directories_.end()) return dos::kPathNotFound;
    path = found->second;
  }
  // The current directory itself may have been taken away.
  if (!directories_.contains(Key(path))) return dos::kPathNotFound;
  // Set only on success, so a caller's text is unchanged after an error.
  full_path = path;
  return 0;
}

std::string MemoryDirectories::CurrentDirectory() {
  return current_.at(current_drive_);
}

int MemoryDirectories::ChangeDirectory(std::string_view dos_path) {
  const auto answer = [&](int result) {
    changes_.push_back({std::string(dos_path), result});
    return result;
  };
  std::string_view rest = dos_path;
  const char letter = TakeDrive(rest);
  if (letter != 0) {
    if (!directories_.contains(RootOf(letter))) return answer(dos::kInvalidDrive);
    // The drive changes before the directory is looked up, and stays changed if that lookup fails.
    // "D:" alone stops here, keeping the directory D: had.
    current_drive_ = letter;
    if (rest.empty()) return answer(0);
  }
  // Resolve would take the empty text as the current directory, so it is refused before the call.
  if (rest.empty()) return answer(dos::kPathNotFound);
  std::string full;
  if (const int error = Resolve(dos_path, full); error != 0) return answer(error);
  // Looked up by the resolved key, so a set failure strikes however the directory is written,
  // relative or absolute.
  if (const auto failure = failures_.find(Key(full)); failure != failures_.end()) {
    return answer(failure->second);
  }
  current_[full[0]] = full;
  return answer(0);
}

}  // namespace orvanta::testing
