// SPDX-License-Identifier: GPL-2.0-or-later
#include "outputs/outputs.h"

#include "outputs/command_line.h"
#include "outputs/critical_days_calendar.h"
#include "outputs/glance.h"
#include "outputs/notify_output.h"
#include "outputs/plot_output.h"
#include "outputs/report.h"

namespace orvanta::chart {

// Routes a command to the one runner for its action and hands back that runner's exit code. A
// command without a date is first measured from today, so a span that is too long ends as a usage
// error before a module is opened. The calendar and plot modules are opened inside their own
// cases, and a failure there returns 1 without calling the runner. An empty result means the
// action is not an output; exit code 0 is a present value, so callers must test for presence.
std::optional<int> RunOutput(const ChartCommand& command, OutputPlatform& platform) {
  if (!command.date && command.action != ChartAction::kTerminal &&
      command.action != ChartAction::kChartScreen) {
    // From today the days go past the last date only on a clock far ahead, but never further.
    const clock::DateOfDay today = platform.clock.Today();
    // Month comes first: 5 March 2027 becomes {3, 5, 2027}.
    const Date first{static_cast<std::int16_t>(today.month), static_cast<std::int16_t>(today.day),
                     static_cast<std::int16_t>(today.year)};
    if (const auto problem = DaysPastTheEnd(command.action, first, command.days)) {
      return WriteChartUsageError(platform.err, *problem);
    }
  }
  switch (command.action) {
    case ChartAction::kReport:
    case ChartAction::kJson:
      return RunReport(command, platform.files, platform.clock, platform.out, platform.err);
    case ChartAction::kCalendar: {
      // This reason stands when no opener is set; calling an empty std::function would throw,
      // hence the test before the call.
      std::string problem = "no calendar module";
      CalendarText* text = platform.calendar_text ? platform.calendar_text(problem) : nullptr;
      if (text == nullptr) {
        platform.err << "orvant25: cannot use the calendar module: " << problem << '\n';
        return 1;
      }
      return RunCalendarExport(command, *text, platform.files, platform.replacer, platform.clock,
                               platform.now, platform.err);
    }
    case ChartAction::kPlot: {
      std::string problem = "no plot module";
      // The pointer is borrowed, since the plot module hands out a static object, so it must not
      // be deleted here.
      PlotDrawing* drawing = platform.plot_drawing ? platform.plot_drawing(problem) : nullptr;
      if (drawing == nullptr) {
        platform.err << "orvant25: cannot use the plot module: " << problem << '\n';
        return 1;
      }
      return RunPlot(command, *drawing, platform.files, platform.replacer, platform.clock,
                     platform.err);
    }
    case ChartAction::kPng:
      return RunChartPicture(command, platform.files, platform.replacer, platform.clock,
                             platform.err);
    // The notifier opener is passed on uncalled, so choosing this action does not by itself open
    // the module.
    case ChartAction::kNotify:
      return RunNotify(command, platform.files, platform.replacer, platform.clock,
                       platform.state_folder, platform.notifier, platform.err);
    case ChartAction::kStatus:
      return RunStatus(command, platform.files, platform.clock, platform.out, platform.err);
    case ChartAction::kCompat:
      return RunCompat(command, platform.files, platform.clock, platform.out, platform.err);
    case ChartAction::kTerminal:
    case ChartAction::kChartScreen:
      break;
  }
  return std::nullopt;
}

}  // namespace orvanta::chart
