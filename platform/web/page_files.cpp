// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/page_files.h"

#include <algorithm>
#include <cctype>

#include "platform/core/program_exit.h"

namespace orvanta::web {

namespace {

// Holds a folder of files as byte buffers in a map keyed by upper-case name, so each lookup first
// passes its name through this function. Opening a file gives a handle that shares the buffer and
// keeps its own position, so two handles on one file see each other's writes but move
// independently. Failures go through FailFileOperation, and the code after such a call relies on
// it not coming back.
std::string FolderName(std::string_view dos_name) {
  std::string name(dos_name);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return name;
}

class PageOpenFile final : public dos::OpenFile {
 public:
  PageOpenFile(std::shared_ptr<std::vector<std::uint8_t>> bytes, std::string name, bool writable)
      : bytes_(std::move(bytes)), name_(std::move(name)), writable_(writable) {}

  std::int64_t Size() override { return static_cast<std::int64_t>(bytes_->size()); }
  std::int64_t Position() override { return position_; }
  void Seek(std::int64_t byte_offset) override {
    // Only a negative offset is refused. A position past the end is allowed: a later read of one
    // or more bytes fails there, and a write extends the file.
    if (byte_offset < 0) FailFileOperation(dos::kDiskReadError, name_);
    position_ = byte_offset;
  }
  void Read(std::span<std::uint8_t> bytes) override {
    const auto size = static_cast<std::int64_t>(bytes_->size());
    // Held at 0 when the position lies past the end, so that the count cannot turn negative.
    const std::int64_t available = std::max<std::int64_t>(0, size - position_);
    const auto count = std::min<std::int64_t>(available, static_cast<std::int64_t>(bytes.size()));
    if (count > 0) {
      std::copy_n(bytes_->begin() + static_cast<std::ptrdiff_t>(position_), count, bytes.begin());
    }
    position_ += count;
    // A short read still delivers what there is before it fails: with 10 bytes, position 8 and 4
    // wanted, 2 are copied and the position becomes 10.
    if (count < static_cast<std::int64_t>(bytes.size())) {
      FailFileOperation(dos::kDiskReadError, name_);
    }
  }
  void Write(std::span<const std::uint8_t> bytes) override {
    if (!writable_) FailFileOperation(dos::kAccessDenied, name_);
    // At position 12 in a file of 10 bytes, writing 4 makes end 16: the buffer grows to 16 and
    // bytes 10 and 11 are the gap.
    const auto end = static_cast<std::size_t>(position_) + bytes.size();
    // A write past the end fills the gap with zeros, as a disk file reads back.
    if (bytes_->size() < end) bytes_->resize(end, 0);
    std::copy(bytes.begin(), bytes.end(), bytes_->begin() + static_cast<std::ptrdiff_t>(position_));
    position_ = static_cast<std::int64_t>(end);
  }
  // Nothing to do here or in Close(): Write() changes the shared buffer directly.
  void Flush() override {}
  void Close() override {}

 private:
  std::shared_ptr<std::vector<std::uint8_t>> bytes_;
  std::string name_;
  bool writable_;
  std::int64_t position_ = 0;
};

}  // namespace

void PageFiles::SetFile(std::string_view dos_name, std::vector<std::uint8_t> bytes) {
  // The entry gets a new buffer instead of new contents in the old one, so a handle opened earlier
  // keeps working on the old bytes, apart from the folder.
  files_[FolderName(dos_name)] = std::make_shared<std::vector<std::uint8_t>>(std::move(bytes));
}

std::optional<std::vector<std::uint8_t>> PageFiles::FileBytes(std::string_view dos_name) const {
  const auto found = files_.find(FolderName(dos_name));
  if (found == files_.end()) return std::nullopt;
  return *found->second;
}

bool PageFiles::FileExists(std::string_view dos_name) {
  return files_.contains(FolderName(dos_name));
}

std::unique_ptr<dos::OpenFile> PageFiles::OpenReadWrite(std::string_view dos_name) {
  return Open(dos_name, true);
}

std::unique_ptr<dos::OpenFile> PageFiles::OpenReadOnly(std::string_view dos_name) {
  return Open(dos_name, false);
}

std::unique_ptr<dos::OpenFile> PageFiles::Create(std::string_view dos_name) {
  // Replaces a file of that name with an empty one, unlike CreateWhole(), which leaves it alone.
  SetFile(dos_name, {});
  return Open(dos_name, true);
}

void PageFiles::CreateWhole(std::string_view dos_name, std::span<const std::uint8_t> bytes) {
  // As on disk, a file that is there already stays as it is.
  if (files_.contains(FolderName(dos_name))) return;
  SetFile(dos_name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

bool PageFiles::LockForSession(std::string_view dos_name) {
  // No lock is recorded; the only condition is that the file exists.
  if (!files_.contains(FolderName(dos_name))) {
    FailFileOperation(dos::kFileNotFound, std::string(dos_name));
  }
  return true;
}

std::unique_ptr<dos::OpenFile> PageFiles::Open(std::string_view dos_name, bool writable) {
  const auto found = files_.find(FolderName(dos_name));
  if (found == files_.end()) FailFileOperation(dos::kFileNotFound, std::string(dos_name));
  return std::make_unique<PageOpenFile>(found->second, std::string(dos_name), writable);
}

}  // namespace orvanta::web
