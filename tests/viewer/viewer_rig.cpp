// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/viewer/viewer_rig.h"

#include <cstdio>

#include "platform/core/program_exit.h"

#include "platform/console/run_program.h"
#include "viewer/document_pager.h"
#include "viewer/viewer_program.h"

namespace orvanta::viewer::test {

namespace {

// Passes each call on to the file it wraps and adds the reads and seeks to the CountingFiles that
// opened it, so one total covers every file opened there. It owns the wrapped file but only refers
// to the counter, which must outlive it.
class CountingFile final : public dos::OpenFile {
 public:
  CountingFile(std::unique_ptr<dos::OpenFile> file, CountingFiles& counts, std::string name)
      : file_(std::move(file)), counts_(counts), name_(std::move(name)) {}
  std::int64_t Size() override { return file_->Size(); }
  std::int64_t Position() override { return file_->Position(); }
  void Seek(std::int64_t byte_offset) override {
    ++counts_.seeks;
    file_->Seek(byte_offset);
  }
  void Read(std::span<std::uint8_t> bytes) override {
    const auto size = static_cast<std::int64_t>(bytes.size());
    // The limit applies to the running total over all files, not to one read: with read_limit 100
    // and 90 bytes read, a read of 10 passes and one of 11 fails. A negative limit turns the check
    // off.
    if (counts_.read_limit >= 0 && counts_.bytes_read + size > counts_.read_limit) {
      FailFileOperation(dos::kDiskReadError, name_);
    }
    file_->Read(bytes);
    // Added after the inner read, so a read that throws is not counted.
    counts_.bytes_read += static_cast<std::int64_t>(bytes.size());
  }
  void Write(std::span<const std::uint8_t> bytes) override { file_->Write(bytes); }
  void Flush() override { file_->Flush(); }
  void Close() override { file_->Close(); }

 private:
  std::unique_ptr<dos::OpenFile> file_;
  CountingFiles& counts_;
  std::string name_;
};

}  // namespace

// The three opening calls all go through here, so no file opened by them escapes the count. The
// name is copied because the caller's view may not live as long as the file.
std::unique_ptr<dos::OpenFile> CountingFiles::Wrap(std::unique_ptr<dos::OpenFile> file,
                                                   std::string_view name) {
  return std::make_unique<CountingFile>(std::move(file), *this, std::string(name));
}
std::unique_ptr<dos::OpenFile> CountingFiles::OpenReadWrite(std::string_view name) {
  return Wrap(files_.OpenReadWrite(name), name);
}
std::unique_ptr<dos::OpenFile> CountingFiles::OpenReadOnly(std::string_view name) {
  return Wrap(files_.OpenReadOnly(name), name);
}
std::unique_ptr<dos::OpenFile> CountingFiles::Create(std::string_view name) {
  return Wrap(files_.Create(name), name);
}

console::Key SnapshotKeys::WaitKey() {
  // Taken before the key is fetched, so the copy holds what the program had drawn when it began to
  // wait.
  snapshots_.push_back({console_.screen(), console_.cursor_shape(), files_.bytes_read});
  return keys_.WaitKey();
}

int ViewerRig::Run() {
  return console::RunProgram(console, [&] { RunViewer(console, clock, files); });
}

int ViewerRig::RunPager(std::string_view dos_name) {
  return console::RunProgram(console, [&] { viewer::RunPager(console, clock, files, dos_name); });
}

std::string Document(const std::vector<std::string>& lines, std::string_view line_end) {
  std::string text;
  for (const auto& line : lines) text += line + std::string(line_end);
  return text;
}

std::string FixtureLine(int n) {
  char head[16];
  std::snprintf(head, sizeof head, "Line %03d", n);
  return head + std::string(static_cast<std::size_t>((n * 7) % 60), '.');
}

std::vector<std::string> FixtureLines(int count) {
  std::vector<std::string> lines;
  for (int n = 0; n < count; ++n) lines.push_back(FixtureLine(n));
  return lines;
}

std::string Text(const console::TextScreen& screen, int row, int first, int last) {
  return screen.RowText(row, first, last);
}

}  // namespace orvanta::viewer::test
