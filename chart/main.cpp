// SPDX-License-Identifier: GPL-2.0-or-later
// orvant25: the chart program on the terminal, with the real files and clock; its options
// (outputs/command_line.h) pick the text, calendar and image outputs instead of the chart
// screen, or the terminal as the chart's display (a picture, or the chart as text). The
// person file is the one
// named by --file, else 25ORVAN.CFG of the current folder when there is one, else the user's in the
// data folder (common/home_places.h); when there is none, a line after the program's own
// message says where it was looked for.
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_program.h"
#include "common/home_places.h"
#include "common/person_file.h"
#include "outputs/command_line.h"
#include "outputs/outputs.h"
#include "platform/clock/chosen_day_clock.h"
#include "platform/clock/system_clock.h"
#include "platform/dos/placed_files.h"
#include "platform/dos/posix_file_replacer.h"
#include "platform/graphics/display_choice.h"
#include "platform/modules/media_devices.h"
#include "platform/modules/module_entry.h"
#include "platform/terminal/picture_services.h"
#include "platform/terminal/picture_terminal.h"
#include "platform/terminal/text_terminal.h"
#include "textchart/text_chart_program.h"

namespace {

// The protocol --terminal names, if it names one.
std::optional<orvanta::terminal::PictureProtocol> NamedProtocol(orvanta::chart::TerminalMode mode) {
  using orvanta::chart::TerminalMode;
  using orvanta::terminal::PictureProtocol;
  switch (mode) {
    case TerminalMode::kKitty:
      return PictureProtocol::kKitty;
    case TerminalMode::kIterm:
      return PictureProtocol::kIterm;
    case TerminalMode::kSixel:
      return PictureProtocol::kSixel;
    case TerminalMode::kAuto:
    case TerminalMode::kText:
      break;
  }
  return std::nullopt;
}

// The picture module's services, or nothing when it cannot be loaded (then no iTerm2 and
// no guess from the environment).
orvanta::terminal::PictureServices* PictureModule() {
  namespace terminal = orvanta::terminal;
  void* entry = orvanta::modules::OpenModuleEntry(
      orvanta::modules::ModuleDirectory(terminal::kPictureModuleFile), terminal::kPictureModuleFile,
      terminal::kPictureEntryName);
  return entry != nullptr ? reinterpret_cast<terminal::PictureServicesEntry>(entry)() : nullptr;
}

}  // namespace

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

