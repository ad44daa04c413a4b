// SPDX-License-Identifier: GPL-2.0-or-later
// A whole viewer run on the testing backend: scripted keys, an in-memory directory that
// counts what is read from it, and a copy of the screen taken each time the program waits
// for a key.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/console.h"
#include "platform/testing/memory_files.h"
#include "platform/testing/recording_display.h"
#include "platform/testing/scripted_keyboard.h"
#include "platform/testing/virtual_clock.h"

namespace orvanta::viewer::test {

// The screen as it stood when the program began to wait for one key press.
struct Snapshot {
  console::TextScreen screen;
  console::CursorShape cursor_shape;
  std::int64_t bytes_read;  // from the documents, before the wait
};

// Bytes and seeks of every file opened through it, on top of MemoryFiles.
class CountingFiles final : public dos::Files {
 public:
  explicit CountingFiles(testing::MemoryFiles& files) : files_(files) {}
  bool FileExists(std::string_view name) override { return files_.FileExists(name); }
  std::unique_ptr<dos::OpenFile> OpenReadWrite(std::string_view name) override;
  std::unique_ptr<dos::OpenFile> OpenReadOnly(std::string_view name) override;
  std::unique_ptr<dos::OpenFile> Create(std::string_view name) override;
  void CreateWhole(std::string_view name, std::span<const std::uint8_t> bytes) override {
    files_.CreateWhole(name, bytes);
  }
  bool LockForSession(std::string_view name) override { return files_.LockForSession(name); }

  std::int64_t bytes_read = 0;
  int seeks = 0;
  // A read that would take the bytes read past this fails as a disk read error.
  std::int64_t read_limit = -1;

 private:
  std::unique_ptr<dos::OpenFile> Wrap(std::unique_ptr<dos::OpenFile> file, std::string_view name);
  testing::MemoryFiles& files_;
};

class SnapshotKeys final : public console::KeyboardDevice {
 public:
  SnapshotKeys(testing::ScriptedKeyboard& keys, const console::Console& console,
               const CountingFiles& files)
      : keys_(keys), console_(console), files_(files) {}
  bool KeyWaiting() override { return keys_.KeyWaiting(); }
  console::Key WaitKey() override;
  bool BreakRequested() override { return keys_.BreakRequested(); }
  bool AtEndOfInput() override { return keys_.AtEndOfInput(); }
  const std::vector<Snapshot>& snapshots() const { return snapshots_; }

 private:
  testing::ScriptedKeyboard& keys_;
  const console::Console& console_;
  const CountingFiles& files_;
  std::vector<Snapshot> snapshots_;
};

struct ViewerRig {
  // Runs the viewer to its end and returns the exit code.
  int Run();
  // Runs only the pager on one document, as the menu does.
  int RunPager(std::string_view dos_name);

  const std::vector<Snapshot>& waits() const { return snap.snapshots(); }
  const console::TextScreen& screen() const { return console.screen(); }

  testing::ScriptedKeyboard keys;
  testing::MemoryFiles memory_files;
  CountingFiles files{memory_files};
  testing::RecordingDisplay display;
  console::Keyboard keyboard{snap};
  console::Console console{display, keyboard};
  SnapshotKeys snap{keys, console, files};
  testing::VirtualClock clock;
};

// A document of lines joined by line_end (also after the last line).
std::string Document(const std::vector<std::string>& lines, std::string_view line_end = "\r\n");
// The fixture line n: "Line NNN" and a tail whose length varies from line to line, so
// that a row left over from another page shows.
std::string FixtureLine(int n);
std::vector<std::string> FixtureLines(int count);

// Characters of an absolute row, columns first..last.
std::string Text(const console::TextScreen& screen, int row, int first = 1, int last = 80);

}  // namespace orvanta::viewer::test
