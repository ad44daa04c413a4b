// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/launcher/launcher_rig.h"

#include <gtest/gtest.h>

#include "launcher/launcher_program.h"
#include "platform/console/run_program.h"

namespace orvanta::launcher::test {

using testing::SpeakerEvent;

// Runs the launcher on the testing backend and builds the expected colours, rows and speaker
// events that a run is compared with. A test fills the rig's directories, programs and keys first,
// then calls Run, then reads the screen and the recorders, which Run does not reset. The tone
// builders write out each cue event by event, so runs compare by plain vector equality.
console::Attribute Colours(int foreground, int background) {
  // The background goes into the high four bits: Colours(15, 1) gives 0x1F.
  return console::Attribute{static_cast<std::uint8_t>((background << 4) | foreground), false,
                            false};
}

LauncherRig::LauncherRig(int start_row)
    : console(display, keyboard, console::kTerminalDefault, start_row) {}

int LauncherRig::Run(std::string_view parameter, CaseRule rule) {
  const UpperCaseTable upper = MakeUpperCaseTable(rule);
  // The lambda returns nothing, so the exit code is RunProgram's own.
  return console::RunProgram(console, [&] {
    RunLauncher(console, speaker, directories, programs, upper, parameter, chart_beside);
  });
}

void ExpectRows(const console::TextScreen& screen, const std::vector<Row>& rows) {
  for (const Row& r : rows) {
    SCOPED_TRACE("row " + std::to_string(r.row));
    std::string text = r.text;
    text.resize(console::TextScreen::kColumns, ' ');
    EXPECT_EQ(screen.RowText(r.row), text);
    for (int column = 1; column <= console::TextScreen::kColumns; ++column) {
      // ASSERT leaves the function at the first wrong cell, so later rows go unchecked.
      ASSERT_EQ(screen.At(column, r.row).attr, r.attr) << "column " << column;
    }
  }
}

namespace {
void Sweep(std::vector<SpeakerEvent>& events, int from_hz, int to_hz, int hold_ms) {
  const int step = to_hz >= from_hz ? 1 : -1;
  // The end test follows the push, so both ends sound: 1100 to 1250 gives 151 frequencies.
  for (int f = from_hz;; f += step) {
    events.push_back({SpeakerEvent::kSound, f});
    if (hold_ms > 0) events.push_back({SpeakerEvent::kDelay, hold_ms});
    if (f == to_hz) break;
  }
}
}  // namespace

std::vector<SpeakerEvent> ReadyTone() {
  std::vector<SpeakerEvent> events;
  Sweep(events, 1100, 1250, 1);
  events.push_back({SpeakerEvent::kNoSound, 0});
  return events;
}

std::vector<SpeakerEvent> Alarm() {
  std::vector<SpeakerEvent> events;
  for (int round = 0; round < 40; ++round) {
    Sweep(events, 500, 1500, 0);
    Sweep(events, 1500, 500, 0);
  }
  events.push_back({SpeakerEvent::kNoSound, 0});
  return events;
}

std::vector<SpeakerEvent> Concat(std::vector<std::vector<SpeakerEvent>> parts) {
  std::vector<SpeakerEvent> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

}  // namespace orvanta::launcher::test
