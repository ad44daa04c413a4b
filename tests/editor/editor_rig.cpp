// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/editor/editor_rig.h"

#include "editor/editor_program.h"
#include "platform/console/run_program.h"

namespace orvanta::editor::test {

// The screen is copied first, then the actions run, then the key is taken, so an action's change
// is in place before the program acts on that key. Watch() must have been called, since both
// pointers are used unchecked.
console::Key SnapshotKeys::WaitKey() {
  const int index = static_cast<int>(snapshots_.size());
  snapshots_.push_back({console_->screen(), console_->cursor_shape(), speaker_->events().size()});
  // An action must not call At(), which would grow the vector being walked.
  for (auto& [at, action] : actions_) {
    if (at == index) action();
  }
  return keys_.WaitKey();
}

// snap is constructed before the console and speaker, so it gets their addresses only here, once
// all members exist.
EditorRig::EditorRig() {
  snap.Watch(&console, &speaker);
}

int EditorRig::Run() {
  return console::RunProgram(console,
                             [&] { RunEditor(console, speaker, files, person_file_path); });
}

// A missing file and an empty one both give no bytes; HasFile tells them apart.
std::vector<std::uint8_t> EditorRig::FileBytes() const {
  return files.FileBytes(kFile).value_or(std::vector<std::uint8_t>{});
}

// Byte 0 holds the length and the text follows, so text may have at most 35 characters.
// "02022002xB" gives 10, its ten characters and 25 filler bytes.
std::vector<std::uint8_t> Record(std::string_view text, std::uint8_t filler) {
  std::vector<std::uint8_t> record(36, filler);
  record[0] = static_cast<std::uint8_t>(text.size());
  std::copy(text.begin(), text.end(), record.begin() + 1);
  return record;
}

std::vector<std::uint8_t> PersonFile(std::initializer_list<std::string_view> texts,
                                     std::uint8_t filler) {
  std::vector<std::uint8_t> bytes;
  for (const std::string_view text : texts) {
    const auto record = Record(text, filler);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  return bytes;
}

int CountTone(const std::vector<testing::SpeakerEvent>& events, int freq_hz, std::size_t from,
              std::size_t to) {
  int count = 0;
  for (std::size_t i = from; i < events.size() && i < to; ++i) {
    // A tone counts only as the first event or right after silence, so a sweep that passes through
    // the frequency again is not counted twice.
    const bool starts = events[i].kind == testing::SpeakerEvent::kSound &&
                        events[i].value == freq_hz &&
                        (i == 0 || events[i - 1].kind == testing::SpeakerEvent::kNoSound);
    if (starts) ++count;
  }
  return count;
}

std::string Text(const console::TextScreen& screen, int row, int first, int last) {
  return screen.RowText(row, first, last);
}

bool Blank(const console::TextScreen& screen, int row, int first, int last) {
  return Text(screen, row, first, last) ==
         std::string(static_cast<std::size_t>(last - first + 1), ' ');
}

}  // namespace orvanta::editor::test
