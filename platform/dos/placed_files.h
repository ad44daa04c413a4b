// SPDX-License-Identifier: GPL-2.0-or-later
// Files that live in host places of their own while the programs name them by their DOS
// names: the person file in the user's data folder or where the command line puts it, the
// documents in the installed documentation folder. Each placed name has host paths in order
// of preference; it is the first of them that holds a regular file (found as PosixFiles finds
// names, in any case), and a new one is created at the last. Every other name is a file of
// the working directory.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/files.h"
#include "platform/dos/posix_files.h"

namespace orvanta::dos {

class PlacedFiles final : public Files {
 public:
  // dos_name (matched in any case) stands for the files at host_paths, each a folder and a
  // file name ("NAME" alone is in the working directory); host_paths is not empty. With
  // make_private_folders, a file created at the last place gets its folder (and the missing
  // folders above it) made first, readable by the user alone; when that folder cannot be
  // made or written, the run-time error has a second line naming it with the system's
  // reason.
  void Place(std::string_view dos_name, std::vector<std::string> host_paths,
             bool make_private_folders = false);

  // The host path that dos_name stands for now: the first place that holds the file, else
  // the last place (where Create makes it). The name itself when it is not placed. Blocks
  // on the disk.
  std::string HostPath(std::string_view dos_name) const;

  bool FileExists(std::string_view dos_name) override;
  std::unique_ptr<OpenFile> OpenReadWrite(std::string_view dos_name) override;
  std::unique_ptr<OpenFile> OpenReadOnly(std::string_view dos_name) override;
  std::unique_ptr<OpenFile> Create(std::string_view dos_name) override;
  void CreateWhole(std::string_view dos_name, std::span<const std::uint8_t> bytes) override;
  // The lock is held for as long as this object lives.
  bool LockForSession(std::string_view dos_name) override;

 private:
  struct Placed {
    std::string dos_name;
    std::vector<std::string> host_paths;
    bool make_private_folders;
  };
  const Placed* Find(std::string_view dos_name) const;
  // Whether path is the last place of a placed name whose folders are made for it.
  static bool InDataFolder(const Placed* placed, const std::string& path);
  // The files of a host folder, kept (with the locks they hold) as long as this object.
  PosixFiles& FilesIn(const std::string& folder);
  // The files of the folder that dos_name stands for now, and its host name there; the
  // folder made first when a file is to be created at the last place that makes it.
  std::pair<PosixFiles*, std::string> At(std::string_view dos_name, bool creating);

  std::vector<Placed> placed_;
  std::map<std::string, std::unique_ptr<PosixFiles>> folders_;
};

// The folder part of a host path ("." for a bare name) and its last name.
std::string HostFolder(std::string_view host_path);
std::string HostName(std::string_view host_path);

// Makes folder and its missing parents, each readable only by the user (mode 0700), as
// the data folders of one user are; true when the folder is there afterwards. Blocks on the
// disk.
// False with errno set when the folder cannot be made.
bool MakePrivateFolders(const std::string& folder);

}  // namespace orvanta::dos
