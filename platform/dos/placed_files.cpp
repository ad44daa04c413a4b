// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/dos/placed_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <utility>

namespace orvanta::dos {

std::string HostFolder(std::string_view host_path) {
  const std::size_t slash = host_path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  if (slash == 0) return "/";
  return std::string(host_path.substr(0, slash));
}

std::string HostName(std::string_view host_path) {
  const std::size_t slash = host_path.rfind('/');
  return std::string(slash == std::string_view::npos ? host_path : host_path.substr(slash + 1));
}

bool MakePrivateFolders(const std::string& folder) {
  if (folder.empty()) return false;
  for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
    const std::string part = folder.substr(0, end);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (end == std::string::npos) break;
  }
  return IsEntryOfKind(folder, EntryKind::kDirectory);
}

void PlacedFiles::Place(std::string_view dos_name, std::vector<std::string> host_paths,
                        bool make_private_folders) {
  placed_.push_back({std::string(dos_name), std::move(host_paths), make_private_folders});
}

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
    if (!PosixFiles(folder).FileExists(name)) continue;
    // The spelling on the disk, which may differ in case from the one asked for.
    const std::string found = FindEntryIgnoringCase(folder, name).value_or(name);
    return path.find('/') == std::string::npos ? found : folder + "/" + found;
  }
  return placed->host_paths.back();
}

PosixFiles& PlacedFiles::FilesIn(const std::string& folder) {
  std::unique_ptr<PosixFiles>& files = folders_[folder];
  if (!files) files = std::make_unique<PosixFiles>(folder);
  return *files;
}

std::pair<PosixFiles*, std::string> PlacedFiles::At(std::string_view dos_name, bool creating) {
  const std::string path = HostPath(dos_name);
  const Placed* placed = Find(dos_name);
  if (creating && placed != nullptr && placed->make_private_folders &&
      path == placed->host_paths.back()) {
    // A folder that cannot be made shows as the failure to create the file in it.
    MakePrivateFolders(HostFolder(path));
  }
  return {&FilesIn(HostFolder(path)), HostName(path)};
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
  files->CreateWhole(name, bytes);
}

bool PlacedFiles::LockForSession(std::string_view dos_name) {
  const auto [files, name] = At(dos_name, false);
  return files->LockForSession(name);
}

}  // namespace orvanta::dos
