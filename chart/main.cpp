// orvant25: the chart program on the terminal, with the real files and clock.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "chart/chart_program.h"
#include "chart/report.h"
#include "platform/clock/system_clock.h"
#include "platform/dos/posix_files.h"
#include "platform/graphics/display_choice.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/system_speaker.h"
#include "platform/terminal/sixel_terminal.h"
#include "platform/terminal/text_terminal.h"

int main(int argc, char** argv) {
  // A launcher may start the program with no arguments at all, not even its name.
  std::vector<std::string> args =
      argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
  // --terminal: the chart as sixel images in this terminal, even with a window display.
  const bool terminal_display = std::erase(args, std::string("--terminal")) > 0;
  {  // --report and --json print the chart and end before the terminal is set up
    orvanta::dos::PosixFiles files;
    orvanta::clock::SystemClock clock;
    const auto exit_code = orvanta::chart::RunReportMode(args, files, clock, std::cout, std::cerr);
    if (exit_code) return *exit_code;
  }
  return orvanta::terminal::RunTextProgram([&](orvanta::console::Console& console) {
    orvanta::dos::PosixFiles files;
    orvanta::clock::SystemClock clock;
    const auto speaker = orvanta::sdl::MakeSystemSpeaker(clock);
    // The window when there is a window display, else this terminal when it shows sixel.
    orvanta::sdl::SdlWindow window;
    const auto sixel = orvanta::terminal::MakeSixelTerminal(!terminal_display);
    orvanta::graphics::DisplayChoice display;
    if (!terminal_display) display.Add(window, window);
    if (sixel) display.Add(*sixel, *sixel);
    orvanta::graphics::Graphics graphics{display};
    orvanta::console::Keyboard keyboard{display};
    orvanta::chart::ChartDevices devices{console, files, clock, *speaker, graphics, keyboard};
    orvanta::chart::RunChartProgram(devices);
  });
}
