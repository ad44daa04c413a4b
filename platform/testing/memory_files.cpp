// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/testing/memory_files.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/core/program_exit.h"

namespace orvanta::testing {

namespace {

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

}  // namespace

// Serves the operations whose injected failure is a plain error. The default covers size,
// position, seek and read.
int FaultError(FileOperation operation) {
  switch (operation) {
    case FileOperation::kExists:
      return 0;
    case FileOperation::kOpen:
    case FileOperation::kCreate:
      return dos::kAccessDenied;
    case FileOperation::kWrite:
    case FileOperation::kFlush:
    case FileOperation::kClose:
      return dos::kDiskWriteError;
    default:
      return dos::kDiskReadError;
  }
}

bool MemoryFiles::Count(FileOperation operation, std::string_view name) {
  operations_.emplace_back(operation, std::string(name));
  // The operation is logged first, so the log's size is its number, counted from 1. A fault_at_ of
  // 0 therefore never matches, and an injected fault strikes at most once.
  if (static_cast<int>(operations_.size()) != fault_at_) return false;
  if (fault_ == FileFault::kRemoved) {
    // The entry goes before the caller looks for it, and false lets the operation go on: an open
    // then finds no file, while a file already open works on through its shared bytes.
    RemoveFile(name);
    return false;
  }
  return true;
}

// An open file shares its byte vector with the directory entry, so writes show at once in
// FileBytes, and the bytes outlive the entry if it is removed. It holds a reference to its
// MemoryFiles, which must outlive it.
class MemoryOpenFile final : public dos::OpenFile {
 public:
  MemoryOpenFile(MemoryFiles& owner, std::string name,
                 std::shared_ptr<std::vector<std::uint8_t>> bytes, bool writable)
      : owner_(owner), name_(std::move(name)), bytes_(std::move(bytes)), writable_(writable) {
    // Counted here, so only opens and creates that passed their checks are included.
    ++owner_.opens_;
    ++owner_.open_now_;
  }
  ~MemoryOpenFile() override {
    // A file destroyed without Close leaves the open count but is not added to closes_.
    if (open_) --owner_.open_now_;
  }

