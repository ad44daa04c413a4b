// orvant25: the chart program on the terminal, with the real files and clock; its options
// (chart/command_line.h) pick the text, calendar and image outputs instead of the window.
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "chart/chart_program.h"
#include "chart/command_line.h"
#include "chart/critical_days_calendar.h"
#include "chart/report.h"
#include "platform/clock/system_clock.h"
#include "platform/dos/posix_file_replacer.h"
#include "platform/dos/posix_files.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/system_speaker.h"
#include "platform/terminal/text_terminal.h"

int main(int argc, char** argv) {
  namespace chart = orvanta::chart;
  // A launcher may start the program with no arguments at all, not even its name.
  const std::vector<std::string> args =
      argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
  const chart::ParsedCommandLine parsed = chart::ParseChartCommandLine(args, std::cout, std::cerr);
  if (!parsed.command) return parsed.exit_code;
  const chart::ChartCommand& command = *parsed.command;

  // The outputs end before the terminal is set up.
  switch (command.action) {
    case chart::ChartAction::kReport:
    case chart::ChartAction::kJson: {
      orvanta::dos::PosixFiles files;
      orvanta::clock::SystemClock clock;
      return chart::RunReport(command, files, clock, std::cout, std::cerr);
    }
    case chart::ChartAction::kCalendar: {
      orvanta::dos::PosixFiles files;
      orvanta::dos::PosixFileReplacer replacer;
      orvanta::clock::SystemClock clock;
      return chart::RunCalendarExport(command, files, replacer, clock, std::time(nullptr),
                                      std::cerr);
    }
    case chart::ChartAction::kPng: {
      orvanta::dos::PosixFiles files;
      orvanta::clock::SystemClock clock;
      return chart::RunChartPicture(command, files, clock, std::cerr);
    }
    case chart::ChartAction::kTerminal:
      // TERMINAL DISPLAY: the chart program with its pages shown in the terminal runs here.
      std::cerr << "orvant25: --terminal is not in this build yet\n";
      return 1;
    case chart::ChartAction::kChartScreen:
      break;
  }
  return orvanta::terminal::RunTextProgram([](orvanta::console::Console& console) {
    orvanta::dos::PosixFiles files;
    orvanta::clock::SystemClock clock;
    const auto speaker = orvanta::sdl::MakeSystemSpeaker(clock);
    orvanta::sdl::GraphicsWindow window;
    orvanta::chart::ChartDevices devices{console,  files,           clock,
                                         *speaker, window.graphics, window.keyboard};
    orvanta::chart::RunChartProgram(devices);
  });
}
