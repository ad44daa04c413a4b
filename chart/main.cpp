// orvant25: the chart program on the terminal, with the real files and clock.
#include <iostream>
#include <string>
#include <vector>

#include "chart/chart_program.h"
#include "chart/report.h"
#include "platform/clock/system_clock.h"
#include "platform/dos/posix_files.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/system_speaker.h"
#include "platform/terminal/text_terminal.h"

int main(int argc, char** argv) {
  {  // --report and --json print the chart and end before the terminal is set up
    orvanta::dos::PosixFiles files;
    orvanta::clock::SystemClock clock;
    // A launcher may start the program with no arguments at all, not even its name.
    const std::vector<std::string> args =
        argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
    const auto exit_code = orvanta::chart::RunReportMode(args, files, clock, std::cout, std::cerr);
    if (exit_code) return *exit_code;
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
