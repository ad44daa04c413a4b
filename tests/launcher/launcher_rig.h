// SPDX-License-Identifier: GPL-2.0-or-later
// A whole launcher run on the testing backend: in-memory directories and programs, the
// recorded speaker, and a console whose cursor starts on a chosen row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "launcher/upper_case.h"
#include "platform/console/console.h"
#include "platform/testing/memory_directories.h"
#include "platform/testing/memory_programs.h"
#include "platform/testing/recording_display.h"
#include "platform/testing/recording_speaker.h"
#include "platform/testing/scripted_keyboard.h"
#include "platform/testing/virtual_clock.h"

namespace orvanta::launcher::test {

inline constexpr std::string_view kChart = "C:\\ORVANT\\ORVANT25.EXE";

// Attributes as the screens use them; the normal colours are the terminal's own.
inline constexpr console::Attribute kNormal = console::kTerminalDefault;
console::Attribute Colours(int foreground, int background);
inline const console::Attribute kWhiteOnBlue = Colours(15, 1);
inline const console::Attribute kWhiteOnRed = Colours(15, 4);
inline const console::Attribute kYellowOnRed = Colours(14, 4);
inline const console::Attribute kWhiteOnCyan = Colours(15, 3);

struct LauncherRig {
  explicit LauncherRig(int start_row = 1);

  // Runs the launcher to its end with this parameter; returns the exit code.
  int Run(std::string_view parameter, CaseRule rule = &AsciiUpper);

  const console::TextScreen& screen() const { return console.screen(); }

  testing::ScriptedKeyboard keys;
  console::Keyboard keyboard{keys};
  testing::RecordingDisplay display;
  console::Console console;
  testing::VirtualClock clock;
  testing::RecordingSpeaker speaker{&clock};
  testing::MemoryDirectories directories;
  testing::MemoryPrograms programs{directories};
  // The chart program beside the launcher (the standard layout), "" for the one-folder layout.
  std::string chart_beside;
};

// One screen row: its 80 characters (text padded with blanks) in one attribute.
struct Row {
  int row;
  std::string text;
  console::Attribute attr;
};
// Checks each row's characters and that every cell has its attribute.
void ExpectRows(const console::TextScreen& screen, const std::vector<Row>& rows);

// The speaker events of the cues, for comparing runs with them.
std::vector<testing::SpeakerEvent> ReadyTone();
std::vector<testing::SpeakerEvent> Alarm();
std::vector<testing::SpeakerEvent> Concat(std::vector<std::vector<testing::SpeakerEvent>> parts);

}  // namespace orvanta::launcher::test
