// SPDX-License-Identifier: GPL-2.0-or-later
// A whole editor run on the testing backend: scripted keys, an in-memory directory, the
// recorded speaker, and a copy of the screen taken each time the program waits for a key.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/console.h"
#include "platform/testing/memory_files.h"
#include "platform/testing/recording_display.h"
#include "platform/testing/recording_speaker.h"
#include "platform/testing/scripted_keyboard.h"
#include "platform/testing/virtual_clock.h"

namespace orvanta::editor::test {

inline constexpr std::string_view kFile = "25ORVAN.CFG";

// The screen as it stood when the program began to wait for one key press.
struct Snapshot {
  console::TextScreen screen;
  console::CursorShape cursor_shape;
  std::size_t speaker_events;  // events recorded before the wait
};

// Passes the script's keys through, copying the screen before each one is taken; an
// action can be hooked on to the wait for key press number n (0-based).
class SnapshotKeys final : public console::KeyboardDevice {
 public:
  explicit SnapshotKeys(testing::ScriptedKeyboard& keys) : keys_(keys) {}
  void Watch(const console::Console* console, const testing::RecordingSpeaker* speaker) {
    console_ = console;
    speaker_ = speaker;
  }
  void At(int key_index, std::function<void()> action) {
    actions_.push_back({key_index, std::move(action)});
  }

  bool KeyWaiting() override { return keys_.KeyWaiting(); }
  console::Key WaitKey() override;
  bool BreakRequested() override { return keys_.BreakRequested(); }
  bool AtEndOfInput() override { return keys_.AtEndOfInput(); }

  const std::vector<Snapshot>& snapshots() const { return snapshots_; }

 private:
  testing::ScriptedKeyboard& keys_;
  const console::Console* console_ = nullptr;
  const testing::RecordingSpeaker* speaker_ = nullptr;
  std::vector<std::pair<int, std::function<void()>>> actions_;
  std::vector<Snapshot> snapshots_;
};

struct EditorRig {
  EditorRig();

  // Runs the editor to its end and returns the exit code.
  int Run();

  std::vector<std::uint8_t> FileBytes() const;
  // The screen at the last wait for a key.
  const console::TextScreen& LastWait() const { return snap.snapshots().back().screen; }
  const console::TextScreen& screen() const { return console.screen(); }

  testing::ScriptedKeyboard keys;
  SnapshotKeys snap{keys};
  console::Keyboard keyboard{snap};
  testing::RecordingDisplay display;
  console::Console console{display, keyboard};
  testing::VirtualClock clock;
  testing::RecordingSpeaker speaker{&clock};
  testing::MemoryFiles files;
  std::string person_file_path = "25ORVAN.CFG";  // as the messages name it
};

// The bytes of a person file holding these record texts, each record's unused bytes
// filled with filler so that a rewrite of the record shows.
std::vector<std::uint8_t> PersonFile(std::initializer_list<std::string_view> texts,
                                     std::uint8_t filler = 0);
std::vector<std::uint8_t> Record(std::string_view text, std::uint8_t filler = 0);

// Speaker events: how many times a cue began (its first tone) in events[from, to).
int CountTone(const std::vector<testing::SpeakerEvent>& events, int freq_hz, std::size_t from = 0,
              std::size_t to = SIZE_MAX);

// Characters of row (absolute) from column first to last.
std::string Text(const console::TextScreen& screen, int row, int first, int last);
// A row of a person block: text padded with blanks to the box's 35 cells.
inline std::string Box(std::string_view text) {
  std::string row(text);
  row.resize(35, ' ');
  return row;
}
// Whether every cell of the row's columns first..last is a blank.
bool Blank(const console::TextScreen& screen, int row, int first, int last);

}  // namespace orvanta::editor::test