int RunCommand(const orvanta::chart::ChartCommand& command, orvanta::dos::Files& files) {
  namespace chart = orvanta::chart;
  // The outputs end before the terminal is set up.
  {
    orvanta::dos::PosixFileReplacer replacer;
    orvanta::clock::SystemClock clock;
    chart::OutputPlatform outputs{
        files,
        replacer,
        clock,
        std::time(nullptr),
        [](std::string& problem) -> chart::CalendarText* {
          const std::string directory =
              orvanta::modules::ModuleDirectory(chart::kCalendarModuleFile);
          void* entry = orvanta::modules::OpenModuleEntry(directory, chart::kCalendarModuleFile,
                                                          chart::kCalendarEntryName, &problem);
          if (entry == nullptr) return nullptr;
          chart::CalendarText* text = reinterpret_cast<chart::CalendarTextEntry>(entry)();
          if (text == nullptr) {
            problem = directory + "/" + chart::kCalendarModuleFile + ": its " +
                      chart::kCalendarEntryName + " gave nothing";
          }
          return text;
        },
        [](std::string& problem) -> chart::PlotDrawing* {
          const std::string directory = orvanta::modules::ModuleDirectory(chart::kPlotModuleFile);
          void* entry = orvanta::modules::OpenModuleEntry(directory, chart::kPlotModuleFile,
                                                          chart::kPlotEntryName, &problem);
          if (entry == nullptr) return nullptr;
          chart::PlotDrawing* drawing = reinterpret_cast<chart::PlotDrawingEntry>(entry)();
          if (drawing == nullptr) {
            problem = directory + "/" + chart::kPlotModuleFile + ": its " + chart::kPlotEntryName +
                      " gave nothing";
          }
          return drawing;
        },
        std::cout,
        std::cerr};
    if (const auto exit_code = chart::RunOutput(command, outputs)) return *exit_code;
  }
  // --terminal: the chart in this terminal, as a picture or as text, even with a window
  // display. Without options: the window, else a picture in this terminal, else text.
  const bool terminal_display = command.action == chart::ChartAction::kTerminal;
  const bool text_only = terminal_display && command.terminal == chart::TerminalMode::kText;
  return orvanta::terminal::RunTextProgram(
      [&](orvanta::console::Console& console) {
        orvanta::clock::SystemClock real_clock;
        // --date: the chart's today, to return to as well.
        std::optional<orvanta::clock::ChosenDayClock> dated_clock;
        if (command.date) {
          dated_clock.emplace(
              real_clock,
              orvanta::clock::DayOf(command.date->year, command.date->month, command.date->day));
        }
        orvanta::clock::Clock& system_clock =
            dated_clock ? static_cast<orvanta::clock::Clock&>(*dated_clock) : real_clock;
        // The media module is loaded when the window is first asked for its display (not at
        // all with --terminal) or with the first tone.
        orvanta::modules::MediaLoader media;
        orvanta::modules::WindowOnDemand window{media};
        // Every wait, the blink's and the title's and the sounds', keeps the window painted.
        orvanta::modules::WindowClock clock{system_clock, window};
        // Closing the window ends its sound at once; --quiet opens no audio device at all.
        const auto speaker = orvanta::modules::MakeProgramSpeaker(
            command.quiet, clock, media, terminal_display ? nullptr : &window);
        const bool in_terminal = orvanta::terminal::RunningTerminalCaps() != nullptr;
        // The picture module loads only for a chart in a terminal.
        const auto pictures = text_only || !in_terminal
                                  ? nullptr
                                  : orvanta::terminal::MakePictureTerminal(
                                        NamedProtocol(command.terminal), PictureModule());
        orvanta::graphics::DisplayChoice display;
        if (!terminal_display) display.Add(window, window);
        if (pictures) display.Add(*pictures, *pictures);
        // In a terminal that shows no pictures the chart is text; without a terminal (plain
        // lines) the graphics start says what works instead.
        if (in_terminal && (text_only || !display.DisplayAvailable())) {
          chart::TextChartDevices devices{console, files, clock, *speaker};
          chart::RunTextChart(devices);
          return;
        }
        orvanta::graphics::Graphics graphics{display};
        orvanta::console::Keyboard keyboard{display};
        chart::ChartDevices devices{console, files, clock, *speaker, graphics, keyboard};
        chart::RunChartProgram(devices);
      },
      /*exact_colours=*/true);
}

}  // namespace

int main(int argc, char** argv) {
  namespace chart = orvanta::chart;
  namespace common = orvanta::common;
  // A launcher may start the program with no arguments at all, not even its name.
  const std::vector<std::string> args =
      argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
  const chart::ParsedCommandLine parsed = chart::ParseChartCommandLine(args, std::cout, std::cerr);
  if (!parsed.command) return parsed.exit_code;

  std::error_code no_directory;
  const common::UserEnvironment environment{Variable("HOME"), Variable("XDG_DATA_HOME"),
                                            std::filesystem::current_path(no_directory).string()};
  const std::vector<std::string> places =
      common::PersonFilePlaces(parsed.command->person_file, environment);
  orvanta::dos::PlacedFiles files;
  files.Place(common::kPersonFileName, places);
  const int exit_code = RunCommand(*parsed.command, files);
  // After the file-missing message or screen, which stay as they are.
  if (!files.FileExists(common::kPersonFileName)) {
    std::cerr << common::LookedForLine("orvant25", places, environment) << '\n';
  }
  return exit_code;
}