  std::int64_t Size() override {
    CheckOpen();
    Strike(FileOperation::kSize);
    return static_cast<std::int64_t>(bytes_->size());
  }
  std::int64_t Position() override {
    CheckOpen();
    Strike(FileOperation::kPosition);
    return position_;
  }
  void Seek(std::int64_t byte_offset) override {
    CheckOpen();
    Strike(FileOperation::kSeek);
    if (byte_offset < 0) FailFileOperation(dos::kDiskReadError, name_);
    // A position past the end is accepted, and the file does not grow until something is written
    // there.
    position_ = byte_offset;
  }
  void Read(std::span<std::uint8_t> bytes) override {
    CheckOpen();
    const auto size = static_cast<std::int64_t>(bytes_->size());
    const auto wanted = static_cast<std::int64_t>(bytes.size());
    // What is there is delivered, as a real short read would, before the failure.
    std::int64_t available = std::clamp<std::int64_t>(size - position_, 0, wanted);
    // Count both logs the read and tells whether it is to fail. Halving what is available leaves
    // less than was wanted: of 20 bytes, 10 arrive.
    if (owner_.Count(FileOperation::kRead, name_)) available /= 2;  // a short read
    std::copy_n(bytes_->begin() + position_, available, bytes.begin());
    position_ += available;
    if (available < wanted) FailFileOperation(dos::kDiskReadError, name_);
  }
  void Write(std::span<const std::uint8_t> bytes) override {
    CheckOpen();
    Strike(FileOperation::kWrite);
    if (!writable_) FailFileOperation(dos::kAccessDenied, name_);
    const auto end = static_cast<std::size_t>(position_) + bytes.size();
    // Only bytes past the present end need room. A 10-byte file written with 5 bytes at position 8
    // ends at 13 and grows by 3; overwriting in place works even on a full disk.
    const std::size_t growth = end > bytes_->size() ? end - bytes_->size() : 0;
    if (growth > 0 && owner_.BytesOnDisk() + growth > owner_.capacity_bytes_) {
      FailFileOperation(dos::kDiskWriteError, name_);
    }
    // A gap left by a seek past the end is filled with zeros: 10 bytes, then a write at 20, gives
    // zeros in 10 to 19.
    if (end > bytes_->size()) bytes_->resize(end, 0);
    // Logged after the checks, so a write that failed does not appear in writes(), and with the
    // position before it moves.
    owner_.writes_.emplace_back(position_, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    std::copy(bytes.begin(), bytes.end(), bytes_->begin() + position_);
    position_ = static_cast<std::int64_t>(end);
  }
  void Flush() override {
    CheckOpen();
    Strike(FileOperation::kFlush);
    ++owner_.flushes_;
  }
  void Close() override {
    CheckOpen();
    if (owner_.Count(FileOperation::kClose, name_)) {
      // The file is closed all the same; the error comes after.
      open_ = false;
      // The open count drops here too, but closes_ does not rise, as it counts closes that
      // succeeded. With open_ false, the destructor does not count the file down again.
      --owner_.open_now_;
      FailFileOperation(dos::kDiskWriteError, name_);
    }
    open_ = false;
    --owner_.open_now_;
    ++owner_.closes_;
  }

 private:
  // Logs the operation, and throws its usual error if the fault is due. Read and Close call Count
  // themselves, because they have work to do before they fail.
  void Strike(FileOperation operation) {
    if (owner_.Count(operation, name_)) FailFileOperation(FaultError(operation), name_);
  }
  void CheckOpen() const {
    constexpr int kFileNotOpen = 103;
    if (!open_) FailFileOperation(kFileNotOpen, name_);
  }

  MemoryFiles& owner_;
  std::string name_;
  std::shared_ptr<std::vector<std::uint8_t>> bytes_;
  bool writable_;
  bool open_ = true;
  std::int64_t position_ = 0;
};

namespace {

// The failure of an output file, with the reason a real disk gives for it.
[[noreturn]] void FailWrite(int dos_error, const std::string& name) {
  constexpr struct {
    int dos_error;
    const char* reason;
  } kReasons[] = {{dos::kDiskWriteError, "No space left on device"},
                  {dos::kAccessDenied, "Permission denied"},
                  {dos::kPathNotFound, "No such file or directory"}};
  // Used for an error number that the table does not list.
  const char* reason = "Input/output error";
  for (const auto& r : kReasons) {
    if (r.dos_error == dos_error) reason = r.reason;
  }
  throw dos::WriteFailure(dos_error, name, reason);
}

}  // namespace

// Gathers the new content under a temporary entry in the same directory, and Commit renames that
// entry to the target. Until then the target keeps its old bytes, and destroying the object
// uncommitted drops the temporary.
class MemoryReplacementFile final : public dos::ReplacementFile {
 public:
  // Without a temporary name, the bytes go to the standard output.
  MemoryReplacementFile(MemoryFiles& owner, std::string target, std::string temporary,
                        bool only_if_absent = false)
      : owner_(owner),
        target_(std::move(target)),
        temporary_(std::move(temporary)),
        only_if_absent_(only_if_absent) {}
  ~MemoryReplacementFile() override {
    // After a commit the temporary name is no longer in the directory, and standard output never
    // had one.
    if (!committed_ && !temporary_.empty()) owner_.entries_.erase(temporary_);
  }

  void Write(std::span<const std::uint8_t> bytes) override {
    if (committed_) FailWrite(dos::kDiskWriteError, target_);
    if (temporary_.empty()) {
      owner_.standard_output_.append(bytes.begin(), bytes.end());
      return;
    }
    // The old target and the temporary both count while the replacement is written, so the disk
    // needs room for the two together: with 60 old bytes and a capacity of 100, a 50-byte
    // replacement fails.
    if (owner_.BytesOnDisk() + bytes.size() > owner_.capacity_bytes_) {
      FailWrite(dos::kDiskWriteError, target_);
    }
    std::vector<std::uint8_t>& content = *owner_.entries_.at(temporary_).bytes;
    content.insert(content.end(), bytes.begin(), bytes.end());
  }

  bool Commit() override {
    if (committed_) FailWrite(dos::kDiskWriteError, target_);
    // Set before the rename so that a second Commit or a later Write fails. The access-denied path
    // below sets it back.
    committed_ = true;
    if (temporary_.empty()) return true;
    ++owner_.flushes_;
    // Taking the node out allows its key to be changed without copying the bytes, and keeps the
    // temporary out of the search for the target.
    auto node = owner_.entries_.extract(temporary_);
    if (auto existing = owner_.FindEntry(target_); existing != owner_.entries_.end()) {
      // The extracted node dies with this return, so the temporary is gone and the existing file
      // stays.
      if (only_if_absent_) return false;
      if (existing->second.directory || existing->second.read_only) {
        // Back under its temporary name and uncommitted, the entry is removed by the destructor,
        // or a later Commit may try again.
        owner_.entries_.insert(std::move(node));
        committed_ = false;
        FailWrite(dos::kAccessDenied, target_);
      }
      // The old entry may differ in case from the target, so it is erased rather than overwritten;
      // the new file takes the target's spelling.
      owner_.entries_.erase(existing);
    }
    node.key() = target_;
    owner_.entries_.insert(std::move(node));
    return true;
  }

