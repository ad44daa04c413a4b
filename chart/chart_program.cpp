// SPDX-License-Identifier: GPL-2.0-or-later
#include "chart/chart_program.h"

#include <array>
#include <string>

#include "biorhythm/chart_pass.h"
#include "chart/chart_screen.h"
#include "chart/command_keys.h"
#include "chart/graphics_startup.h"
#include "chart/sound_cues.h"
#include "chart/title_screen.h"
#include "common/person_file.h"
#include "platform/core/program_exit.h"

namespace orvanta::chart {

namespace {

// What a command code does in the command loop.
enum class Command { kSwap, kStep, kHome };

struct CommandAction {
  std::string_view code;
  Command command;
  int argument;  // the slot for a swap; the days for a step
  int clicks;    // clicks played for a step
};

constexpr std::array<CommandAction, 8> kCommandActions = {{
    {"F1", Command::kSwap, 2, 0},
    {"F2", Command::kSwap, 3, 0},
    {"F3", Command::kSwap, 4, 0},
    {"UP", Command::kStep, -1, 2},
    {"DN", Command::kStep, +1, 2},
    {"PU", Command::kStep, -7, 3},
    {"PD", Command::kStep, +7, 3},
    {"HM", Command::kHome, 0, 0},
}};

const CommandAction* ActionOf(const std::string& code) {
  for (const CommandAction& action : kCommandActions) {
    if (action.code == code) return &action;
  }
  return nullptr;
}

// The wait notice left on page 0 is what shows while the next chart is drawn on page 1.
void ShowWaitNotice(graphics::Graphics& graphics) {
  graphics.SetVisualPage(0);
  graphics.SetActivePage(1);
}

}  // namespace

CommandOutcome CarryOutCommand(const std::string& code, ChartState& state, sound::Speaker& speaker,
                               const std::function<void()>& show_wait) {
  const CommandAction* action = ActionOf(code);
  if (action == nullptr) return CommandOutcome::kEnd;
  switch (action->command) {
    case Command::kSwap:
      if (state.slots[static_cast<std::size_t>(action->argument - 1)].empty()) break;
      show_wait();
      RisingSweep(speaker);
      SwapWithPrimary(state, action->argument);
      return CommandOutcome::kNewChart;
    case Command::kStep:
      // At the first or the last date a step cannot act: no sound, as Home at today.
      if (!StepChartDate(state, static_cast<std::int16_t>(action->argument))) break;
      show_wait();
      for (int click = 0; click < action->clicks; ++click) Click(speaker);
      return CommandOutcome::kNewChart;
    case Command::kHome:
      if (state.day_offset == 0) break;
      show_wait();
      ReturnToToday(state);
      HomeSweep(speaker);
      return CommandOutcome::kNewChart;
  }
  return CommandOutcome::kWaitOn;
}

bool AwaitCommand(ChartDevices& d, ChartState& state) {
  for (;;) {
    std::string code;
    ReadCommandKey(d.graphics, d.window_keyboard, d.clock, code);
    switch (CarryOutCommand(code, state, d.speaker, [&d] { ShowWaitNotice(d.graphics); })) {
      case CommandOutcome::kEnd:
        return false;
      case CommandOutcome::kNewChart:
        return true;
      case CommandOutcome::kWaitOn:
        break;
    }
  }
}

namespace {

void ExitSequence(ChartDevices& d) {
  ClosingSound(d.speaker);
  d.graphics.SetVisualPage(0);
  d.graphics.SetActivePage(0);
  d.graphics.ClearActivePage();
  d.graphics.ResetSettings();
  d.graphics.Close();
  console::Console& console = d.console;
  if (console.WhereY() < console::TextScreen::kRows) {
    console.GotoXY(console.WhereX(), console.WhereY() + 1);
  }
  console.WriteLine();
  console.WriteLine();
  EndProgram(0);
}

}  // namespace

void RunChartProgram(ChartDevices& devices) {
  ChartState state;
  common::CheckPersonFile(devices.files, devices.console);

  // Graphics start after the presence check, whose screen is a text screen, and before the
  // person file is read. Whichever way the program ends from here, it ends in text mode.
  StartGraphics(devices.graphics);
  struct TextModeAtEnd {
    graphics::Graphics& graphics;
    ~TextModeAtEnd() { graphics.Close(); }
  } text_mode_at_end{devices.graphics};

  state.slots = common::ReadPersonFile(devices.files);
  ChartScreenCache screen_cache;
  do {
    // Slots 4, 3 and 2, then slot 1 whatever its text, so a bad record in a higher slot ends
    // the program before the slots below it.
    ComputeChartPass(state, devices.clock);
    if (!state.first_pass_done) {
      ShowTitleScreen(devices.graphics, devices.window_keyboard, devices.clock, devices.speaker);
    }
    DrawChartScreen(devices.graphics, state, &screen_cache);
    if (!state.first_pass_done) {
      OpeningFanfare(devices.speaker, devices.graphics);
    } else {
      RisingSweep(devices.speaker);
    }
    state.first_pass_done = true;
  } while (AwaitCommand(devices, state));
  ExitSequence(devices);
}

}  // namespace orvanta::chart
