// SPDX-License-Identifier: GPL-2.0-or-later
#include "orvant25/orvant25_program.h"

#include <ctime>
#include <iostream>
#include <optional>
#include <string>

#include "chart/chart_program.h"
#include "chart/file_missing_window.h"
#include "common/home_places.h"
#include "common/person_file.h"
#include "orvant25/display_plan.h"
#include "outputs/outputs.h"
#include "platform/clock/chosen_day_clock.h"
#include "platform/clock/system_clock.h"
#include "platform/core/program_exit.h"
#include "platform/dos/posix_file_replacer.h"
#include "platform/graphics/display_choice.h"
#include "platform/modules/media_devices.h"
#include "platform/modules/module_entry.h"
#include "platform/terminal/picture_services.h"
#include "platform/terminal/picture_terminal.h"
#include "platform/terminal/text_terminal.h"
#include "textchart/text_chart_program.h"

namespace orvanta::orvant25 {

namespace {

// As a text program in a terminal too small for its screen.
constexpr int kTerminalTooSmallExitCode = 1;

// The protocol --terminal names, if it names one.
std::optional<terminal::PictureProtocol> NamedProtocol(chart::TerminalMode mode) {
  using chart::TerminalMode;
  switch (mode) {
    case TerminalMode::kKitty:
      return terminal::PictureProtocol::kKitty;
    case TerminalMode::kIterm:
      return terminal::PictureProtocol::kIterm;
    case TerminalMode::kSixel:
      return terminal::PictureProtocol::kSixel;
    case TerminalMode::kAuto:
    case TerminalMode::kText:
      break;
  }
  return std::nullopt;
}

TerminalKind RunningTerminalKind() {
  if (terminal::RunningTerminalCaps() != nullptr) return TerminalKind::kScreen;
  return terminal::RunningOnPlainTerminal() ? TerminalKind::kPlainLines : TerminalKind::kNone;
}

// The chart on the display chosen for it, inside the terminal's text program.
void ShowChart(const chart::ChartCommand& command, dos::Files& files, console::Console& console) {
  clock::SystemClock real_clock;
  // --date: the chart's today, to return to as well.
  std::optional<clock::ChosenDayClock> dated_clock;
  if (command.date) {
    dated_clock.emplace(real_clock,
                        clock::DayOf(command.date->year, command.date->month, command.date->day));
  }
  clock::Clock& system_clock = dated_clock ? static_cast<clock::Clock&>(*dated_clock) : real_clock;
  const bool terminal_asked = command.action == chart::ChartAction::kTerminal;
  // The media module is loaded when the window is first asked for its display (not at all
  // with --terminal) or with the first tone.
  modules::MediaLoader media;
  modules::WindowOnDemand window{media};
  // Every wait, the blink's and the title's and the sounds', keeps the window painted.
  modules::WindowClock clock{system_clock, window};
  // Closing the window ends its sound at once, and a key stops it while it waits to be read
  // (the keys of the display chosen below); --quiet opens no audio device at all.
  console::KeyboardDevice* chart_keys = nullptr;
  const auto speaker = modules::MakeProgramSpeaker(
      command.quiet, clock, media, terminal_asked ? nullptr : &window,
      [&chart_keys] { return chart_keys != nullptr && chart_keys->KeyWaiting(); });
  std::unique_ptr<terminal::PictureTerminal> pictures;
  const TerminalKind terminal_kind = RunningTerminalKind();
  const DisplayKind kind = ChooseDisplay({
      command.action,
      command.terminal,
      terminal_kind,
      [&] { return window.DisplayAvailable(); },
      [&] {
        // The picture module only helps to guess the terminal; it loads only for a picture.
        std::string problem;
        pictures = terminal::MakePictureTerminal(
            NamedProtocol(command.terminal),
            modules::LoadModuleInterface<terminal::PictureServices>(
                terminal::kPictureModuleFile, terminal::kPictureEntryName, problem));
        return pictures != nullptr && pictures->DisplayAvailable();
      },
  });
  // A picture or the window needs no text screen; the text chart, the file-missing screen
  // and the line of no display do.
  const bool text_screen = (kind != DisplayKind::kPicture && kind != DisplayKind::kWindow) ||
                           !files.FileExists(common::kPersonFileName);
  if (text_screen && terminal_kind == TerminalKind::kScreen && !terminal::RunningScreenFits()) {
    EndProgram(kTerminalTooSmallExitCode);
  }
  if (kind == DisplayKind::kTextChart) {
    chart_keys = &console.keyboard().device();
    chart::TextChartDevices devices{console, files, clock, *speaker,
                                    terminal_kind == TerminalKind::kPlainLines};
    chart::RunTextChart(devices);
    return;
  }
  // Without a display the graphics start says what works instead.
  graphics::DisplayChoice display;
  if (kind == DisplayKind::kWindow) display.Add(window, window);
  if (kind == DisplayKind::kPicture) display.Add(*pictures, *pictures);
  graphics::Graphics graphics{display};
  console::Keyboard keyboard{display};
  chart_keys = &display;
  // Started where no terminal shows text (a desktop's menu), a missing person file is told
  // in the window, where the user looks.
  if (kind == DisplayKind::kWindow && terminal_kind == TerminalKind::kNone) {
    chart::CheckPersonFileInWindow(files, graphics, keyboard);
  }
  chart::ChartDevices devices{console, files, clock, *speaker, graphics, keyboard};
  chart::RunChartProgram(devices);
}

}  // namespace

int RunOrvant25(const chart::ChartCommand& command, dos::Files& files) {
  // The outputs end before the terminal is set up.
  {
    dos::PosixFileReplacer replacer;
    clock::SystemClock clock;
    chart::OutputPlatform outputs{files,
                                  replacer,
                                  clock,
                                  std::time(nullptr),
                                  [](std::string& problem) {
                                    return modules::LoadModuleInterface<chart::CalendarText>(
                                        chart::kCalendarModuleFile, chart::kCalendarEntryName,
                                        problem);
                                  },
                                  [](std::string& problem) {
                                    return modules::LoadModuleInterface<chart::PlotDrawing>(
                                        chart::kPlotModuleFile, chart::kPlotEntryName, problem);
                                  },
                                  [](std::string& problem) {
                                    return modules::LoadModuleInterface<chart::Notifier>(
                                        chart::kNotifyModuleFile, chart::kNotifyEntryName, problem);
                                  },
                                  common::ProcessStateFolder(),
                                  std::cout,
                                  std::cerr};
    if (const auto exit_code = chart::RunOutput(command, outputs)) return *exit_code;
  }
  return terminal::RunTextProgram(
      [&](console::Console& console) { ShowChart(command, files, console); },
      /*exact_colours=*/true, /*size_checked_by_body=*/true);
}

}  // namespace orvanta::orvant25