 private:
  MemoryFiles& owner_;
  std::string target_;
  std::string temporary_;
  bool only_if_absent_;
  bool committed_ = false;
};

void MemoryFiles::SetFile(std::string_view name, std::vector<std::uint8_t> bytes) {
  // A name matching in any case keeps its spelling and read-only mark. The bytes go into a new
  // vector, so a file open at the time keeps the old ones.
  if (Entry* existing = Find(name)) {
    *existing = Entry{false, existing->read_only,
                      std::make_shared<std::vector<std::uint8_t>>(std::move(bytes))};
    return;
  }
  entries_[std::string(name)] =
      Entry{false, false, std::make_shared<std::vector<std::uint8_t>>(std::move(bytes))};
}

void MemoryFiles::SetFile(std::string_view name, std::string_view bytes) {
  SetFile(name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

std::optional<std::vector<std::uint8_t>> MemoryFiles::FileBytes(std::string_view name) const {
  const Entry* entry = Find(name);
  // Tested before the bytes are touched, since a directory has none.
  if (entry == nullptr || entry->directory) return std::nullopt;
  return *entry->bytes;
}

void MemoryFiles::SetReadOnly(std::string_view name, bool read_only) {
  if (Entry* entry = Find(name)) entry->read_only = read_only;
}

void MemoryFiles::RemoveFile(std::string_view name) {
  if (auto it = FindEntry(name); it != entries_.end()) entries_.erase(it);
}

void MemoryFiles::AddDirectory(std::string_view name) {
  entries_[std::string(name)] = Entry{true, false, nullptr};
}

MemoryFiles::EntryMap::iterator MemoryFiles::FindEntry(std::string_view name) {
  if (auto exact = entries_.find(name); exact != entries_.end()) return exact;
  // Several names may differ only in case; without an exact match, the first in map order is
  // taken.
  return std::find_if(entries_.begin(), entries_.end(),
                      [name](const auto& e) { return SameNameIgnoringCase(e.first, name); });
}

MemoryFiles::Entry* MemoryFiles::Find(std::string_view name) {
  auto it = FindEntry(name);
  return it == entries_.end() ? nullptr : &it->second;
}

const MemoryFiles::Entry* MemoryFiles::Find(std::string_view name) const {
  // The cast is sound because FindEntry changes nothing; it is non-const only for the iterator it
  // returns.
  return const_cast<MemoryFiles*>(this)->Find(name);
}

std::size_t MemoryFiles::BytesOnDisk() const {
  std::size_t total = 0;
  for (const auto& [name, entry] : entries_) {
    // A directory's byte pointer is null. Files removed while open are no longer counted, as only
    // entries are summed.
    if (!entry.directory) total += entry.bytes->size();
  }
  return total;
}

std::vector<std::string> MemoryFiles::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : entries_) names.push_back(name);
  return names;
}

bool MemoryFiles::FileExists(std::string_view dos_name) {
  // Counted before the lookup, so that a removal injected here makes the answer false.
  if (Count(FileOperation::kExists, dos_name)) return false;
  const Entry* entry = Find(dos_name);
  return entry != nullptr && !entry->directory;
}

std::unique_ptr<dos::OpenFile> MemoryFiles::Open(std::string_view dos_name, bool writable) {
  if (Count(FileOperation::kOpen, dos_name)) {
    FailFileOperation(dos::kAccessDenied, std::string(dos_name));
  }
  // Looked up after Count, which may have just removed the entry; a pointer taken earlier would
  // dangle.
  const Entry* entry = Find(dos_name);
  if (entry == nullptr) FailFileOperation(dos::kFileNotFound, std::string(dos_name));
  if (entry->directory || (writable && entry->read_only)) {
    FailFileOperation(dos::kAccessDenied, std::string(dos_name));
  }
  return std::make_unique<MemoryOpenFile>(*this, std::string(dos_name), entry->bytes, writable);
}

std::unique_ptr<dos::OpenFile> MemoryFiles::OpenReadWrite(std::string_view dos_name) {
  return Open(dos_name, true);
}

std::unique_ptr<dos::OpenFile> MemoryFiles::OpenReadOnly(std::string_view dos_name) {
  return Open(dos_name, false);
}

std::unique_ptr<dos::OpenFile> MemoryFiles::Create(std::string_view dos_name) {
  if (Count(FileOperation::kCreate, dos_name)) {
    FailFileOperation(dos::kAccessDenied, std::string(dos_name));
  }
  Entry* entry = Find(dos_name);
  if (entry != nullptr && (entry->directory || entry->read_only)) {
    FailFileOperation(dos::kAccessDenied, std::string(dos_name));
  }
  if (entry == nullptr) {
    // A new entry has a null byte pointer, so it needs its vector before the file can share it.
    entry = &entries_[std::string(dos_name)];
    entry->bytes = std::make_shared<std::vector<std::uint8_t>>();
  } else {
    // Emptied in place: other open files on this entry share the vector and see it cut to nothing
    // too. The entry keeps its old spelling.
    entry->bytes->clear();
  }
  return std::make_unique<MemoryOpenFile>(*this, std::string(dos_name), entry->bytes, true);
}

std::unique_ptr<dos::ReplacementFile> MemoryFiles::Replace(std::string_view path,
                                                           const dos::ReplaceOptions& options) {
  const std::string target(path);
  if (const Entry* entry = Find(target); entry != nullptr && entry->directory) {
    FailWrite(dos::kAccessDenied, target);
  }
  // The counter keeps two replacements of one target apart: the first of "OUT.TXT" makes
  // ".OUT.TXT.1.tmp", and a second one after it ends in ".2.tmp".
  const std::string temporary = "." + target + "." + std::to_string(++replacements_) + ".tmp";
  entries_[temporary] = Entry{false, false, std::make_shared<std::vector<std::uint8_t>>()};
  return std::make_unique<MemoryReplacementFile>(*this, target, temporary, options.only_if_absent);
}

std::unique_ptr<dos::ReplacementFile> MemoryFiles::StandardOutput() {
  // The empty temporary name is what sends the bytes to standard_output_ and makes Commit a mere
  // success.
  return std::make_unique<MemoryReplacementFile>(*this, std::string(dos::kStandardOutputName),
                                                 std::string());
}

// Counted as the create, the write, the flush and the close that it stands for; any of
// them failing leaves no file.
void MemoryFiles::CreateWhole(std::string_view dos_name, std::span<const std::uint8_t> bytes) {
  const std::string name(dos_name);
  for (const FileOperation operation :
       {FileOperation::kCreate, FileOperation::kWrite, FileOperation::kFlush}) {
    if (Count(operation, name)) FailFileOperation(FaultError(operation), name);
  }
  if (const Entry* entry = Find(name); entry != nullptr && entry->directory) {
    FailFileOperation(dos::kAccessDenied, name);
  }
  if (BytesOnDisk() + bytes.size() > capacity_bytes_) {
    FailFileOperation(dos::kDiskWriteError, name);
  }
  // The last step that can fail. Nothing has been stored yet, so none of the failures above or
  // here has anything to undo.
  if (Count(FileOperation::kClose, name)) FailFileOperation(dos::kDiskWriteError, name);
  ++opens_;
  ++flushes_;
  ++closes_;
  // The counts have risen by now, but no write is logged and the existing bytes are untouched.
  if (Find(name) != nullptr) return;  // one that appeared meanwhile stays
  writes_.emplace_back(0, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  entries_[name] =
      Entry{false, false, std::make_shared<std::vector<std::uint8_t>>(bytes.begin(), bytes.end())};
}

// Counted as an open, which is what it needs.
bool MemoryFiles::LockForSession(std::string_view dos_name) {
  const std::string name(dos_name);
  if (Count(FileOperation::kOpen, name)) FailFileOperation(dos::kAccessDenied, name);
  const Entry* entry = Find(name);
  if (entry == nullptr) FailFileOperation(dos::kFileNotFound, name);
  if (entry->directory) FailFileOperation(dos::kAccessDenied, name);
  // A lock held elsewhere is an answer, not an error, and is given only for a file that exists and
  // can be opened.
  if (!locked_elsewhere_.empty() && SameNameIgnoringCase(locked_elsewhere_, name)) return false;
  locks_.push_back(name);
  return true;
}

}  // namespace orvanta::testing
