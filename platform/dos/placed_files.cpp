// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/dos/placed_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace orvanta::dos {

// Sends each operation on a DOS name to the PosixFiles object of the host folder where that name
// lives now. At does the routing: HostPath picks the place, FilesIn supplies the folder's object,
// and creation may make the folder first. The folder objects stay in folders_, and a name that was
// not placed goes to the working directory.
std::string HostFolder(std::string_view host_path) {
  const std::size_t slash = host_path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  // For "/NAME" the part before the slash is empty, which would not name the root.
  if (slash == 0) return "/";
  return std::string(host_path.substr(0, slash));
}

std::string HostName(std::string_view host_path) {
  const std::size_t slash = host_path.rfind('/');
  return std::string(slash == std::string_view::npos ? host_path : host_path.substr(slash + 1));
}

bool MakePrivateFolders(const std::string& folder) {
  if (folder.empty()) {
    errno = ENOENT;
    return false;
  }
  // Makes the parents from the top down: "/a/b/c" tries "/a", "/a/b" and then the whole path, when
  // find gives npos. Starting at 1 skips a leading slash, which would otherwise yield an empty
  // part.
  for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
    const std::string part = folder.substr(0, end);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (end == std::string::npos) break;
  }
  // EEXIST is also what mkdir reports for a plain file of that name, so the last part must still
  // prove to be a directory.
  if (IsEntryOfKind(folder, EntryKind::kDirectory)) return true;
  errno = ENOTDIR;
  return false;
}

void PlacedFiles::Place(std::string_view dos_name, std::vector<std::string> host_paths,
                        bool make_private_folders) {
  placed_.push_back({std::string(dos_name), std::move(host_paths), make_private_folders});
}

// The first match wins, so placing a name again does not override the earlier entry. The pointer
// leads into placed_ and may dangle after another Place.
const PlacedFiles::Placed* PlacedFiles::Find(std::string_view dos_name) const {
  for (const Placed& placed : placed_) {
    if (SameDosName(placed.dos_name, dos_name)) return &placed;
  }
  return nullptr;
}

std::string PlacedFiles::HostPath(std::string_view dos_name) const {
  const Placed* placed = Find(dos_name);
  if (placed == nullptr) return std::string(dos_name);
  for (const std::string& path : placed->host_paths) {
    const std::string folder = HostFolder(path), name = HostName(path);
    // A passing PosixFiles object, because this const method cannot add to folders_ as FilesIn
    // does.
    if (!PosixFiles(folder).FileExists(name)) continue;
    // The spelling on the disk, which may differ in case from the one asked for.
    const std::string found = FindEntryIgnoringCase(folder, name).value_or(name);
    return path.find('/') == std::string::npos ? found : folder + "/" + found;
  }
  // Relies on Place having been given at least one path; back() on an empty list is undefined.
  return placed->host_paths.back();
}

PosixFiles& PlacedFiles::FilesIn(const std::string& folder) {
  // The index operator inserts an empty pointer for a new folder, and the reference lets the next
  // line fill that same slot.
  std::unique_ptr<PosixFiles>& files = folders_[folder];
  if (!files) files = std::make_unique<PosixFiles>(folder);
  return *files;
}

std::pair<PosixFiles*, std::string> PlacedFiles::At(std::string_view dos_name, bool creating) {
  const std::string path = HostPath(dos_name);
  const Placed* placed = Find(dos_name);
  // When an earlier place already holds the file, path is not the last one and no folder is made.
  if (creating && InDataFolder(placed, path)) {
    // The file cannot be created in a folder that cannot be made: the error names both.
    const std::string folder = HostFolder(path);
    if (!MakePrivateFolders(folder)) {
      throw RuntimeError(kPathNotFound, std::string(dos_name),
                         "The data folder " + folder + " cannot be made: " + std::strerror(errno));
    }
  }
  return {&FilesIn(HostFolder(path)), HostName(path)};
}

bool PlacedFiles::InDataFolder(const Placed* placed, const std::string& path) {
  // Compares the text exactly. A path that HostPath respelled after the disk may differ, but then
  // its folder exists already.
  return placed != nullptr && placed->make_private_folders && path == placed->host_paths.back();
}

bool PlacedFiles::FileExists(std::string_view dos_name) {
  const Placed* placed = Find(dos_name);
  if (placed == nullptr) return FilesIn(".").FileExists(dos_name);
  for (const std::string& path : placed->host_paths) {
    if (FilesIn(HostFolder(path)).FileExists(HostName(path))) return true;
  }
  return false;
}

std::unique_ptr<OpenFile> PlacedFiles::OpenReadWrite(std::string_view dos_name) {
  const auto [files, name] = At(dos_name, false);
  return files->OpenReadWrite(name);
}

std::unique_ptr<OpenFile> PlacedFiles::OpenReadOnly(std::string_view dos_name) {
  const auto [files, name] = At(dos_name, false);
  return files->OpenReadOnly(name);
}

std::unique_ptr<OpenFile> PlacedFiles::Create(std::string_view dos_name) {
  const auto [files, name] = At(dos_name, true);
  return files->Create(name);
}

void PlacedFiles::CreateWhole(std::string_view dos_name, std::span<const std::uint8_t> bytes) {
  const auto [files, name] = At(dos_name, true);
  try {
    files->CreateWhole(name, bytes);
  } catch (const WriteFailure& failure) {
    // Worked out again because At returned only the folder's object and the bare name.
    const std::string path = HostPath(dos_name);
    if (!InDataFolder(Find(dos_name), path)) throw;
    // WriteFailure keeps its reason out of the report lines, so a RuntimeError with the same
    // number and file name carries it as the second line.
    throw RuntimeError(
        failure.dos_error(), failure.file_name(),
        "The data folder " + HostFolder(path) + " cannot be written: " + failure.reason());
  }
}

bool PlacedFiles::LockForSession(std::string_view dos_name) {
  const auto [files, name] = At(dos_name, false);
  return files->LockForSession(name);
}

}  // namespace orvanta::dos
