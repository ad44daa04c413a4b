// SPDX-License-Identifier: GPL-2.0-or-later
// The one call of orvant25's main for the outputs: the command that the command line gave
// runs here when it asks for a report, JSON, a calendar or a picture, before any terminal or
// window is set up.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "outputs/calendar_text.h"
#include "outputs/command_line.h"
#include "outputs/notifier.h"
#include "outputs/plot_drawing.h"
#include "platform/clock/clock.h"
#include "platform/dos/file_replacer.h"
#include "platform/dos/files.h"

namespace orvanta::chart {

// What the outputs use of the platform. calendar_text opens the calendar module, which only
// --ics needs, and plot_drawing the plot module, which only --plot needs; each gives nothing
// when it cannot, with the reason in its argument; notifier opens the notification module,
// which only --notify needs when it has a notice to send. state_folder keeps what --notify
// has sent ("" when the environment names no such folder).
struct OutputPlatform {
  dos::Files& files;
  dos::FileReplacer& replacer;
  clock::Clock& clock;
  std::time_t now;
  std::function<CalendarText*(std::string& problem)> calendar_text;
  std::function<PlotDrawing*(std::string& problem)> plot_drawing;
  std::function<Notifier*(std::string& problem)> notifier;
  std::string state_folder;
  std::ostream& out;
  std::ostream& err;
};

// Runs command when it is an output and returns its exit code; nothing for the chart screen
// and the terminal, which the chart program shows.
std::optional<int> RunOutput(const ChartCommand& command, OutputPlatform& platform);

}  // namespace orvanta::chart
